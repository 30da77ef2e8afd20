/*
 * Takes a complete save through export and import and checks that it arrives unchanged, then
 * damages the exported file and checks that the import is refused with the record named. Three
 * files are involved: the fixture's own store holding the played farm, the exported copy, and a
 * second store that receives the import. UserDefault is one shared instance, so each openAt
 * decides which file the game's readers and writers act on, and the tests open and close it around
 * the transfers.
 */
#include "game/store/SaveTransfer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/store/UserDefault.h"
#include "game/store/BackupFileManager.h"
#include "game/store/MGRecordIO.h"
#include "game/store/RecordSchema.h"
#include "tests/support/FreshStore.h"

namespace fs = std::filesystem;
using engine::UserDefault;

namespace {

// A farm well under way, saved by the game's own writers: one of every kind of record.
void playedFarm() {
    for (auto farm : {FarmType::JAPAN, FarmType::ZIMBABWE, FarmType::EDO}) {
        // Multiplying by the farm number, 1 to 3, gives each farm its own amounts: 123456789 for
        // Japan and 246913578 for Zimbabwe. Records swapped between farms would then break the
        // comparison.
        ASSERT_TRUE(BackupFileManager::backupGameScore(123456789LL * farm, farm));
        ASSERT_TRUE(BackupFileManager::backupGameTotalScore(987654321LL * farm, farm));
        ASSERT_TRUE(BackupFileManager::backupGameFieldDropTotalValue(4321LL * farm, farm));
        ASSERT_TRUE(BackupFileManager::backupGameEndTime(1500000000LL + farm, farm));
        // Only Zimbabwe, farm 2, stores true, so both values of the flag travel through the
        // export.
        ASSERT_TRUE(BackupFileManager::backupPreviousTotalScoreBoard(farm == 2, farm));
    }
    // Replaces the Edo score from the loop with one near the top of the 64-bit range, to show that
    // large amounts survive.
    ASSERT_TRUE(BackupFileManager::backupGameScore(9000000000000000000LL, FarmType::EDO));
    ASSERT_TRUE(BackupFileManager::backupEdoSpecialItemTotalValue(777));
    ASSERT_TRUE(BackupFileManager::backupEdoLevel(4));
    ASSERT_TRUE(BackupFileManager::backupPreviousTwitterBonusTime(1500000100));
    ASSERT_TRUE(BackupFileManager::backupFirstVisitToZimbabwe(true));
    ASSERT_TRUE(BackupFileManager::backupShowedHelpEdo(true));
    ASSERT_TRUE(BackupFileManager::backupItemLevel(0, 12));
    ASSERT_TRUE(BackupFileManager::backupItemLevelForZimbabwe(26, 1));
    ASSERT_TRUE(BackupFileManager::backupItemLevelForEdo(17, 1));
    ASSERT_TRUE(BackupFileManager::backupLastVisitFarm(FarmType::EDO));
    ASSERT_TRUE(MGRecordIO::write("file_boot_count", 9));
    ASSERT_TRUE(MGRecordIO::write("file_complete_tutorial", 1));
    ASSERT_TRUE(MGRecordIO::writeString("luckylot_lastvalue", "25000"));
}

class SaveTransferTest : public ::testing::Test {
protected:
    // The order matters: the farm is played and its records noted while the fixture's store is the
    // open one, and only then does openAt switch the shared instance to the second store. No
    // shared store is left open when the test body starts.
    void SetUp() override {
        playedFarm();
        played_ = UserDefault::getInstance()->allRecords();
        exported_ = (fs::path(fresh_.directory()) / "farm.plumvale").string();
        ASSERT_TRUE(SaveTransfer::exportSave(fresh_.filePath(), exported_).ok);
        otherStore_ = (fs::path(fresh_.directory()) / "other" / "UserDefault.sqlite").string();
        fs::create_directories(fs::path(otherStore_).parent_path());
        UserDefault::openAt(otherStore_);
        // A marker in the receiving store. A good import must replace it, and a refused one must
        // leave it as it was.
        ASSERT_TRUE(MGRecordIO::writeLongLong("gamescore_file", 5));
        UserDefault::destroyInstance();
    }

    // Rewrites one record of the exported file as it stands in SQL.
    void spoil(const char* statement) {
        // Goes through SQL because the game's own writers always use the right kind for a key and
        // couldn't put, say, an integer into gamescore_file.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(exported_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // Opens the second store just long enough to read the marker, then closes it so that it isn't
    // held open during the next import. If the record has vanished, at() throws and the test
    // fails.
    UserDefault::Value otherScore() {
        auto records = UserDefault::openAt(otherStore_)->allRecords();
        UserDefault::destroyInstance();
        return records.at("gamescore_file");
    }

    FreshStore fresh_;
    std::map<std::string, UserDefault::Value> played_;
    std::string exported_;
    std::string otherStore_;
};

TEST_F(SaveTransferTest, AnExportedFarmImportsWithEveryRecordEqual) {
    // The farm makes 15 per-farm records and 12 single ones, 27 in all. The lower bound keeps the
    // comparison below from passing on a nearly empty save.
    ASSERT_GE(played_.size(), 25u);
    EXPECT_EQ(RecordSchema::checkAll(played_), "");
    const SaveTransfer::Result result = SaveTransfer::importSave(otherStore_, exported_);
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(UserDefault::openAt(otherStore_)->allRecords(), played_);
    // The game reads the imported farm back through its own readers.
    EXPECT_EQ(BackupFileManager::restoreGameScore(FarmType::EDO), 9000000000000000000LL);
    // Reads through the shared instance, which the openAt above left on the receiving store.
    EXPECT_EQ(BackupFileManager::restoreLastVisitFarm(), FarmType::EDO);
    UserDefault::destroyInstance();
}

// The three damaged rows cover a wrong kind, an integer above its limit, and text of the right
// kind with a value below zero.
TEST_F(SaveTransferTest, ARecordOfTheWrongKindOrOutOfRangeIsRefusedByName) {
    const struct {
        const char* statement;
        const char* reason;
    } cases[] = {
        {"SELECT 1", ""},  // unspoiled, it passes
        {"UPDATE records SET value = 77 WHERE key = 'gamescore_file'",
         "record \"gamescore_file\" is an integer where the game keeps a number as text"},
        {"UPDATE records SET value = 100000 WHERE key = 'itemlevel_type0_file'",
         "record \"itemlevel_type0_file\" is 100000, outside 0 to"},
        {"UPDATE records SET value = '-3' WHERE key = 'end_timestamp_file'",
         "record \"end_timestamp_file\" is -3, outside 0 to"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        // Exports afresh for each row, so the damage done by the previous row is gone and only one
        // record is wrong at a time.
        ASSERT_TRUE(SaveTransfer::exportSave(fresh_.filePath(), exported_).ok);
        spoil(c.statement);
        const SaveTransfer::Result verified = SaveTransfer::verifySave(exported_);
        if (*c.reason == '\0') {
            EXPECT_TRUE(verified.ok) << verified.reason;
            // The sound save is verified but not imported, since importing it would overwrite the
            // marker that the later rows check.
            continue;
        }
        const SaveTransfer::Result result = SaveTransfer::importSave(otherStore_, exported_);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
        // The score is kept as text, hence "5" and not the integer. It being unchanged shows that
        // the refusal came before this record was replaced.
        EXPECT_EQ(otherScore(), UserDefault::Value(std::string("5")));
    }
    // FreshStore's own store is open again for its teardown.
    UserDefault::openAt(fresh_.filePath());
}

}  // namespace
