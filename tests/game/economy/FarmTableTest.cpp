#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <span>

#include "game/economy/EdoTable.h"
#include "game/economy/JapanTable.h"
#include "game/economy/ZimbabweTable.h"

namespace {

// Checks every merge of a farm's table against the value it consumes: exact, except for the
// types listed as yielding more.
template <class Table>
void expectMergesKeepValue(const std::set<int>& yieldingMore) {
    for (int t = 0; t < Table::kFixedValueCoins; ++t) {
        const CoinRow& row = Table::kCoins[t];
        for (bool full : {false, true}) {
            int result = full ? row.fullMergeResult : row.mergeResult;
            int size = full ? row.fullMergeSize : row.mergeSize;
            if (row.rule == CountRule::CountsOnly) {
                EXPECT_EQ(result, -1) << "type " << t;
                continue;
            }
            if (result < 0)
                continue;  // a special high type: its pair merges it
            long long consumed = row.value * size;
            long long made = Table::kCoins[result].value;
            if (yieldingMore.count(t)) {
                EXPECT_GT(made, consumed) << "type " << t;
            } else {
                EXPECT_EQ(made, consumed) << "type " << t << (full ? " full" : "");
            }
        }
    }
    for (const SpecialPair& pair : Table::kSpecialPairs) {
        const auto& coins = Table::kCoins;
        EXPECT_EQ(coins[pair.doubleResult].value, coins[pair.low].value * pair.lowInDouble +
                                                      coins[pair.high].value * pair.highInDouble)
            << "double merge of " << pair.low;
        EXPECT_EQ(coins[pair.jumpResult].value, coins[pair.high].value * pair.jumpSize)
            << "jump merge of " << pair.high;
        EXPECT_EQ(coins[pair.low].rule, CountRule::Special);
        EXPECT_EQ(coins[pair.high].rule, CountRule::Special);
    }
}

// Each factory makes a coin of fixed value, and cheaper factories come first.
template <class Table>
void expectFactoriesInOrder() {
    long long previousPrice = 0;
    for (const FactoryRow& f : Table::kFactories) {
        EXPECT_GE(f.coin, 0);
        EXPECT_LT(f.coin, Table::kFixedValueCoins);
        EXPECT_GT(f.firstPrice, previousPrice);
        EXPECT_LE(f.firstPrice, Table::kPriceLimit);
        EXPECT_GT(f.maxLine, 0);
        previousPrice = f.firstPrice;
    }
}

}  // namespace

TEST(FarmTable, MergesKeepTheValueExceptWhereTheGameGivesMore) {
    // By the values, the merges into emerald, sapphire, diamond and mythril give more.
    expectMergesKeepValue<JapanTable>({COIN_PLATINUM, COIN_EMERALD, COIN_RUBY, COIN_DIAMOND});
    expectMergesKeepValue<ZimbabweTable>({});
    expectMergesKeepValue<EdoTable>({EDO_KOHAKU, EDO_GORYOUBAN});
}

TEST(FarmTable, FactoriesMakeFixedValueCoinsInPriceOrder) {
    expectFactoriesInOrder<JapanTable>();
    expectFactoriesInOrder<ZimbabweTable>();
    expectFactoriesInOrder<EdoTable>();
    // No factory makes the coins that only merges make.
    for (const FactoryRow& f : JapanTable::kFactories) {
        EXPECT_NE(f.coin, COIN_ADAMANTITE_SILVER);
        EXPECT_NE(f.coin, COIN_ADAMANTITE_GOLD);
    }
    for (const FactoryRow& f : ZimbabweTable::kFactories) {
        EXPECT_TRUE(f.coin < ZDOLLAR_50000000000_X10 || f.coin > ZDOLLAR_50000000000_X100);
        EXPECT_LE(f.coin, ZDOLLAR_100000000000000);
    }
}

TEST(FarmTable, ValuesRiseWithTheTypeNumberButForDarkMatter) {
    // One loop over a span for all three tables: GCC 12 at -O2 misreads the bounds of a copy
    // per array type once inlined (-Warray-bounds).
    auto expectRising = [](std::span<const CoinRow> table, int count, int exception) {
        std::span<const CoinRow> coins = table.first(static_cast<std::size_t>(count));
        for (std::size_t t = 1; t < coins.size(); ++t) {
            if (static_cast<int>(t) == exception)
                continue;
            EXPECT_GT(coins[t].value, coins[t - 1].value) << "type " << t;
        }
    };
    expectRising(JapanTable::kCoins, JapanTable::kFixedValueCoins, COIN_DARK_MATTER);
    expectRising(ZimbabweTable::kCoins, ZimbabweTable::kFixedValueCoins, -1);
    expectRising(EdoTable::kCoins, EdoTable::kFixedValueCoins, -1);
    EXPECT_LT(JapanTable::kCoins[COIN_DARK_MATTER].value,
              JapanTable::kCoins[COIN_ADAMANTITE_SILVER].value);
}
