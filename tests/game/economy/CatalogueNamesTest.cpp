#include <gtest/gtest.h>

#include <ostream>

#include "game/economy/DarkMatter.h"
#include "game/economy/EdoFactory.h"
#include "game/economy/Factory.h"
#include "game/economy/Mon.h"
#include "game/economy/Yen.h"
#include "game/economy/ZDollar.h"
#include "game/economy/ZFactory.h"

// Other code names coins and factories by class (Koban::create, DarkMatterFactory): each name
// must stand for its own row of the farm's table, not a neighbour's.

namespace {

struct CoinFacts {
    int type;
    long long value;
    bool operator==(const CoinFacts&) const = default;
};

std::ostream& operator<<(std::ostream& os, const CoinFacts& c) {
    return os << "type " << c.type << " value " << c.value;
}

template <class Coin>
CoinFacts coinFacts() {
    return {Coin::coinType(), Coin::value()};
}

struct FactoryFacts {
    int type;
    int coinMade;
    long long firstPrice;
    int maxLine;
    bool operator==(const FactoryFacts&) const = default;
};

std::ostream& operator<<(std::ostream& os, const FactoryFacts& f) {
    return os << "type " << f.type << " coin " << f.coinMade << " first price " << f.firstPrice
              << " max line " << f.maxLine;
}

template <class F>
FactoryFacts factoryFacts() {
    return {F::factoryType(), F::coinType(), F::firstTimeHowMuch(), F::maxLine()};
}

}  // namespace

TEST(CatalogueNames, EveryCoinClassIsItsTypeWithItsValue) {
    struct Case {
        const char* name;
        CoinFacts actual, expected;
    };
    const Case cases[] = {
        {"Yen1", coinFacts<Yen1>(), {0, 1}},
        {"Yen5", coinFacts<Yen5>(), {1, 5}},
        {"Yen10", coinFacts<Yen10>(), {2, 10}},
        {"Yen50", coinFacts<Yen50>(), {3, 50}},
        {"Yen100", coinFacts<Yen100>(), {4, 100}},
        {"Yen500", coinFacts<Yen500>(), {5, 500}},
        {"Yen1000", coinFacts<Yen1000>(), {6, 1000}},
        {"Yen5000", coinFacts<Yen5000>(), {7, 5000}},
        {"Yen10000", coinFacts<Yen10000>(), {8, 10000}},
        {"Copper", coinFacts<Copper>(), {9, 30000}},
        {"Silver", coinFacts<Silver>(), {10, 90000}},
        {"Gold", coinFacts<Gold>(), {11, 270000}},
        {"Platinum", coinFacts<Platinum>(), {12, 810000}},
        {"Emerald", coinFacts<Emerald>(), {13, 3300000}},
        {"Sapphire", coinFacts<Sapphire>(), {14, 14000000}},
        {"Ruby", coinFacts<Ruby>(), {15, 56000000}},
        {"Diamond", coinFacts<Diamond>(), {16, 230000000}},
        {"Mythril", coinFacts<Mythril>(), {17, 1200000000}},
        {"Orichalcum", coinFacts<Orichalcum>(), {18, 6000000000}},
        {"Adamantite", coinFacts<Adamantite>(), {19, 30000000000}},
        {"AdamantiteSilver", coinFacts<AdamantiteSilver>(), {20, 900000000000}},
        {"AdamantiteGold", coinFacts<AdamantiteGold>(), {21, 27000000000000}},
        {"ZDollar1", coinFacts<ZDollar1>(), {0, 1}},
        {"ZDollar5", coinFacts<ZDollar5>(), {1, 5}},
        {"ZDollar10", coinFacts<ZDollar10>(), {2, 10}},
        {"ZDollar20", coinFacts<ZDollar20>(), {3, 20}},
        {"ZDollar100", coinFacts<ZDollar100>(), {4, 100}},
        {"ZDollar500", coinFacts<ZDollar500>(), {5, 500}},
        {"ZDollar1000", coinFacts<ZDollar1000>(), {6, 1000}},
        {"ZDollar10000", coinFacts<ZDollar10000>(), {7, 10000}},
        {"ZDollar20000", coinFacts<ZDollar20000>(), {8, 20000}},
        {"ZDollar50000", coinFacts<ZDollar50000>(), {9, 50000}},
        {"ZDollar100000", coinFacts<ZDollar100000>(), {10, 100000}},
        {"ZDollar500000", coinFacts<ZDollar500000>(), {11, 500000}},
        {"ZDollar1000000", coinFacts<ZDollar1000000>(), {12, 1000000}},
        {"ZDollar10000000", coinFacts<ZDollar10000000>(), {13, 10000000}},
        {"ZDollar50000000", coinFacts<ZDollar50000000>(), {14, 50000000}},
        {"ZDollar100000000", coinFacts<ZDollar100000000>(), {15, 100000000}},
        {"ZDollar200000000", coinFacts<ZDollar200000000>(), {16, 200000000}},
        {"ZDollar500000000", coinFacts<ZDollar500000000>(), {17, 500000000}},
        {"ZDollar1000000000", coinFacts<ZDollar1000000000>(), {18, 1000000000}},
        {"ZDollar5000000000", coinFacts<ZDollar5000000000>(), {19, 5000000000}},
        {"ZDollar10000000000", coinFacts<ZDollar10000000000>(), {20, 10000000000}},
        {"ZDollar20000000000", coinFacts<ZDollar20000000000>(), {21, 20000000000}},
        {"ZDollar50000000000", coinFacts<ZDollar50000000000>(), {22, 50000000000}},
        {"ZDollar50000000000x10", coinFacts<ZDollar50000000000x10>(), {23, 500000000000}},
        {"ZDollar50000000000x50", coinFacts<ZDollar50000000000x50>(), {24, 2500000000000}},
        {"ZDollar50000000000x100", coinFacts<ZDollar50000000000x100>(), {25, 5000000000000}},
        {"ZDollar10000000000000", coinFacts<ZDollar10000000000000>(), {26, 10000000000000}},
        {"ZDollar20000000000000", coinFacts<ZDollar20000000000000>(), {27, 20000000000000}},
        {"ZDollar50000000000000", coinFacts<ZDollar50000000000000>(), {28, 50000000000000}},
        {"ZDollar100000000000000", coinFacts<ZDollar100000000000000>(), {29, 100000000000000}},
        {"ZDollar100000000000000x10",
         coinFacts<ZDollar100000000000000x10>(),
         {30, 1000000000000000}},
        {"ZDollar100000000000000x50",
         coinFacts<ZDollar100000000000000x50>(),
         {31, 5000000000000000}},
        {"ZDollar100000000000000x100",
         coinFacts<ZDollar100000000000000x100>(),
         {32, 10000000000000000}},
        {"Mon1", coinFacts<Mon1>(), {0, 1}},
        {"Mon4", coinFacts<Mon4>(), {1, 4}},
        {"Mon10", coinFacts<Mon10>(), {2, 10}},
        {"Mon100", coinFacts<Mon100>(), {3, 100}},
        {"Namako", coinFacts<Namako>(), {4, 500}},
        {"Awabi", coinFacts<Awabi>(), {5, 2500}},
        {"Hukahire", coinFacts<Hukahire>(), {6, 10000}},
        {"Silver1", coinFacts<Silver1>(), {7, 50000}},
        {"Silver2", coinFacts<Silver2>(), {8, 100000}},
        {"Gold1", coinFacts<Gold1>(), {9, 200000}},
        {"Gold2", coinFacts<Gold2>(), {10, 400000}},
        {"Hari", coinFacts<Hari>(), {11, 2000000}},
        {"Ruri", coinFacts<Ruri>(), {12, 10000000}},
        {"Sango", coinFacts<Sango>(), {13, 50000000}},
        {"Kohaku", coinFacts<Kohaku>(), {14, 300000000}},
        {"Koban", coinFacts<Koban>(), {15, 2000000000}},
        {"Goryouban", coinFacts<Goryouban>(), {16, 14000000000}},
        {"Ooban", coinFacts<Ooban>(), {17, 100000000000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
    EXPECT_EQ(DarkMatter::value(), 150000000000LL);
}

TEST(CatalogueNames, EveryFactoryClassIsItsTypeMakingItsCoin) {
    struct Case {
        const char* name;
        FactoryFacts actual, expected;
    };
    const Case cases[] = {
        {"Yen1Factory", factoryFacts<Yen1Factory>(), {0, 0, 10, 97}},
        {"Yen5Factory", factoryFacts<Yen5Factory>(), {1, 1, 20, 95}},
        {"Yen10Factory", factoryFacts<Yen10Factory>(), {2, 2, 100, 91}},
        {"Yen50Factory", factoryFacts<Yen50Factory>(), {3, 3, 500, 87}},
        {"Yen100Factory", factoryFacts<Yen100Factory>(), {4, 4, 2000, 84}},
        {"Yen500Factory", factoryFacts<Yen500Factory>(), {5, 5, 15000, 79}},
        {"Yen1000Factory", factoryFacts<Yen1000Factory>(), {6, 6, 50000, 76}},
        {"Yen5000Factory", factoryFacts<Yen5000Factory>(), {7, 7, 500000, 70}},
        {"Yen10000Factory", factoryFacts<Yen10000Factory>(), {8, 8, 2500000, 66}},
        {"CopperFactory", factoryFacts<CopperFactory>(), {9, 9, 20000000, 61}},
        {"SilverFactory", factoryFacts<SilverFactory>(), {10, 10, 100000000, 57}},
        {"GoldFactory", factoryFacts<GoldFactory>(), {11, 11, 700000000, 52}},
        {"PlatinumFactory", factoryFacts<PlatinumFactory>(), {12, 12, 3000000000, 49}},
        {"EmeraldFactory", factoryFacts<EmeraldFactory>(), {13, 13, 12000000000, 45}},
        {"SapphireFactory", factoryFacts<SapphireFactory>(), {14, 14, 60000000000, 42}},
        {"RubyFactory", factoryFacts<RubyFactory>(), {15, 15, 300000000000, 38}},
        {"DiamondFactory", factoryFacts<DiamondFactory>(), {16, 16, 1500000000000, 34}},
        {"MythrilFactory", factoryFacts<MythrilFactory>(), {17, 17, 8000000000000, 29}},
        {"OrichalcumFactory", factoryFacts<OrichalcumFactory>(), {18, 18, 45000000000000, 25}},
        {"AdamantiteFactory", factoryFacts<AdamantiteFactory>(), {19, 19, 250000000000000, 21}},
        {"DarkMatterFactory", factoryFacts<DarkMatterFactory>(), {20, 22, 1500000000000000, 17}},
        {"ZDollar1Factory", factoryFacts<ZDollar1Factory>(), {0, 0, 10, 99}},
        {"ZDollar5Factory", factoryFacts<ZDollar5Factory>(), {1, 1, 20, 99}},
        {"ZDollar10Factory", factoryFacts<ZDollar10Factory>(), {2, 2, 100, 97}},
        {"ZDollar20Factory", factoryFacts<ZDollar20Factory>(), {3, 3, 250, 95}},
        {"ZDollar100Factory", factoryFacts<ZDollar100Factory>(), {4, 4, 2000, 89}},
        {"ZDollar500Factory", factoryFacts<ZDollar500Factory>(), {5, 5, 15000, 84}},
        {"ZDollar1000Factory", factoryFacts<ZDollar1000Factory>(), {6, 6, 50000, 81}},
        {"ZDollar10000Factory", factoryFacts<ZDollar10000Factory>(), {7, 7, 750000, 75}},
        {"ZDollar20000Factory", factoryFacts<ZDollar20000Factory>(), {8, 8, 2000000, 72}},
        {"ZDollar50000Factory", factoryFacts<ZDollar50000Factory>(), {9, 9, 7000000, 69}},
        {"ZDollar100000Factory", factoryFacts<ZDollar100000Factory>(), {10, 10, 20000000, 67}},
        {"ZDollar500000Factory", factoryFacts<ZDollar500000Factory>(), {11, 11, 150000000, 62}},
        {"ZDollar1000000Factory", factoryFacts<ZDollar1000000Factory>(), {12, 12, 500000000, 59}},
        {"ZDollar10000000Factory",
         factoryFacts<ZDollar10000000Factory>(),
         {13, 13, 8000000000, 52}},
        {"ZDollar50000000Factory",
         factoryFacts<ZDollar50000000Factory>(),
         {14, 14, 50000000000, 47}},
        {"ZDollar100000000Factory",
         factoryFacts<ZDollar100000000Factory>(),
         {15, 15, 150000000000, 45}},
        {"ZDollar200000000Factory",
         factoryFacts<ZDollar200000000Factory>(),
         {16, 16, 400000000000, 42}},
        {"ZDollar500000000Factory",
         factoryFacts<ZDollar500000000Factory>(),
         {17, 17, 1500000000000, 39}},
        {"ZDollar1000000000Factory",
         factoryFacts<ZDollar1000000000Factory>(),
         {18, 18, 4000000000000, 37}},
        {"ZDollar5000000000Factory",
         factoryFacts<ZDollar5000000000Factory>(),
         {19, 19, 25000000000000, 32}},
        {"ZDollar10000000000Factory",
         factoryFacts<ZDollar10000000000Factory>(),
         {20, 20, 60000000000000, 30}},
        {"ZDollar20000000000Factory",
         factoryFacts<ZDollar20000000000Factory>(),
         {21, 21, 150000000000000, 28}},
        {"ZDollar50000000000Factory",
         factoryFacts<ZDollar50000000000Factory>(),
         {22, 22, 400000000000000, 25}},
        {"ZDollar10000000000000Factory",
         factoryFacts<ZDollar10000000000000Factory>(),
         {23, 26, 100000000000000000, 12}},
        {"ZDollar20000000000000Factory",
         factoryFacts<ZDollar20000000000000Factory>(),
         {24, 27, 200000000000000000, 10}},
        {"ZDollar50000000000000Factory",
         factoryFacts<ZDollar50000000000000Factory>(),
         {25, 28, 500000000000000000, 8}},
        {"ZDollar100000000000000Factory",
         factoryFacts<ZDollar100000000000000Factory>(),
         {26, 29, 1000000000000000000, 6}},
        {"Mon1Factory", factoryFacts<Mon1Factory>(), {0, 0, 10, 99}},
        {"Mon4Factory", factoryFacts<Mon4Factory>(), {1, 1, 50, 98}},
        {"Mon10Factory", factoryFacts<Mon10Factory>(), {2, 2, 200, 95}},
        {"Mon100Factory", factoryFacts<Mon100Factory>(), {3, 3, 3000, 88}},
        {"NamakoFactory", factoryFacts<NamakoFactory>(), {4, 4, 25000, 83}},
        {"AwabiFactory", factoryFacts<AwabiFactory>(), {5, 5, 200000, 78}},
        {"HukahireFactory", factoryFacts<HukahireFactory>(), {6, 6, 1500000, 73}},
        {"Silver1Factory", factoryFacts<Silver1Factory>(), {7, 7, 10000000, 68}},
        {"Silver2Factory", factoryFacts<Silver2Factory>(), {8, 8, 30000000, 66}},
        {"Gold1Factory", factoryFacts<Gold1Factory>(), {9, 9, 100000000, 63}},
        {"Gold2Factory", factoryFacts<Gold2Factory>(), {10, 10, 300000000, 60}},
        {"HariFactory", factoryFacts<HariFactory>(), {11, 11, 2000000000, 55}},
        {"RuriFactory", factoryFacts<RuriFactory>(), {12, 12, 15000000000, 50}},
        {"SangoFactory", factoryFacts<SangoFactory>(), {13, 13, 100000000000, 46}},
        {"KohakuFactory", factoryFacts<KohakuFactory>(), {14, 14, 1000000000000, 40}},
        {"KobanFactory", factoryFacts<KobanFactory>(), {15, 15, 10000000000000, 34}},
        {"GoryoubanFactory", factoryFacts<GoryoubanFactory>(), {16, 16, 100000000000000, 29}},
        {"OobanFactory", factoryFacts<OobanFactory>(), {17, 17, 1000000000000000, 23}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}
