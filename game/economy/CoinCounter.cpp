/*
 * Adds dark matter in bulk up to the table's limit and clears it whole; other coins leave singly.
 */
#include "game/economy/CoinCounter.h"

CoinCounter::CoinCounter(CoinCounterDelegate* owner) : owner_(owner) {}

void CoinCounter::countUpDarkMatter(int n) {
    addTo(count_[COIN_DARK_MATTER], n, JapanTable::kDarkMatterLimit);
}

void CoinCounter::countdown(COIN_TYPE type) {
    if (type == COIN_DARK_MATTER) {
        count_[COIN_DARK_MATTER] = 0;
        return;
    }
    countdownOne(type);
}
