/*
 * Checks the price and income rules of the factories of three farms through templates that take
 * the concrete factory class. The tests get factories from bought, raise the line with lineUp or
 * set it with restoreLine, and compare howMuch and onceMakeMoney with literal numbers or a second
 * factory. The broadest test expands an index sequence over a farm's types and reaches each line
 * by two paths, buying and restoring, which must agree.
 */
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "game/economy/EdoFactory.h"
#include "game/economy/Factory.h"
#include "game/economy/ZFactory.h"

namespace {

// A factory made the way its manager makes one, owned by the test.
template <class F>
engine::RefPtr<F> bought() {
    // The object from new starts with a reference of its own. kept takes another before release
    // gives up the first, so the returned pointer is left as the only owner.
    F* factory = new F(nullptr);
    engine::RefPtr<F> kept(factory);
    factory->release();
    return kept;
}

// The price asked at each line from 1 to `lines` by buying one line after another.
template <class F>
std::vector<long long> pricesUpTo(int lines) {
    auto factory = bought<F>();
    std::vector<long long> prices;
    for (int line = 1; line <= lines; ++line) {
        EXPECT_EQ(factory->getLine(), line);
        prices.push_back(factory->howMuch());
        factory->lineUp();
    }
    return prices;
}

}  // namespace

TEST(FactoryPrice, Yen1FactoryGrowsByHalfTruncated) {
    EXPECT_EQ(Yen1Factory::firstTimeHowMuch(), 10);
    std::vector<long long> expected = {15, 22, 33, 49, 73, 109, 163, 244};
    EXPECT_EQ(pricesUpTo<Yen1Factory>(8), expected);
}

TEST(FactoryPrice, SequencesReachTheirLimitAsThePricesSay) {
    struct Case {
        const char* name;
        std::vector<long long> prices;                    // by line, from line 1
        std::vector<std::pair<int, long long>> expected;  // line, price
    };
    std::vector<Case> cases = {
        {"Yen1Factory",
         pricesUpTo<Yen1Factory>(97),
         {{96, 763597422233598976LL}, {97, 999999999999999999LL}}},
        {"DarkMatterFactory",
         pricesUpTo<DarkMatterFactory>(17),
         {{16, 985261253356933248LL}, {17, 999999999999999999LL}}},
        // Beyond 2^63 the product has no 64-bit value; the limit is taken, not a wrapped number.
        {"ZDollar100000000000000Factory",
         pricesUpTo<ZDollar100000000000000Factory>(6),
         {{1, 1500000000000000000LL},
          {2, 2250000000000000000LL},
          {3, 3375000000000000000LL},
          {4, 5062500000000000000LL},
          {5, 7593750000000000000LL},
          {6, 9000000000000000000LL}}},
    };
    for (const Case& c : cases) {
        for (auto [line, price] : c.expected) {
            EXPECT_EQ(c.prices[line - 1], price) << c.name << " line " << line;
        }
    }
}

TEST(FactoryPrice, LineUpAtTheMaxLineChangesNothing) {
    auto factory = bought<DarkMatterFactory>();
    for (int i = 0; i < 40; ++i)
        factory->lineUp();
    EXPECT_EQ(factory->getLine(), DarkMatterFactory::maxLine());
    EXPECT_EQ(factory->getLine(), 17);
    EXPECT_EQ(factory->howMuch(), 999999999999999999LL);
    EXPECT_EQ(factory->onceMakeMoney(), 2550000000000LL);
}

TEST(FactoryPrice, RestoreLineRebuildsTheBoughtPrice) {
    auto restoredOne = bought<Yen1Factory>();
    restoredOne->restoreLine(1);
    EXPECT_EQ(restoredOne->getLine(), 1);
    EXPECT_EQ(restoredOne->howMuch(), 15);

    auto restoredFour = bought<Yen1Factory>();
    restoredFour->restoreLine(4);
    EXPECT_EQ(restoredFour->getLine(), 4);
    EXPECT_EQ(restoredFour->howMuch(), 49);
}

namespace {

// For every line up to the max, a restored factory asks what one bought line by line asks.
template <class F>
void expectRestoreMatchesBuying(const char* farm) {
    auto buying = bought<F>();
    for (int line = 1; line <= F::maxLine(); ++line) {
        auto restored = bought<F>();
        restored->restoreLine(line);
        // An ASSERT returns from this function only, so a mismatch ends the checks of this factory
        // type and the fold goes on with the next.
        ASSERT_EQ(restored->howMuch(), buying->howMuch())
            << farm << " factory " << F::factoryType() << " line " << line;
        ASSERT_EQ(restored->onceMakeMoney(), buying->onceMakeMoney());
        ASSERT_LE(buying->howMuch(), F::Table::kPriceLimit);
        long long before = buying->howMuch();
        buying->lineUp();
        if (line < F::maxLine()) {
            ASSERT_GE(buying->howMuch(), before) << "prices never fall";
        }
    }
}

template <class FactoryBase, std::size_t... Types>
void expectRestoreMatchesBuyingForAll(const char* farm, std::index_sequence<Types...>) {
    (expectRestoreMatchesBuying<FactoryOf<FactoryBase, Types>>(farm), ...);
}

template <class FactoryBase>
void expectRestoreMatchesBuyingForFarm(const char* farm) {
    // The max type is itself a valid type, hence the + 1: a max of 20 needs the 21 indices 0 to
    // 20.
    constexpr std::size_t n = FactoryBase::getEnumFactoryTypeMax() + 1;
    expectRestoreMatchesBuyingForAll<FactoryBase>(farm, std::make_index_sequence<n>{});
}

}  // namespace

TEST(FactoryPrice, EveryFactoryOfEveryFarmRestoresToItsBoughtPrice) {
    expectRestoreMatchesBuyingForFarm<Factory>("Japan");
    expectRestoreMatchesBuyingForFarm<ZFactory>("Zimbabwe");
    expectRestoreMatchesBuyingForFarm<EdoFactory>("Edo");
}

TEST(FactoryPrice, CorruptHugeLineStaysWithinLimitsWithoutOverflow) {
    // A line count from a damaged record is taken as it is; the arithmetic must still hold.
    auto factory = bought<ZDollar100000000000000Factory>();
    factory->restoreLine(INT_MAX);
    EXPECT_EQ(factory->getLine(), INT_MAX);
    EXPECT_EQ(factory->howMuch(), 9000000000000000000LL);
    EXPECT_EQ(factory->onceMakeMoney(), LLONG_MAX);  // 10^14 x (2^31 - 1) saturates

    auto negative = bought<Yen1Factory>();
    negative->restoreLine(-3);
    EXPECT_EQ(negative->getLine(), -3);
    EXPECT_EQ(negative->howMuch(), 15);
    EXPECT_EQ(negative->onceMakeMoney(), -3);
}

TEST(FactoryProduction, ValueOfTheCoinMadeTimesLines) {
    auto yen500 = bought<Yen500Factory>();
    yen500->lineUp();
    yen500->lineUp();
    EXPECT_EQ(yen500->onceMakeMoney(), 1500);

    // The last Zimbabwe factories make the coins after the bundles.
    EXPECT_EQ(ZDollar10000000000000Factory::coinType(), ZDOLLAR_10000000000000);
    EXPECT_EQ(bought<ZDollar100000000000000Factory>()->onceMakeMoney(), 100000000000000LL);
    EXPECT_EQ(DarkMatterFactory::coinType(), COIN_DARK_MATTER);
    EXPECT_EQ(bought<OobanFactory>()->onceMakeMoney(), 100000000000LL);
}

TEST(FactoryRange, EachFarmLoopsOverItsClosedRange) {
    EXPECT_EQ(Factory::getEnumFactoryTypeMin(), 0);
    EXPECT_EQ(Factory::getEnumFactoryTypeMax(), 20);
    EXPECT_EQ(ZFactory::getEnumFactoryTypeMin(), 0);
    EXPECT_EQ(ZFactory::getEnumFactoryTypeMax(), 26);
    EXPECT_EQ(EdoFactory::getEnumFactoryTypeMin(), 0);
    EXPECT_EQ(EdoFactory::getEnumFactoryTypeMax(), 17);
}
