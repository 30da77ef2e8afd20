#pragma once

#include "game/economy/CommonFactory.h"
#include "game/economy/ZimbabweTable.h"

// The Zimbabwe farm's factories. No factory makes the bundle notes.
class ZFactory : public CommonFactory<ZimbabweTable> {
protected:
    using CommonFactory::CommonFactory;
};

using ZDollar1Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_1>;
using ZDollar5Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_5>;
using ZDollar10Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_10>;
using ZDollar20Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_20>;
using ZDollar100Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_100>;
using ZDollar500Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_500>;
using ZDollar1000Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_1000>;
using ZDollar10000Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_10000>;
using ZDollar20000Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_20000>;
using ZDollar50000Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_50000>;
using ZDollar100000Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_100000>;
using ZDollar500000Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_500000>;
using ZDollar1000000Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_1000000>;
using ZDollar10000000Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_10000000>;
using ZDollar50000000Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_50000000>;
using ZDollar100000000Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_100000000>;
using ZDollar200000000Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_200000000>;
using ZDollar500000000Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_500000000>;
using ZDollar1000000000Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_1000000000>;
using ZDollar5000000000Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_5000000000>;
using ZDollar10000000000Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_10000000000>;
using ZDollar20000000000Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_20000000000>;
using ZDollar50000000000Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_50000000000>;
using ZDollar10000000000000Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_10000000000000>;
using ZDollar20000000000000Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_20000000000000>;
using ZDollar50000000000000Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_50000000000000>;
using ZDollar100000000000000Factory = FactoryOf<ZFactory, ZDOLLAR_FACTORY_100000000000000>;
