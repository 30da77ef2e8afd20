#pragma once

#include "game/economy/CoinCounterDelegate.h"
#include "game/economy/CoinType.h"
#include "game/economy/CommonCoinCounter.h"
#include "game/economy/JapanTable.h"

// The Japan farm's coin counter. All dark matter on the field is gathered in one sprite, so its
// count is of units, added in bulk and collected all at once.
class CoinCounter : public CommonCoinCounter<JapanTable> {
public:
    explicit CoinCounter(CoinCounterDelegate* owner);

    // n dark-matter units have been added to the field at once.
    void countUpDarkMatter(int n);
    // One coin has been collected; collecting the dark matter takes every unit.
    void countdown(COIN_TYPE type);

    CoinCounterDelegate* getOwner() const { return owner_; }

private:
    CoinCounterDelegate* owner_;
};
