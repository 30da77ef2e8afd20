#pragma once

#include "game/economy/CoinOf.h"
#include "game/economy/CoinType.h"
#include "game/economy/Money.h"
#include "game/economy/ZimbabweTable.h"

// A note (or bundle of notes) of the Zimbabwe farm.
class ZDollar : public Money {
public:
    using Table = ZimbabweTable;

    // The note of a type; none for a type outside the farm.
    static ZDollar* createOfType(ZDOLLAR_COIN_TYPE type, bool landed);

protected:
    using Money::Money;
};

using ZDollar1 = CoinOf<ZDollar, ZDOLLAR_1>;
using ZDollar5 = CoinOf<ZDollar, ZDOLLAR_5>;
using ZDollar10 = CoinOf<ZDollar, ZDOLLAR_10>;
using ZDollar20 = CoinOf<ZDollar, ZDOLLAR_20>;
using ZDollar100 = CoinOf<ZDollar, ZDOLLAR_100>;
using ZDollar500 = CoinOf<ZDollar, ZDOLLAR_500>;
using ZDollar1000 = CoinOf<ZDollar, ZDOLLAR_1000>;
using ZDollar10000 = CoinOf<ZDollar, ZDOLLAR_10000>;
using ZDollar20000 = CoinOf<ZDollar, ZDOLLAR_20000>;
using ZDollar50000 = CoinOf<ZDollar, ZDOLLAR_50000>;
using ZDollar100000 = CoinOf<ZDollar, ZDOLLAR_100000>;
using ZDollar500000 = CoinOf<ZDollar, ZDOLLAR_500000>;
using ZDollar1000000 = CoinOf<ZDollar, ZDOLLAR_1000000>;
using ZDollar10000000 = CoinOf<ZDollar, ZDOLLAR_10000000>;
using ZDollar50000000 = CoinOf<ZDollar, ZDOLLAR_50000000>;
using ZDollar100000000 = CoinOf<ZDollar, ZDOLLAR_100000000>;
using ZDollar200000000 = CoinOf<ZDollar, ZDOLLAR_200000000>;
using ZDollar500000000 = CoinOf<ZDollar, ZDOLLAR_500000000>;
using ZDollar1000000000 = CoinOf<ZDollar, ZDOLLAR_1000000000>;
using ZDollar5000000000 = CoinOf<ZDollar, ZDOLLAR_5000000000>;
using ZDollar10000000000 = CoinOf<ZDollar, ZDOLLAR_10000000000>;
using ZDollar20000000000 = CoinOf<ZDollar, ZDOLLAR_20000000000>;
using ZDollar50000000000 = CoinOf<ZDollar, ZDOLLAR_50000000000>;
using ZDollar50000000000x10 = CoinOf<ZDollar, ZDOLLAR_50000000000_X10>;
using ZDollar50000000000x50 = CoinOf<ZDollar, ZDOLLAR_50000000000_X50>;
using ZDollar50000000000x100 = CoinOf<ZDollar, ZDOLLAR_50000000000_X100>;
using ZDollar10000000000000 = CoinOf<ZDollar, ZDOLLAR_10000000000000>;
using ZDollar20000000000000 = CoinOf<ZDollar, ZDOLLAR_20000000000000>;
using ZDollar50000000000000 = CoinOf<ZDollar, ZDOLLAR_50000000000000>;
using ZDollar100000000000000 = CoinOf<ZDollar, ZDOLLAR_100000000000000>;
using ZDollar100000000000000x10 = CoinOf<ZDollar, ZDOLLAR_100000000000000_X10>;
using ZDollar100000000000000x50 = CoinOf<ZDollar, ZDOLLAR_100000000000000_X50>;
using ZDollar100000000000000x100 = CoinOf<ZDollar, ZDOLLAR_100000000000000_X100>;
