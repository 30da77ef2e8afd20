#pragma once

#include "game/economy/CoinType.h"
#include "game/economy/CommonFactoryManager.h"
#include "game/economy/Factory.h"
#include "game/economy/FactoryManagerDelegate.h"

// The Japan farm's factory manager. Its change-making makes the adamantite silver and gold
// coins only until every factory is owned, and dark matter only from then on.
class FactoryManager : public CommonFactoryManager<Factory> {
public:
    // Restores the saved factories at once.
    explicit FactoryManager(FactoryManagerDelegate* delegate);

    // Changes a whole amount into coins, the largest first; animate chooses the delegate calls.
    void make(long long amount, bool animate);
    // One step of change-making for one coin type; lowers the amount in place.
    void makeCheck(long long& amount, COIN_TYPE type, bool animate);

private:
    bool canMake(COIN_TYPE type) const;

    FactoryManagerDelegate* delegate_;
};
