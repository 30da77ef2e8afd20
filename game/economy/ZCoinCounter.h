#pragma once

#include "game/economy/CoinCounterDelegate.h"
#include "game/economy/CoinType.h"
#include "game/economy/CommonCoinCounter.h"
#include "game/economy/ZimbabweTable.h"

// The Zimbabwe farm's coin counter. The notes of a special pair (10,000 and 20,000 and their
// like) are counted by countupSpecial: a 20,000 note is not a simple multiple of 10,000.
class ZCoinCounter : public CommonCoinCounter<ZimbabweTable> {
public:
    explicit ZCoinCounter(ZCoinCounterDelegate* owner);

    // A note of a special pair has come to rest: kNoMerge, kDoubleMerge, kJumpMerge or
    // kPlainMerge. A double merge is tested before a plain one; a jump before a double.
    int countupSpecial(ZDOLLAR_COIN_TYPE type, bool full);
    void countdown(ZDOLLAR_COIN_TYPE type);

    ZCoinCounterDelegate* getOwner() const { return owner_; }

private:
    ZCoinCounterDelegate* owner_;
};
