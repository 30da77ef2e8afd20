#pragma once

#include "game/economy/CommonFactory.h"
#include "game/economy/JapanTable.h"

// The Japan farm's factories.
class Factory : public CommonFactory<JapanTable> {
protected:
    using CommonFactory::CommonFactory;
};

using Yen1Factory = FactoryOf<Factory, FACTORY_YEN1>;
using Yen5Factory = FactoryOf<Factory, FACTORY_YEN5>;
using Yen10Factory = FactoryOf<Factory, FACTORY_YEN10>;
using Yen50Factory = FactoryOf<Factory, FACTORY_YEN50>;
using Yen100Factory = FactoryOf<Factory, FACTORY_YEN100>;
using Yen500Factory = FactoryOf<Factory, FACTORY_YEN500>;
using Yen1000Factory = FactoryOf<Factory, FACTORY_YEN1000>;
using Yen5000Factory = FactoryOf<Factory, FACTORY_YEN5000>;
using Yen10000Factory = FactoryOf<Factory, FACTORY_YEN10000>;
using CopperFactory = FactoryOf<Factory, FACTORY_COPPER>;
using SilverFactory = FactoryOf<Factory, FACTORY_SILVER>;
using GoldFactory = FactoryOf<Factory, FACTORY_GOLD>;
using PlatinumFactory = FactoryOf<Factory, FACTORY_PLATINUM>;
using EmeraldFactory = FactoryOf<Factory, FACTORY_EMERALD>;
using SapphireFactory = FactoryOf<Factory, FACTORY_SAPPHIRE>;
using RubyFactory = FactoryOf<Factory, FACTORY_RUBY>;
using DiamondFactory = FactoryOf<Factory, FACTORY_DIAMOND>;
using MythrilFactory = FactoryOf<Factory, FACTORY_MYTHRIL>;
using OrichalcumFactory = FactoryOf<Factory, FACTORY_ORICHALCUM>;
using AdamantiteFactory = FactoryOf<Factory, FACTORY_ADAMANTITE>;
using DarkMatterFactory = FactoryOf<Factory, FACTORY_DARK_MATTER>;
