/*
 * Changes an amount into notes from the largest bundle down, each step passing on the rest.
 */
#include "game/economy/ZFactoryManager.h"

ZFactoryManager::ZFactoryManager(ZFactoryManagerDelegate* delegate) : delegate_(delegate) {}

void ZFactoryManager::make(long long amount, bool animate) {
    for (int type = ZDOLLAR_100000000000000_X100; type >= ZDOLLAR_1; --type) {
        makeCheck(amount, static_cast<ZDOLLAR_COIN_TYPE>(type), animate);
    }
}

void ZFactoryManager::makeCheck(long long& amount, ZDOLLAR_COIN_TYPE type, bool animate) {
    // A skipped type leaves the amount untouched, so smaller notes make up its share.
    if (!isMadeCoin(type))
        return;
    deliver(delegate_, type, takeCoins(amount, ZimbabweTable::kCoins[type].value), animate);
}
