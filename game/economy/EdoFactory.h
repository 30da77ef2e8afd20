#pragma once

#include "game/economy/CommonFactory.h"
#include "game/economy/EdoTable.h"

// The Edo farm's factories. No factory makes the lucky lot prize.
class EdoFactory : public CommonFactory<EdoTable> {
protected:
    using CommonFactory::CommonFactory;
};

using Mon1Factory = FactoryOf<EdoFactory, EDO_FACTORY_MON1>;
using Mon4Factory = FactoryOf<EdoFactory, EDO_FACTORY_MON4>;
using Mon10Factory = FactoryOf<EdoFactory, EDO_FACTORY_MON10>;
using Mon100Factory = FactoryOf<EdoFactory, EDO_FACTORY_MON100>;
using NamakoFactory = FactoryOf<EdoFactory, EDO_FACTORY_NAMAKO>;
using AwabiFactory = FactoryOf<EdoFactory, EDO_FACTORY_AWABI>;
using HukahireFactory = FactoryOf<EdoFactory, EDO_FACTORY_HUKAHIRE>;
using Silver1Factory = FactoryOf<EdoFactory, EDO_FACTORY_SILVER1>;
using Silver2Factory = FactoryOf<EdoFactory, EDO_FACTORY_SILVER2>;
using Gold1Factory = FactoryOf<EdoFactory, EDO_FACTORY_GOLD1>;
using Gold2Factory = FactoryOf<EdoFactory, EDO_FACTORY_GOLD2>;
using HariFactory = FactoryOf<EdoFactory, EDO_FACTORY_HARI>;
using RuriFactory = FactoryOf<EdoFactory, EDO_FACTORY_RURI>;
using SangoFactory = FactoryOf<EdoFactory, EDO_FACTORY_SANGO>;
using KohakuFactory = FactoryOf<EdoFactory, EDO_FACTORY_KOHAKU>;
using KobanFactory = FactoryOf<EdoFactory, EDO_FACTORY_KOBAN>;
using GoryoubanFactory = FactoryOf<EdoFactory, EDO_FACTORY_GORYOUBAN>;
using OobanFactory = FactoryOf<EdoFactory, EDO_FACTORY_OOBAN>;
