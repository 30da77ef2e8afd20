#pragma once

#include "game/economy/CoinCounterDelegate.h"
#include "game/economy/CoinType.h"
#include "game/economy/CommonCoinCounter.h"
#include "game/economy/EdoTable.h"

// The Edo farm's coin counter. Mon 1 and mon 4 are counted by countupSpecial, with the tests in
// another order than on the Zimbabwe farm; lucky lot prizes are only counted, their value is
// saved apart from the field.
class EdoCoinCounter : public CommonCoinCounter<EdoTable> {
public:
    explicit EdoCoinCounter(EdoCoinCounterDelegate* owner);

    // kNoMerge, kDoubleMerge, kJumpMerge or kPlainMerge.
    int countupSpecial(EDO_COIN_TYPE type, bool full);
    void countdown(EDO_COIN_TYPE type);
    // Saves the summed value of the lucky lot prizes on the field, at most its limit; true when
    // it was committed.
    [[nodiscard]] bool backupLuckyLotItem(long long total) const;

    EdoCoinCounterDelegate* getOwner() const { return owner_; }

private:
    EdoCoinCounterDelegate* owner_;
};
