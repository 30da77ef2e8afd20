/*
 * Breaks an amount into coins by stepping down the coin types: each step checks that its type may
 * be made, takes what fits and passes it to the delegate, leaving the rest for the next.
 */
#include "game/economy/FactoryManager.h"

FactoryManager::FactoryManager(FactoryManagerDelegate* delegate) : delegate_(delegate) {}

void FactoryManager::make(long long amount, bool animate) {
    // Dark matter comes first although adamantite silver (900,000,000,000) and gold are worth more
    // than its 150,000,000,000: canMake never allows both kinds, so the coins that pass still go
    // from large to small.
    for (int type = COIN_DARK_MATTER; type >= COIN_YEN1; --type) {
        makeCheck(amount, static_cast<COIN_TYPE>(type), animate);
    }
}

bool FactoryManager::canMake(COIN_TYPE type) const {
    switch (type) {
        case COIN_ADAMANTITE_SILVER:
        case COIN_ADAMANTITE_GOLD:
            return !checkFullCompleteFactory();
        case COIN_DARK_MATTER:
            return checkFullCompleteFactory();
        default:
            return isMadeCoin(type);
    }
}

void FactoryManager::makeCheck(long long& amount, COIN_TYPE type, bool animate) {
    if (!canMake(type))
        return;
    int n = takeCoins(amount, JapanTable::kCoins[type].value);
    if (n == 0 || !delegate_)
        return;
    if (type == COIN_DARK_MATTER && !animate) {
        // All dark matter gathers in one sprite: placed at once, it comes as one count.
        delegate_->makedNotAnimationDarkMatter(n);
        return;
    }
    deliver(delegate_, type, n, animate);
}
