#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/store/UserDefault.h"
#include "game/core/FarmCore.h"
#include "game/economy/CoinCounter.h"
#include "game/economy/EdoCoinCounter.h"
#include "game/economy/ZCoinCounter.h"
#include "game/store/BackupFileManager.h"
#include "tests/support/FreshStore.h"
#include "tests/support/Owned.h"

using testsupport::owned;

namespace {

template <class Counter, class Type>
void landCoins(Counter& counter, Type type, int coins, bool full = false) {
    for (int i = 0; i < coins; ++i)
        counter.countup(type, full);
}

class CoinCounterBackup : public ::testing::Test {
protected:
    std::string saved(const char* key) {
        return engine::UserDefault::getInstance()->getStringForKey(key);
    }

    FreshStore records;
};

}  // namespace

TEST_F(CoinCounterBackup, SavesRestingCoinsAndCoinsBeingMade) {
    auto counter = owned<CoinCounter>(nullptr);
    landCoins(*counter, COIN_YEN10000, 1);
    landCoins(*counter, COIN_YEN1, 5);  // merged: a Yen5 is being made
    EXPECT_TRUE(counter->backup());
    EXPECT_EQ(saved("game_field_drop_total_value"), "10005");
    EXPECT_EQ(BackupFileManager::restoreGameFieldDropTotalValue(FarmCore::JAPAN), 10005);

    // Dark matter counts its units; putting the made coin down does not change the value.
    counter->countdownVacuum(COIN_YEN5);
    landCoins(*counter, COIN_YEN5, 1);
    counter->countUpDarkMatter(3);
    EXPECT_TRUE(counter->backup());
    EXPECT_EQ(saved("game_field_drop_total_value"), "450000010005");
    EXPECT_EQ(saved("game_zimbabwe_field_drop_total_value"), "");
}

TEST_F(CoinCounterBackup, JapanFieldAboveItsLimitSavesTheLimit) {
    auto counter = owned<CoinCounter>(nullptr);
    // 20000 resting gold coins and 20000 more being made: 1.08 x 10^18.
    landCoins(*counter, COIN_ADAMANTITE_GOLD, 20000);
    landCoins(*counter, COIN_ADAMANTITE_SILVER, 30 * 20000);
    EXPECT_EQ(counter->getVacuumCount(COIN_ADAMANTITE_GOLD), 20000);
    EXPECT_TRUE(counter->backup());
    EXPECT_EQ(saved("game_field_drop_total_value"), "999999999999999999");
}

TEST_F(CoinCounterBackup, ZimbabweBundlesPastTheSignedRangeSaveTheLimitNotANegative) {
    // The largest bundle (10^16) has no count limit: past about 922 of them the sum of
    // value x count leaves the 64-bit range. The saved field must stay at the limit, or the
    // rebuilt field would come back empty.
    struct Case {
        int bundles;
        const char* saved;
    };
    const Case cases[] = {
        {899, "8990000000000000001"}, {900, "9000000000000000000"},  {901, "9000000000000000000"},
        {923, "9000000000000000000"}, {5000, "9000000000000000000"},
    };
    for (const Case& c : cases) {
        auto counter = owned<ZCoinCounter>(nullptr);
        landCoins(*counter, ZDOLLAR_100000000000000_X100, c.bundles);
        landCoins(*counter, ZDOLLAR_1, 1);
        EXPECT_TRUE(counter->backup());
        EXPECT_EQ(saved("game_zimbabwe_field_drop_total_value"), c.saved)
            << c.bundles << " bundles";
        EXPECT_GT(BackupFileManager::restoreGameFieldDropTotalValue(FarmCore::ZIMBABWE), 0);
    }
}

TEST_F(CoinCounterBackup, EdoFieldLeavesTheLuckyLotItemsToTheirOwnRecord) {
    auto counter = owned<EdoCoinCounter>(nullptr);
    landCoins(*counter, EDO_OOBAN, 2);
    landCoins(*counter, EDO_LUCKY_LOT_ITEM, 3);
    counter->countupSpecial(EDO_MON1, false);
    EXPECT_TRUE(counter->backup());
    EXPECT_EQ(saved("game_edo_field_drop_total_value"), "200000000001");
    EXPECT_EQ(saved("game_field_drop_total_value"), "");

    EXPECT_TRUE(counter->backupLuckyLotItem(5000));
    EXPECT_EQ(saved("game_edo_special_item_total_value"), "5000");
    EXPECT_TRUE(counter->backupLuckyLotItem(9000000000000000001LL));
    EXPECT_EQ(saved("game_edo_special_item_total_value"), "9000000000000000000");
    EXPECT_EQ(BackupFileManager::restoreEdoSpecialItemTotalValue(), 9000000000000000000LL);
}
