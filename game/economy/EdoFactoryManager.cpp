/*
 * Breaks an amount into coins, dearest type first, each step lowering the amount left for the
 * next.
 */
#include "game/economy/EdoFactoryManager.h"

EdoFactoryManager::EdoFactoryManager(EdoFactoryManagerDelegate* delegate) : delegate_(delegate) {}

void EdoFactoryManager::make(long long amount, bool animate, MAKE_POINT point) {
    // For 570 this gives one namako (500), then seven mon 10.
    for (int type = EDO_OOBAN; type >= EDO_MON1; --type) {
        makeCheck(amount, static_cast<EDO_COIN_TYPE>(type), animate, point);
    }
}

void EdoFactoryManager::makeCheck(long long& amount, EDO_COIN_TYPE type, bool animate,
                                  MAKE_POINT point) {
    if (!isMadeCoin(type))
        return;
    deliver(delegate_, type, takeCoins(amount, EdoTable::kCoins[type].value), animate, point);
}
