#include <gtest/gtest.h>

#include <vector>

#include "engine/base/RefPtr.h"
#include "game/economy/CoinCounter.h"
#include "game/economy/EdoCoinCounter.h"
#include "game/economy/ZCoinCounter.h"
#include "tests/support/Owned.h"

using testsupport::owned;

namespace {

// Lands coins of one type one by one; the answers in order.
template <class Counter, class Type>
std::vector<bool> land(Counter& counter, Type type, int coins, bool full = false) {
    std::vector<bool> answers;
    for (int i = 0; i < coins; ++i)
        answers.push_back(counter.countup(type, full));
    return answers;
}

// Every plain group of a farm: size - 1 landings merge nothing, the next one merges into the
// result, which is booked as being made while the group leaves the count.
struct PlainGroup {
    int type;
    int size;
    int result;
};

template <class Counter>
void expectPlainGroups(const std::vector<PlainGroup>& groups, bool full) {
    using Type = typename Counter::CoinType;
    for (const PlainGroup& g : groups) {
        auto counter = owned<Counter>(nullptr);
        Type type = static_cast<Type>(g.type);
        EXPECT_EQ(counter->maxCount(type, full), g.size) << "type " << g.type;
        std::vector<bool> answers = land(*counter, type, g.size);
        for (int i = 0; i + 1 < g.size; ++i)
            EXPECT_FALSE(answers[i]) << "type " << g.type;
        if (full) {
            // `land` passes full = false; repeat with the flag where it matters.
            counter->cleanValue();
            for (int i = 0; i + 1 < g.size; ++i)
                EXPECT_FALSE(counter->countup(type, true));
            EXPECT_TRUE(counter->countup(type, true)) << "type " << g.type;
        } else {
            EXPECT_TRUE(answers.back()) << "type " << g.type;
        }
        EXPECT_EQ(counter->getCount(type), 0) << "type " << g.type;
        EXPECT_EQ(counter->getVacuumCount(static_cast<Type>(g.result)), 1) << "type " << g.type;
    }
}

}  // namespace

TEST(CoinCounterJapan, PlainGroupsMergeIntoTheNextCoin) {
    expectPlainGroups<CoinCounter>(
        {{0, 5, 1},   {1, 2, 2},    {2, 5, 3},   {3, 2, 4},   {4, 5, 5},   {5, 2, 6},
         {6, 5, 7},   {7, 2, 8},    {8, 3, 9},   {9, 3, 10},  {10, 3, 11}, {11, 3, 12},
         {12, 4, 13}, {13, 4, 14},  {14, 4, 15}, {15, 4, 16}, {16, 5, 17}, {17, 5, 18},
         {18, 5, 19}, {19, 30, 20}, {20, 30, 21}},
        false);
    // Once every factory is owned, five adamantite make dark matter instead.
    expectPlainGroups<CoinCounter>({{19, 5, 22}, {18, 5, 19}}, true);
}

TEST(CoinCounterJapan, FifthYen1MergesAndTheMadeCoinIsCountedDown) {
    auto counter = owned<CoinCounter>(nullptr);
    EXPECT_EQ(land(*counter, COIN_YEN1, 5), (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(counter->getCount(COIN_YEN1), 0);
    EXPECT_EQ(counter->getVacuumCount(COIN_YEN5), 1);
    counter->countdownVacuum(COIN_YEN5);
    EXPECT_EQ(counter->getVacuumCount(COIN_YEN5), 0);
    counter->countdownVacuum(COIN_YEN5);
    EXPECT_EQ(counter->getVacuumCount(COIN_YEN5), 0) << "never below 0";
}

TEST(CoinCounterJapan, AdamantiteGoldAndDarkMatterNeverMergeAndStopAtTheirLimits) {
    auto counter = owned<CoinCounter>(nullptr);
    EXPECT_EQ(counter->maxCount(COIN_ADAMANTITE_GOLD, false), 30);
    EXPECT_EQ(counter->maxCount(COIN_DARK_MATTER, true), 30);
    for (int i = 0; i < 20001; ++i)
        ASSERT_FALSE(counter->countup(COIN_ADAMANTITE_GOLD, true));
    EXPECT_EQ(counter->getCount(COIN_ADAMANTITE_GOLD), 20000);

    EXPECT_FALSE(counter->countup(COIN_DARK_MATTER, true));
    counter->countUpDarkMatter(999999);
    EXPECT_EQ(counter->getCount(COIN_DARK_MATTER), 1000000);
    counter->countUpDarkMatter(5);
    EXPECT_EQ(counter->getCount(COIN_DARK_MATTER), 1000000);
    EXPECT_FALSE(counter->countup(COIN_DARK_MATTER, true));
    EXPECT_EQ(counter->getCount(COIN_DARK_MATTER), 1000000);
    counter->countUpDarkMatter(2147483647);  // no int overflow on the way to the limit
    EXPECT_EQ(counter->getCount(COIN_DARK_MATTER), 1000000);

    // The player collects all dark matter at once with its single sprite.
    counter->countdown(COIN_DARK_MATTER);
    EXPECT_EQ(counter->getCount(COIN_DARK_MATTER), 0);
    EXPECT_EQ(counter->getVacuumCount(COIN_DARK_MATTER), 0);
}

TEST(CoinCounter, CountdownNeverGoesBelowZeroOnAnyFarm) {
    auto japan = owned<CoinCounter>(nullptr);
    land(*japan, COIN_YEN10, 2);
    japan->countdown(COIN_YEN10);
    japan->countdown(COIN_YEN10);
    japan->countdown(COIN_YEN10);
    EXPECT_EQ(japan->getCount(COIN_YEN10), 0);

    auto zimbabwe = owned<ZCoinCounter>(nullptr);
    zimbabwe->countdown(ZDOLLAR_1);
    EXPECT_EQ(zimbabwe->getCount(ZDOLLAR_1), 0);

    auto edo = owned<EdoCoinCounter>(nullptr);
    edo->countup(EDO_LUCKY_LOT_ITEM, true);
    edo->countdown(EDO_LUCKY_LOT_ITEM);
    edo->countdown(EDO_LUCKY_LOT_ITEM);
    EXPECT_EQ(edo->getCount(EDO_LUCKY_LOT_ITEM), 0);
}

TEST(CoinCounter, OutOfRangeTypesChangeNothing) {
    auto japan = owned<CoinCounter>(nullptr);
    for (int bad : {-1, 23, 1000, -2147483647 - 1}) {
        auto type = static_cast<COIN_TYPE>(bad);
        EXPECT_FALSE(japan->countup(type, true));
        EXPECT_EQ(japan->maxCount(type, true), 0);
        japan->countdown(type);
        japan->countdownVacuum(type);
        EXPECT_EQ(japan->getCount(type), 0);
        EXPECT_EQ(japan->getVacuumCount(type), 0);
    }
    auto zimbabwe = owned<ZCoinCounter>(nullptr);
    auto edo = owned<EdoCoinCounter>(nullptr);
    for (int bad : {-1, 33, 19}) {
        EXPECT_FALSE(zimbabwe->countup(static_cast<ZDOLLAR_COIN_TYPE>(bad), false));
        EXPECT_EQ(zimbabwe->countupSpecial(static_cast<ZDOLLAR_COIN_TYPE>(bad), false), 0);
        zimbabwe->countdown(static_cast<ZDOLLAR_COIN_TYPE>(bad));
        EXPECT_FALSE(edo->countup(static_cast<EDO_COIN_TYPE>(bad), false));
        EXPECT_EQ(edo->countupSpecial(static_cast<EDO_COIN_TYPE>(bad), false), 0);
        edo->countdown(static_cast<EDO_COIN_TYPE>(bad));
    }
    EXPECT_EQ(japan->fieldValue(), 0);
    EXPECT_EQ(zimbabwe->fieldValue(), 0);
    EXPECT_EQ(edo->fieldValue(), 0);
}

TEST(CoinCounterZimbabwe, PlainGroupsMergeIntoTheNextNote) {
    expectPlainGroups<ZCoinCounter>(
        {{0, 5, 1},   {1, 2, 2},   {2, 2, 3},   {3, 5, 4},    {4, 5, 5},    {5, 2, 6},
         {6, 10, 7},  {9, 2, 10},  {10, 5, 11}, {11, 2, 12},  {12, 10, 13}, {13, 5, 14},
         {14, 2, 15}, {17, 2, 18}, {18, 5, 19}, {19, 2, 20},  {22, 10, 23}, {23, 5, 24},
         {24, 2, 25}, {25, 2, 26}, {28, 2, 29}, {29, 10, 30}, {30, 5, 31},  {31, 2, 32}},
        false);
}

TEST(CoinCounterZimbabwe, SpecialNotesAreNotCountedByCountup) {
    auto counter = owned<ZCoinCounter>(nullptr);
    for (int type : {7, 8, 15, 16, 20, 21, 26, 27}) {
        auto note = static_cast<ZDOLLAR_COIN_TYPE>(type);
        EXPECT_FALSE(counter->countup(note, false));
        EXPECT_EQ(counter->getCount(note), 0) << "type " << type;
        EXPECT_EQ(counter->countupSpecial(ZDOLLAR_1, false), ZCoinCounter::kNoMerge);
    }
    EXPECT_EQ(counter->maxCount(ZDOLLAR_20000, false), 99999);
    EXPECT_EQ(counter->maxCount(ZDOLLAR_10000, true), 2);
    // The largest bundle only counts, without a limit.
    EXPECT_EQ(land(*counter, ZDOLLAR_100000000000000_X100, 3), (std::vector<bool>(3, false)));
    EXPECT_EQ(counter->getCount(ZDOLLAR_100000000000000_X100), 3);
}

namespace {

// A special-pair case: the resting counts before, the landing, and what the counter decides.
struct SpecialCase {
    const char* name;
    int low;
    int high;     // resting coins of the pair's low and high type
    int landing;  // the type that lands
    int answer;
    int lowAfter;
    int highAfter;
    int madeType;  // the type booked as being made, -1 for none
};

template <class Counter>
void expectSpecialCases(const std::vector<SpecialCase>& cases, int lowType, int highType) {
    using Type = typename Counter::CoinType;
    for (const SpecialCase& c : cases) {
        auto counter = owned<Counter>(nullptr);
        // Build the resting counts with landings that merge nothing: only states the field can
        // reach are asked (a low coin with two high ones resting, for one, always merged).
        for (int i = 0; i < c.high; ++i) {
            ASSERT_EQ(counter->countupSpecial(static_cast<Type>(highType), false), 0) << c.name;
        }
        for (int i = 0; i < c.low; ++i) {
            ASSERT_EQ(counter->countupSpecial(static_cast<Type>(lowType), false), 0) << c.name;
        }
        EXPECT_EQ(counter->countupSpecial(static_cast<Type>(c.landing), false), c.answer) << c.name;
        EXPECT_EQ(counter->getCount(static_cast<Type>(lowType)), c.lowAfter) << c.name;
        EXPECT_EQ(counter->getCount(static_cast<Type>(highType)), c.highAfter) << c.name;
        for (int t = 0; t < Counter::kCoinTypes; ++t) {
            int expected = t == c.madeType ? 1 : 0;
            EXPECT_EQ(counter->getVacuumCount(static_cast<Type>(t)), expected)
                << c.name << " made type " << t;
        }
    }
}

}  // namespace

TEST(CoinCounterZimbabwe, SpecialPairsDecideDoubleJumpAndPlainMerges) {
    constexpr int kDouble = ZCoinCounter::kDoubleMerge;
    constexpr int kJump = ZCoinCounter::kJumpMerge;
    constexpr int kPlain = ZCoinCounter::kPlainMerge;
    // The 10,000 / 20,000 pair. A low note tests for a double before a plain merge.
    expectSpecialCases<ZCoinCounter>(
        {
            {"low lands by two highs", 0, 2, 7, kDouble, 0, 0, 9},
            {"low lands by a low and a high", 1, 1, 7, kPlain, 0, 1, 8},
            {"first low", 0, 1, 7, 0, 1, 1, -1},
            {"high lands by a low and a high", 1, 1, 8, kDouble, 0, 0, 9},
            {"high lands by a high, no low", 0, 1, 8, 0, 0, 2, -1},
            {"fifth high, no low", 0, 4, 8, kJump, 0, 0, 10},
        },
        ZDOLLAR_10000, ZDOLLAR_20000);
    // The other pairs with their own results; type 21 jumps at twenty-five.
    expectSpecialCases<ZCoinCounter>({{"100m low", 0, 2, 15, kDouble, 0, 0, 17},
                                      {"100m plain", 1, 0, 15, kPlain, 0, 0, 16},
                                      {"200m jump", 0, 4, 16, kJump, 0, 0, 18}},
                                     ZDOLLAR_100000000, ZDOLLAR_200000000);
    expectSpecialCases<ZCoinCounter>({{"20g fifth high", 0, 4, 21, 0, 0, 5, -1},
                                      {"20g 25th high", 0, 24, 21, kJump, 0, 0, 23},
                                      {"20g double", 1, 1, 21, kDouble, 0, 0, 22}},
                                     ZDOLLAR_10000000000, ZDOLLAR_20000000000);
    expectSpecialCases<ZCoinCounter>(
        {{"20t jump", 0, 4, 27, kJump, 0, 0, 29}, {"10t double", 0, 2, 26, kDouble, 0, 0, 28}},
        ZDOLLAR_10000000000000, ZDOLLAR_20000000000000);
}

TEST(CoinCounterEdo, PlainGroupsMergeIntoTheNextCoin) {
    expectPlainGroups<EdoCoinCounter>({{2, 10, 3},
                                       {3, 5, 4},
                                       {4, 5, 5},
                                       {5, 4, 6},
                                       {6, 5, 7},
                                       {7, 2, 8},
                                       {8, 2, 9},
                                       {9, 2, 10},
                                       {10, 5, 11},
                                       {11, 5, 12},
                                       {12, 5, 13},
                                       {13, 6, 14},
                                       {14, 6, 15},
                                       {15, 7, 16},
                                       {16, 7, 17}},
                                      false);
}

TEST(CoinCounterEdo, OobanAndLuckyLotItemsOnlyCount) {
    auto counter = owned<EdoCoinCounter>(nullptr);
    EXPECT_EQ(land(*counter, EDO_OOBAN, 12), std::vector<bool>(12, false));
    EXPECT_EQ(land(*counter, EDO_LUCKY_LOT_ITEM, 11), std::vector<bool>(11, false));
    EXPECT_EQ(counter->getCount(EDO_OOBAN), 12);
    EXPECT_EQ(counter->getCount(EDO_LUCKY_LOT_ITEM), 11);
    EXPECT_EQ(counter->maxCount(EDO_OOBAN, false), 10);
    EXPECT_EQ(counter->maxCount(EDO_LUCKY_LOT_ITEM, false), 10);
    // Mon 1 and mon 4 go to countupSpecial.
    EXPECT_FALSE(counter->countup(EDO_MON1, false));
    EXPECT_FALSE(counter->countup(EDO_MON4, false));
    EXPECT_EQ(counter->getCount(EDO_MON1), 0);
    EXPECT_EQ(counter->getCount(EDO_MON4), 0);
    EXPECT_EQ(counter->maxCount(EDO_MON1, false), 4);
    EXPECT_EQ(counter->maxCount(EDO_MON4, false), 99999);
    counter->cleanValue();
    EXPECT_EQ(counter->getCount(EDO_LUCKY_LOT_ITEM), 0);
}

TEST(CoinCounterEdo, MonPairTestsInItsOwnOrder) {
    constexpr int kDouble = EdoCoinCounter::kDoubleMerge;
    constexpr int kJump = EdoCoinCounter::kJumpMerge;
    constexpr int kPlain = EdoCoinCounter::kPlainMerge;
    expectSpecialCases<EdoCoinCounter>(
        {
            {"fourth mon 1, no mon 4", 3, 0, 0, kPlain, 0, 0, 1},
            {"third mon 1, no mon 4", 2, 0, 0, 0, 3, 0, -1},
            {"second mon 1 by two mon 4", 1, 2, 0, kDouble, 0, 0, 2},
            {"first mon 1 by two mon 4", 0, 2, 0, 0, 1, 2, -1},
            // With two mon 4 resting a plain group never forms, however many mon 1 there are.
            {"mon 1 by two mon 4 waits for a second", 0, 3, 0, 0, 1, 3, -1},
            {"fourth mon 1 by one mon 4", 3, 1, 0, kPlain, 0, 1, 1},
            {"second mon 4 by two mon 1", 2, 1, 1, kDouble, 0, 0, 2},
            {"first mon 4 by two mon 1", 2, 0, 1, 0, 2, 1, -1},
            {"25th mon 4", 0, 24, 1, kJump, 0, 0, 3},
            {"25th mon 4 by one mon 1", 1, 24, 1, kJump, 1, 0, 3},
        },
        EDO_MON1, EDO_MON4);
}

TEST(CoinCounterEdo, CountingSpecialsStaysConsistentOverALongRun) {
    // Whatever arrives, the field's money value equals what landed minus nothing: merges keep
    // the value of the mon pair exactly.
    auto counter = owned<EdoCoinCounter>(nullptr);
    long long landed = 0;
    for (int i = 0; i < 1000; ++i) {
        EDO_COIN_TYPE type = (i * 7) % 3 == 0 ? EDO_MON4 : EDO_MON1;
        landed += EdoTable::kCoins[type].value;
        counter->countupSpecial(type, false);
        EXPECT_GE(counter->getCount(EDO_MON1), 0);
        EXPECT_GE(counter->getCount(EDO_MON4), 0);
    }
    EXPECT_EQ(counter->fieldValue(), landed);
}
