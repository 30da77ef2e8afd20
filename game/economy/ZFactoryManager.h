#pragma once

#include "game/economy/CoinType.h"
#include "game/economy/CommonFactoryManager.h"
#include "game/economy/FactoryManagerDelegate.h"
#include "game/economy/ZFactory.h"

// The Zimbabwe farm's factory manager: every note, bundles included, is made in change.
class ZFactoryManager : public CommonFactoryManager<ZFactory> {
public:
    explicit ZFactoryManager(ZFactoryManagerDelegate* delegate);

    void make(long long amount, bool animate);
    void makeCheck(long long& amount, ZDOLLAR_COIN_TYPE type, bool animate);

private:
    ZFactoryManagerDelegate* delegate_;
};
