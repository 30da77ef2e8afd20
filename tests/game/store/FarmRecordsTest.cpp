/*
 * Checks that FarmRecords files a farm's factory lines and field value under that farm's own keys.
 * What it writes is read back by another route, the raw store or BackupFileManager, so the test
 * proves that both work on the same records and not merely that FarmRecords agrees with itself.
 */
#include "game/store/FarmRecords.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/store/UserDefault.h"
#include "game/store/BackupFileManager.h"
#include "tests/support/FreshStore.h"

namespace {

using Farm = FarmType::FARM_TYPE;

class FarmRecordsTest : public ::testing::Test {
protected:
    // Reads the integer straight from the store, past FarmRecords, so a wrong key shows up.
    static int stored(const std::string& key) {
        return engine::UserDefault::getInstance()->getIntegerForKey(key.c_str());
    }

    FreshStore fresh_;
};

// Each farm's lines live under that farm's keys; a farm number outside 1 to 3 takes Edo's, as
// every per-farm record of the store does.
TEST_F(FarmRecordsTest, LinesGoToTheirFarmsKeys) {
    struct Case {
        Farm farm;
        const char* key;
    };
    const Case cases[] = {
        {FarmType::JAPAN, "itemlevel_type3_file"},
        {FarmType::ZIMBABWE, "itemlevel_zimbabwe_type3_file"},
        {FarmType::EDO, "itemlevel_edo_type3_file"},
        {Farm{7}, "itemlevel_edo_type3_file"},
    };
    // Raised before each save, so the four rows store 11, 12, 13 and 14. The last row shares Edo's
    // key and replaces 13 with 14.
    int lines = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(FarmRecords::backupLine(c.farm, 3, ++lines));
        EXPECT_EQ(stored(c.key), lines);
        EXPECT_EQ(FarmRecords::restoreLine(c.farm, 3), lines);
    }
    EXPECT_EQ(FarmRecords::restoreLine(FarmType::JAPAN, 3), 11);  // not overwritten by the others
    EXPECT_EQ(FarmRecords::restoreLine(FarmType::JAPAN, 4), 0);   // never saved: not owned
}

// Zimbabwe is never saved and must stay 0 between its two neighbours.
TEST_F(FarmRecordsTest, TheFieldValueIsKeptPerFarm) {
    ASSERT_TRUE(FarmRecords::backupFieldValue(FarmType::JAPAN, 123456789012LL));
    ASSERT_TRUE(FarmRecords::backupFieldValue(FarmType::EDO, 5));
    EXPECT_EQ(BackupFileManager::restoreGameFieldDropTotalValue(FarmType::JAPAN), 123456789012LL);
    EXPECT_EQ(BackupFileManager::restoreGameFieldDropTotalValue(FarmType::ZIMBABWE), 0);
    EXPECT_EQ(BackupFileManager::restoreGameFieldDropTotalValue(FarmType::EDO), 5);
}

}  // namespace
