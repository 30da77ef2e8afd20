/*
 * Checks the managers of the three farms: buying factories and lines, prices, production, saved
 * line counts, and changing an amount of money into coins. A manager restores its factories from
 * FarmRecords when it is made and reports coins to a delegate; here a recorder takes the
 * delegate's place and keeps the calls in order for comparison. Typed tests run the shared rules
 * against all three managers, and the tests after them work through exact amounts. In the restore
 * tests the records have to be written before the manager that reads them is made.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/store/UserDefault.h"
#include "game/economy/EdoFactoryManager.h"
#include "game/economy/FactoryManager.h"
#include "game/economy/ZFactoryManager.h"
#include "game/store/FarmRecords.h"
#include "tests/support/FreshStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Owned.h"

using testsupport::owned;

namespace {

// One delegate call: "maked", "still" (not animated) or "dark" (dark matter, not animated).
struct Call {
    std::string kind;
    int type;  // the coin type; the unit count for "dark"
    // Stays -1 for calls that carry no make point, and printing then leaves it out.
    int point = -1;
    // Lets whole vectors of calls be compared. All three fields take part, so a wrong make point
    // fails too.
    bool operator==(const Call&) const = default;
};

// googletest finds this operator through the argument's namespace and prints a failed comparison
// in the form maked(3, 1) instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Call& c) {
    return os << c.kind << "(" << c.type << (c.point >= 0 ? ", " + std::to_string(c.point) : "")
              << ")";
}

// Can be handed to any of the three managers, with the overload picked by the coin enum. The enum
// becomes a plain int on the way in, so equal numbers from two farms look the same; clear the
// calls before turning to another farm.
struct Recorder : FactoryManagerDelegate, ZFactoryManagerDelegate, EdoFactoryManagerDelegate {
    void maked(COIN_TYPE t) override { calls.push_back({"maked", t}); }
    void makedNotAnimation(COIN_TYPE t) override { calls.push_back({"still", t}); }
    void makedNotAnimationDarkMatter(int n) override { calls.push_back({"dark", n}); }
    void maked(ZDOLLAR_COIN_TYPE t) override { calls.push_back({"maked", t}); }
    void makedNotAnimation(ZDOLLAR_COIN_TYPE t) override { calls.push_back({"still", t}); }
    void maked(EDO_COIN_TYPE t, MAKE_POINT p) override { calls.push_back({"maked", t, p}); }
    void makedNotAnimation(EDO_COIN_TYPE t) override { calls.push_back({"still", t}); }

    // Kept in order of arrival, because the tests compare the sequence and not just the coins in
    // it.
    std::vector<Call> calls;
};

std::vector<Call> repeated(const Call& call, int times) {
    return std::vector<Call>(times, call);
}

// Keeps the order of the parts, so an expected list reads from the largest coin down, as the
// managers hand them out.
std::vector<Call> joined(std::initializer_list<std::vector<Call>> parts) {
    std::vector<Call> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Buys the factory types 0 .. count - 1 once each.
template <class Manager>
void buyFirst(Manager& manager, int count) {
    // A type that is already owned gains a line instead, so calling this again adds one line per
    // type until that type is full.
    for (int t = 0; t < count; ++t)
        manager.buy(static_cast<typename Manager::FactoryType>(t));
}

class FactoryManagerTest : public ::testing::Test {
protected:
    // Managers read the saved line counts when they are made, so this member has to be in place
    // before a test body makes one. Lines left over from another test would turn up as owned
    // factories.
    FreshStore records;
    // Lives in the fixture and so outlasts the managers, which are locals of the test bodies and
    // are given its address.
    Recorder recorder;
};

// What the shop shows of each farm before anything is bought: the first price and the max line
// of every factory type, in type order.
template <class Manager>
struct FirstShop;

// The primary template has no definition, so a manager without its own table here fails to
// compile. The 21 prices and limits are written out and not read from the game's tables, so a
// change there shows up as a failure.
template <>
struct FirstShop<FactoryManager> {
    static constexpr long long firstPrices[] = {10,
                                                20,
                                                100,
                                                500,
                                                2000,
                                                15000,
                                                50000,
                                                500000,
                                                2500000,
                                                20000000,
                                                100000000,
                                                700000000,
                                                3000000000,
                                                12000000000,
                                                60000000000,
                                                300000000000,
                                                1500000000000,
                                                8000000000000,
                                                45000000000000,
                                                250000000000000,
                                                1500000000000000};
    // The dearer the type, the fewer lines it can hold: 97 for the first, 17 for the last.
    static constexpr int maxLines[] = {97, 95, 91, 87, 84, 79, 76, 70, 66, 61, 57,
                                       52, 49, 45, 42, 38, 34, 29, 25, 21, 17};
};

// 27 types. The last price is 10^18, within a factor of ten of the long long limit, so sums and
// products of such prices have little room.
template <>
struct FirstShop<ZFactoryManager> {
    static constexpr long long firstPrices[] = {10,
                                                20,
                                                100,
                                                250,
                                                2000,
                                                15000,
                                                50000,
                                                750000,
                                                2000000,
                                                7000000,
                                                20000000,
                                                150000000,
                                                500000000,
                                                8000000000,
                                                50000000000,
                                                150000000000,
                                                400000000000,
                                                1500000000000,
                                                4000000000000,
                                                25000000000000,
                                                60000000000000,
                                                150000000000000,
                                                400000000000000,
                                                100000000000000000,
                                                200000000000000000,
                                                500000000000000000,
                                                1000000000000000000};
    // The first two types share 99 lines; from there on each type holds fewer than the one before
    // it.
    static constexpr int maxLines[] = {99, 99, 97, 95, 89, 84, 81, 75, 72, 69, 67, 62, 59, 52,
                                       47, 45, 42, 39, 37, 32, 30, 28, 25, 12, 10, 8,  6};
};

// 18 types, with first prices from 10 up to 10^15.
template <>
struct FirstShop<EdoFactoryManager> {
    static constexpr long long firstPrices[] = {10,
                                                50,
                                                200,
                                                3000,
                                                25000,
                                                200000,
                                                1500000,
                                                10000000,
                                                30000000,
                                                100000000,
                                                300000000,
                                                2000000000,
                                                15000000000,
                                                100000000000,
                                                1000000000000,
                                                10000000000000,
                                                100000000000000,
                                                1000000000000000};
    static constexpr int maxLines[] = {99, 98, 95, 88, 83, 78, 73, 68, 66,
                                       63, 60, 55, 50, 46, 40, 34, 29, 23};
};

// The same rules hold on every farm.
template <class Manager>
class EveryFarmManagerTest : public FactoryManagerTest {
protected:
    using Type = typename Manager::FactoryType;
    // Taken from the manager, so the typed tests loop over 21, 27 or 18 types without naming a
    // farm.
    static constexpr int kTypes = Manager::kFactoryTypes;
};

using Managers = ::testing::Types<FactoryManager, ZFactoryManager, EdoFactoryManager>;
// Makes one copy of each TYPED_TEST below per manager. The fixture depends on the type parameter
// there, so its members need this-> and its types need TestFixture::.
TYPED_TEST_SUITE(EveryFarmManagerTest, Managers);

}  // namespace

TYPED_TEST(EveryFarmManagerTest, NewManagerOwnsNothingAndAsksFirstPrices) {
    using Shop = FirstShop<TypeParam>;
    // Without the size checks, a farm with more types than its list here would make the loop read
    // past the arrays; ASSERT ends the test before that.
    ASSERT_EQ(std::size(Shop::firstPrices), static_cast<std::size_t>(this->kTypes));
    ASSERT_EQ(std::size(Shop::maxLines), static_cast<std::size_t>(this->kTypes));
    auto manager = owned<TypeParam>(&this->recorder);
    for (int t = 0; t < this->kTypes; ++t) {
        auto type = static_cast<typename TestFixture::Type>(t);
        EXPECT_EQ(manager->checkLine(type), 0) << "type " << t;
        EXPECT_EQ(manager->checkPrice(type), Shop::firstPrices[t]) << "type " << t;
        EXPECT_EQ(manager->checkMaxLine(type), Shop::maxLines[t]) << "type " << t;
    }
    // Production is summed over owned factories, so an empty farm yields 0 even though each type
    // has a price.
    EXPECT_EQ(manager->onceMakeMoneyAllFactory(), 0);
    EXPECT_FALSE(manager->checkFullCompleteFactory());
    EXPECT_FALSE(manager->checkFullCompleteFactoryExceptLastFactory());
    EXPECT_EQ(manager->getOwnedCount(), 0);
}

TYPED_TEST(EveryFarmManagerTest, FullCompleteTestsCountOwnedTypes) {
    auto manager = owned<TypeParam>(&this->recorder);
    // One purchase of each type is enough, the lines need not be full. On the yen farm this buys
    // 20 of 21 types, and the single purchase further down completes the set.
    buyFirst(*manager, this->kTypes - 1);
    EXPECT_TRUE(manager->checkFullCompleteFactoryExceptLastFactory());
    EXPECT_FALSE(manager->checkFullCompleteFactory());
    manager->buy(static_cast<typename TestFixture::Type>(this->kTypes - 1));
    EXPECT_TRUE(manager->checkFullCompleteFactory());
}

// Every query with a type outside the farm's range answers 0; a purchase or save does nothing.
TYPED_TEST(EveryFarmManagerTest, OutOfRangeTypesAreAnsweredWithZeroOrIgnored) {
    auto manager = owned<TypeParam>(&this->recorder);
    // The two numbers just outside the range, and both ends of int.
    for (int bad : {-1, this->kTypes, INT_MAX, INT_MIN}) {
        auto type = static_cast<typename TestFixture::Type>(bad);
        // Buying comes first, so the zero answers below also show that the purchase left nothing
        // behind.
        manager->buy(type);
        EXPECT_FALSE(manager->backup(type));
        EXPECT_EQ(manager->checkLine(type), 0) << bad;
        EXPECT_EQ(manager->checkPrice(type), 0) << bad;
        EXPECT_EQ(manager->checkMaxLine(type), 0) << bad;
        EXPECT_EQ(manager->getFactory(type), nullptr) << bad;
    }
    EXPECT_EQ(manager->getOwnedCount(), 0);
    // The records themselves must answer a bad type number with 0 as well, without a manager in
    // front of them.
    EXPECT_EQ(FarmRecords::restoreLine(TypeParam::Table::kFarm, -1), 0);
}

TEST_F(FactoryManagerTest, BuyingCreatesOnceThenAddsLines) {
    auto manager = owned<FactoryManager>(&recorder);
    // The first purchase makes the factory with one line, and the next adds a line to the same
    // factory. The price grows by half each time and drops the fraction: 10, 15, 22.
    manager->buy(FACTORY_YEN1);
    EXPECT_EQ(manager->getOwnedCount(), 1);
    EXPECT_EQ(manager->checkLine(FACTORY_YEN1), 1);
    EXPECT_EQ(manager->checkPrice(FACTORY_YEN1), 15);
    EXPECT_EQ(manager->onceMakeMoneyAllFactory(), 1);
    manager->buy(FACTORY_YEN1);
    EXPECT_EQ(manager->getOwnedCount(), 1);
    EXPECT_EQ(manager->checkLine(FACTORY_YEN1), 2);
    EXPECT_EQ(manager->checkPrice(FACTORY_YEN1), 22);
    EXPECT_EQ(manager->onceMakeMoneyAllFactory(), 2);
    // A factory points back to the manager that holds it.
    EXPECT_EQ(manager->getFactory(FACTORY_YEN1)->getOwner(), manager.get());

    // At the max line a purchase changes nothing.
    for (int i = 0; i < 200; ++i)
        manager->buy(FACTORY_DARK_MATTER);
    // 17 is the last entry of the yen maxLines above, so 183 of the 200 purchases change nothing.
    EXPECT_EQ(manager->checkLine(FACTORY_DARK_MATTER), 17);
    EXPECT_EQ(manager->checkPrice(FACTORY_DARK_MATTER), 999999999999999999LL);
    // Two lines of the first type give 2, and 17 lines at 150000000000 each give 2550000000000.
    EXPECT_EQ(manager->onceMakeMoneyAllFactory(), 2 + 2550000000000LL);
    EXPECT_TRUE(recorder.calls.empty()) << "the manager never calls its delegate unasked";
}

TEST_F(FactoryManagerTest, BackupAndRestoreKeepLinesAndPrices) {
    {
        // This manager is gone before the next one is made, so whatever the second one knows has
        // to come from the records.
        auto manager = owned<FactoryManager>(&recorder);
        for (int i = 0; i < 4; ++i)
            manager->buy(FACTORY_YEN1);
        manager->buy(FACTORY_GOLD);
        // backup saves one type per call, so each type that should survive needs its own.
        EXPECT_TRUE(manager->backup(FACTORY_YEN1));
        EXPECT_TRUE(manager->backup(FACTORY_GOLD));
        EXPECT_TRUE(manager->backup(FACTORY_RUBY));  // not owned: saves 0
        EXPECT_EQ(FarmRecords::restoreLine(FarmType::JAPAN, FACTORY_YEN1), 4);
        EXPECT_EQ(FarmRecords::restoreLine(FarmType::JAPAN, FACTORY_GOLD), 1);
        EXPECT_EQ(FarmRecords::restoreLine(FarmType::JAPAN, FACTORY_RUBY), 0);
    }
    auto restored = owned<FactoryManager>(&recorder);
    EXPECT_EQ(restored->getOwnedCount(), 2);
    EXPECT_EQ(restored->checkLine(FACTORY_YEN1), 4);
    // The fraction is dropped at each step: 10, 15, 22, 33, 49. Growing by half four times and
    // cutting only at the end would give 50.
    EXPECT_EQ(restored->checkPrice(FACTORY_YEN1), 49);
    EXPECT_EQ(restored->checkLine(FACTORY_GOLD), 1);
    EXPECT_EQ(restored->checkPrice(FACTORY_GOLD), 1050000000);
    EXPECT_EQ(restored->checkLine(FACTORY_RUBY), 0);
    // Four lines at 1 each, plus one gold line at 270000.
    EXPECT_EQ(restored->onceMakeMoneyAllFactory(), 4 + 270000);

    // Each farm keeps its own records.
    auto zimbabwe = owned<ZFactoryManager>(&recorder);
    EXPECT_EQ(zimbabwe->getOwnedCount(), 0);
    zimbabwe->buy(ZDOLLAR_FACTORY_100000000000000);
    EXPECT_TRUE(zimbabwe->backup(ZDOLLAR_FACTORY_100000000000000));
    EXPECT_EQ(FarmRecords::restoreLine(FarmType::ZIMBABWE, ZDOLLAR_FACTORY_100000000000000), 1);
    EXPECT_EQ(FarmRecords::restoreLine(FarmType::EDO, EDO_FACTORY_OOBAN), 0);
    EXPECT_EQ(FarmRecords::restoreLine(FarmType::JAPAN, FACTORY_YEN1), 4);
    // The exact keys are part of the saved format: under a changed key, lines saved earlier would
    // no longer be found. Type 26 is the last of the 27 Zimbabwe types.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("itemlevel_type0_file"), 4);
    EXPECT_EQ(
        engine::UserDefault::getInstance()->getIntegerForKey("itemlevel_zimbabwe_type26_file"), 1);
}

TEST_F(FactoryManagerTest, CorruptSavedLinesAreRepairedToTheFactorysRangeAndSaidOnce) {
    struct Case {
        int saved;
        int line;  // what the restored factory holds; 0: not owned
    };
    // Read from the table so that the cases move with it; the shop list above expects 6 for this
    // type.
    const int max = ZimbabweTable::kFactories[ZDOLLAR_FACTORY_100000000000000].maxLine;
    // A count above the limit becomes the limit, and a negative one becomes 0, which means not
    // owned. With a limit of 6, a saved 7 is held as 6, while 6 and 1 pass unchanged.
    for (Case c : {Case{2000000000, max}, Case{INT_MAX, max}, Case{max + 1, max}, Case{max, max},
                   Case{1, 1}, Case{-1, 0}, Case{INT_MIN, 0}}) {
        // The record takes the number as given; the repair is done by the manager that reads it.
        EXPECT_TRUE(
            FarmRecords::backupLine(FarmType::ZIMBABWE, ZDOLLAR_FACTORY_100000000000000, c.saved));
        // Has to exist before the manager, because the message is written while the lines are
        // being restored.
        LogCapture log;
        auto zimbabwe = owned<ZFactoryManager>(&recorder);
        EXPECT_EQ(zimbabwe->checkLine(ZDOLLAR_FACTORY_100000000000000), c.line) << c.saved;
        EXPECT_EQ(zimbabwe->getOwnedCount(), c.line > 0 ? 1 : 0) << c.saved;
        // One message for a repaired number, none for a valid one such as 1 or the limit itself.
        EXPECT_EQ(log.count("FactoryManager", "saved line count"), c.line == c.saved ? 0 : 1)
            << c.saved;
        if (c.line > 0) {
            // At the limit of 6 lines this is 6 * 10^14; a saved two billion must not reach the
            // production sum.
            EXPECT_EQ(zimbabwe->onceMakeMoneyAllFactory(), 100000000000000LL * c.line) << c.saved;
            // It is priced as a factory saved with that many lines.
            long long price = zimbabwe->checkPrice(ZDOLLAR_FACTORY_100000000000000);
            // Saves the repaired number over the bad one, so the second manager restores it
            // without a repair and its price can serve as the reference.
            EXPECT_TRUE(FarmRecords::backupLine(FarmType::ZIMBABWE, ZDOLLAR_FACTORY_100000000000000,
                                                c.line));
            auto sound = owned<ZFactoryManager>(&recorder);
            EXPECT_EQ(price, sound->checkPrice(ZDOLLAR_FACTORY_100000000000000)) << c.saved;
        }
    }
}

TEST_F(FactoryManagerTest, ProductionIsCappedEvenWhenEveryLineIsFull) {
    // INT_MAX lines at 10^14 each would overflow a long long, so the sum stays in range only if
    // the counts are cut on restore.
    EXPECT_TRUE(
        FarmRecords::backupLine(FarmType::ZIMBABWE, ZDOLLAR_FACTORY_100000000000000, INT_MAX));
    EXPECT_TRUE(
        FarmRecords::backupLine(FarmType::ZIMBABWE, ZDOLLAR_FACTORY_50000000000000, INT_MAX));
    auto zimbabwe = owned<ZFactoryManager>(&recorder);
    EXPECT_LE(zimbabwe->onceMakeMoneyAllFactory(), 999999999999999999LL);

    auto japan = owned<FactoryManager>(&recorder);
    // This round and the hundred below make 101 purchases per type, more than the largest yen
    // limit of 97, so each type ends up full.
    buyFirst(*japan, 21);
    for (int i = 0; i < 100; ++i)
        buyFirst(*japan, 21);  // every line complete
    long long full = japan->onceMakeMoneyAllFactory();
    EXPECT_GT(full, 0);
    EXPECT_LE(full, 999999999999999999LL);
}

TEST_F(FactoryManagerTest, MakeChangesTheLargestCoinsFirstInOrder) {
    auto manager = owned<FactoryManager>(&recorder);
    // 1234 splits into one 1000, two 100, three 10 and four 1, with one delegate call per coin.
    // The flag changes only which call is made: maked when true, makedNotAnimation when false.
    manager->make(1234, true);
    EXPECT_EQ(recorder.calls,
              joined({repeated({"maked", COIN_YEN1000}, 1), repeated({"maked", COIN_YEN100}, 2),
                      repeated({"maked", COIN_YEN10}, 3), repeated({"maked", COIN_YEN1}, 4)}));
    recorder.calls.clear();
    manager->make(1234, false);
    EXPECT_EQ(recorder.calls,
              joined({repeated({"still", COIN_YEN1000}, 1), repeated({"still", COIN_YEN100}, 2),
                      repeated({"still", COIN_YEN10}, 3), repeated({"still", COIN_YEN1}, 4)}));
    recorder.calls.clear();
    manager->make(0, true);
    manager->make(-5, false);
    // LLONG_MIN has no positive counterpart in a long long, so negating it would overflow. Like 0
    // and -5 it must yield no coins.
    manager->make(LLONG_MIN, true);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(FactoryManagerTest, DarkMatterOnlyOnceEveryFactoryIsOwned) {
    auto manager = owned<FactoryManager>(&recorder);
    // With 20 of the 21 types owned, dark matter is held back, so 300000000000 comes out as ten
    // adamantite at 30000000000 each.
    buyFirst(*manager, 20);
    manager->make(300000000000, false);
    EXPECT_EQ(recorder.calls, repeated({"still", COIN_ADAMANTITE}, 10));
    recorder.calls.clear();
    // Silver is worth 900000000000, so this is two of them. Gold is worth 27000000000000, which
    // makes the next amount three gold and one silver.
    manager->make(1800000000000, true);
    EXPECT_EQ(recorder.calls, repeated({"maked", COIN_ADAMANTITE_SILVER}, 2));
    recorder.calls.clear();
    manager->make(27000000000000LL * 3 + 900000000000LL, true);
    EXPECT_EQ(recorder.calls, joined({repeated({"maked", COIN_ADAMANTITE_GOLD}, 3),
                                      repeated({"maked", COIN_ADAMANTITE_SILVER}, 1)}));

    manager->buy(FACTORY_DARK_MATTER);
    recorder.calls.clear();
    manager->make(300000000000, false);
    // At 150000000000 a unit this is two units, reported in one call that carries the count. The
    // outer parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(recorder.calls, (std::vector<Call>{{"dark", 2}}));
    recorder.calls.clear();
    // Animated dark matter is handed over one by one: 1800000000000 / 150000000000 = 12 calls,
    // where the same amount gave two silver before the last factory was bought.
    manager->make(1800000000000, true);
    EXPECT_EQ(recorder.calls, repeated({"maked", COIN_DARK_MATTER}, 12));
    recorder.calls.clear();
    // The largest amount, not animated: one count of dark matter and the change below it.
    manager->make(999999999999999999LL, false);
    // 999999999999999999 / 150000000000 is 6666666, with 99999999999 left to be paid in ordinary
    // coins.
    EXPECT_EQ(recorder.calls.front(), (Call{"dark", 6666666}));
    for (size_t i = 1; i < recorder.calls.size(); ++i) {
        EXPECT_EQ(recorder.calls[i].kind, "still");
        // The rest is smaller than one unit of dark matter, so neither silver nor gold, both worth
        // more than a unit, can fit into it.
        EXPECT_NE(recorder.calls[i].type, COIN_ADAMANTITE_SILVER);
        EXPECT_NE(recorder.calls[i].type, COIN_ADAMANTITE_GOLD);
    }
}

namespace {

// The coins handed over for an amount add up to exactly that amount, largest first.
template <class Table>
void expectChangeAddsUp(const std::vector<Call>& calls, long long amount) {
    // Coin types index the table directly, so the calls must come from the manager of the farm
    // that Table describes.
    long long sum = 0;
    // Lets the first coin pass whatever its type is.
    int previous = INT_MAX;
    for (const Call& call : calls) {
        if (call.kind == "dark") {
            // type is a count here and no coin number, so it is multiplied by the unit value and
            // kept out of the order check.
            sum += Table::kCoins[COIN_DARK_MATTER].value * call.type;
            continue;
        }
        sum += Table::kCoins[call.type].value;
        // Compares type numbers, which means falling value as long as the table lists its coins
        // from small to large. Equal types may follow each other. A failure leaves the helper at
        // once, so the sum is then not checked.
        ASSERT_LE(call.type, previous);
        previous = call.type;
    }
    EXPECT_EQ(sum, amount);
}

}  // namespace

TEST_F(FactoryManagerTest, ChangeAlwaysAddsUpToTheAmountOnEveryFarm) {
    // The farms have different coins, yet each has to pay these same amounts exactly, from a
    // single 1 up to nearly 10^15.
    const long long amounts[] = {1, 4, 9, 99, 123456789, 987654321012345LL, 836985000000000LL};
    // Nothing is bought in this test: ordinary change does not depend on which factories are
    // owned.
    auto japan = owned<FactoryManager>(&recorder);
    for (long long amount : amounts) {
        // Cleared for each amount, since the helper adds up the whole list.
        recorder.calls.clear();
        japan->make(amount, false);
        expectChangeAddsUp<JapanTable>(recorder.calls, amount);
    }
    auto zimbabwe = owned<ZFactoryManager>(&recorder);
    for (long long amount : amounts) {
        recorder.calls.clear();
        zimbabwe->make(amount, false);
        expectChangeAddsUp<ZimbabweTable>(recorder.calls, amount);
    }
    auto edo = owned<EdoFactoryManager>(&recorder);
    for (long long amount : amounts) {
        recorder.calls.clear();
        edo->make(amount, false, MAKE_POINT_FACTORY);
        expectChangeAddsUp<EdoTable>(recorder.calls, amount);
    }
}

TEST_F(FactoryManagerTest, ZimbabweMakesBundlesAndEdoPassesThePointOn) {
    auto zimbabwe = owned<ZFactoryManager>(&recorder);
    // Each term is exactly one bundle: 10^16 is 100 notes of 10^14, 5 * 10^15 is 50 of them, and 5
    // * 10^11 is ten notes of 5 * 10^10. A bundle counts as one coin and makes one call.
    zimbabwe->make(10000000000000000LL + 5000000000000000LL + 500000000000LL + 1, true);
    EXPECT_EQ(recorder.calls, (std::vector<Call>{{"maked", ZDOLLAR_100000000000000_X100},
                                                 {"maked", ZDOLLAR_100000000000000_X50},
                                                 {"maked", ZDOLLAR_50000000000_X10},
                                                 {"maked", ZDOLLAR_1}}));
    recorder.calls.clear();
    auto edo = owned<EdoFactoryManager>(&recorder);
    // Two ooban at 100000000000 leave 15, which is paid as 10 + 4 + 1. The make point goes along
    // with each of the five calls.
    edo->make(200000000015LL, true, MAKE_POINT_LUCKY_MACHINE);
    EXPECT_EQ(recorder.calls, (std::vector<Call>{{"maked", EDO_OOBAN, MAKE_POINT_LUCKY_MACHINE},
                                                 {"maked", EDO_OOBAN, MAKE_POINT_LUCKY_MACHINE},
                                                 {"maked", EDO_MON10, MAKE_POINT_LUCKY_MACHINE},
                                                 {"maked", EDO_MON4, MAKE_POINT_LUCKY_MACHINE},
                                                 {"maked", EDO_MON1, MAKE_POINT_LUCKY_MACHINE}}));
    recorder.calls.clear();
    // The lucky lot prize is never made in change.
    long long amount = 5;
    // Asked for directly, the prize must leave the amount at 5 and cause no delegate call.
    edo->makeCheck(amount, EDO_LUCKY_LOT_ITEM, true, MAKE_POINT_FACTORY);
    EXPECT_EQ(amount, 5);
    EXPECT_TRUE(recorder.calls.empty());
}
