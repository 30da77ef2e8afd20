#pragma once

#include "game/economy/CoinType.h"
#include "game/economy/CommonFactoryManager.h"
#include "game/economy/EdoFactory.h"
#include "game/economy/FactoryManagerDelegate.h"
#include "game/economy/MakePoint.h"

// The Edo farm's factory manager. Change stops at the oban: the lucky lot prize is never made
// here. The make point only travels on to the field, which throws from there.
class EdoFactoryManager : public CommonFactoryManager<EdoFactory> {
public:
    explicit EdoFactoryManager(EdoFactoryManagerDelegate* delegate);

    void make(long long amount, bool animate, MAKE_POINT point);
    void makeCheck(long long& amount, EDO_COIN_TYPE type, bool animate, MAKE_POINT point);

private:
    EdoFactoryManagerDelegate* delegate_;
};
