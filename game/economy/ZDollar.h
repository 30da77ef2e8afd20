#pragma once

#include "game/economy/CoinType.h"
#include "game/economy/FarmCoin.h"
#include "game/economy/Money.h"
#include "game/economy/ZimbabweTable.h"

// A note (or bundle of notes) of the Zimbabwe farm.
class ZDollar : public Money {
public:
    using Farm = ZimbabweTable;

    // The note of a type; none for a type outside the farm.
    static ZDollar* createOfType(ZDOLLAR_COIN_TYPE type, bool landed);

protected:
    using Money::Money;
};

using ZDollar1 = FarmCoin<ZDollar, ZDOLLAR_1>;
using ZDollar5 = FarmCoin<ZDollar, ZDOLLAR_5>;
using ZDollar10 = FarmCoin<ZDollar, ZDOLLAR_10>;
using ZDollar20 = FarmCoin<ZDollar, ZDOLLAR_20>;
using ZDollar100 = FarmCoin<ZDollar, ZDOLLAR_100>;
using ZDollar500 = FarmCoin<ZDollar, ZDOLLAR_500>;
using ZDollar1000 = FarmCoin<ZDollar, ZDOLLAR_1000>;
using ZDollar10000 = FarmCoin<ZDollar, ZDOLLAR_10000>;
using ZDollar20000 = FarmCoin<ZDollar, ZDOLLAR_20000>;
using ZDollar50000 = FarmCoin<ZDollar, ZDOLLAR_50000>;
using ZDollar100000 = FarmCoin<ZDollar, ZDOLLAR_100000>;
using ZDollar500000 = FarmCoin<ZDollar, ZDOLLAR_500000>;
using ZDollar1000000 = FarmCoin<ZDollar, ZDOLLAR_1000000>;
using ZDollar10000000 = FarmCoin<ZDollar, ZDOLLAR_10000000>;
using ZDollar50000000 = FarmCoin<ZDollar, ZDOLLAR_50000000>;
using ZDollar100000000 = FarmCoin<ZDollar, ZDOLLAR_100000000>;
using ZDollar200000000 = FarmCoin<ZDollar, ZDOLLAR_200000000>;
using ZDollar500000000 = FarmCoin<ZDollar, ZDOLLAR_500000000>;
using ZDollar1000000000 = FarmCoin<ZDollar, ZDOLLAR_1000000000>;
using ZDollar5000000000 = FarmCoin<ZDollar, ZDOLLAR_5000000000>;
using ZDollar10000000000 = FarmCoin<ZDollar, ZDOLLAR_10000000000>;
using ZDollar20000000000 = FarmCoin<ZDollar, ZDOLLAR_20000000000>;
using ZDollar50000000000 = FarmCoin<ZDollar, ZDOLLAR_50000000000>;
using ZDollar50000000000x10 = FarmCoin<ZDollar, ZDOLLAR_50000000000_X10>;
using ZDollar50000000000x50 = FarmCoin<ZDollar, ZDOLLAR_50000000000_X50>;
using ZDollar50000000000x100 = FarmCoin<ZDollar, ZDOLLAR_50000000000_X100>;
using ZDollar10000000000000 = FarmCoin<ZDollar, ZDOLLAR_10000000000000>;
using ZDollar20000000000000 = FarmCoin<ZDollar, ZDOLLAR_20000000000000>;
using ZDollar50000000000000 = FarmCoin<ZDollar, ZDOLLAR_50000000000000>;
using ZDollar100000000000000 = FarmCoin<ZDollar, ZDOLLAR_100000000000000>;
using ZDollar100000000000000x10 = FarmCoin<ZDollar, ZDOLLAR_100000000000000_X10>;
using ZDollar100000000000000x50 = FarmCoin<ZDollar, ZDOLLAR_100000000000000_X50>;
using ZDollar100000000000000x100 = FarmCoin<ZDollar, ZDOLLAR_100000000000000_X100>;
