/*
 * Pins the store format of BackupFileManager: which key each value is saved under, whether as text
 * or as an integer, and what a reader makes of absent, odd or corrupt records. Writers are checked
 * by looking at the raw store, and readers by planting raw records that the writers could not
 * produce, so a mistake made alike in a writer and its reader still shows. Existing players' saves
 * depend on these keys and kinds, so a changed expectation here means old records would no longer
 * be found or understood.
 */
#include "game/store/BackupFileManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/store/UserDefault.h"
#include "tests/support/FreshStore.h"

namespace {

using Value = engine::UserDefault::Value;
using Farm = FarmType::FARM_TYPE;

// An out-of-range farm takes the Edo key. Brace-initialised: this compiles only while any farm
// number is a valid FARM_TYPE value.
constexpr Farm kOther{5};

// The store underneath BackupFileManager, for planting and inspecting records without going
// through the code under test. It is looked up at each call and not kept, so it follows whichever
// store is open at the time.
engine::UserDefault& store() {
    return *engine::UserDefault::getInstance();
}

// Holds the store for the length of one test, so records left by one test are not seen by the
// next.
class BackupFileManagerTest : public ::testing::Test {
protected:
    FreshStore fresh_;
};

// An absent record reads as 0 or false, except for the first-visit questions and the last visited
// farm checked at the end.
TEST_F(BackupFileManagerTest, AFreshStoreRestoresZeroFalseAndTheDocumentedExceptions) {
    for (Farm farm : {FarmType::JAPAN, FarmType::ZIMBABWE, FarmType::EDO}) {
        SCOPED_TRACE(farm);
        EXPECT_EQ(BackupFileManager::restoreGameScore(farm), 0);
        EXPECT_EQ(BackupFileManager::restoreGameTotalScore(farm), 0);
        EXPECT_EQ(BackupFileManager::restoreGameFieldDropTotalValue(farm), 0);
        EXPECT_EQ(BackupFileManager::restoreGameEndTime(farm), 0);
        EXPECT_FALSE(BackupFileManager::restorePreviousTotalScoreBoard(farm));
    }
    EXPECT_EQ(BackupFileManager::restoreEdoSpecialItemTotalValue(), 0);
    EXPECT_EQ(BackupFileManager::restoreEdoLevel(), 0);
    EXPECT_EQ(BackupFileManager::restorePreviousTwitterBonusTime(), 0);
    EXPECT_FALSE(BackupFileManager::restoreShowedHelpZimbabwe());
    EXPECT_FALSE(BackupFileManager::restoreShowedHelpEdo());
    EXPECT_EQ(BackupFileManager::restoreItemLevel(1), 0);
    EXPECT_EQ(BackupFileManager::restoreItemLevelForZimbabwe(1), 0);
    EXPECT_EQ(BackupFileManager::restoreItemLevelForEdo(1), 0);

    // These are true because they ask whether the first visit is still to come, and with no record
    // it is.
    EXPECT_TRUE(BackupFileManager::restoreFirstVisitToZimbabwe());
    EXPECT_TRUE(BackupFileManager::restoreFirstVisitToEdo());
    // The fallback has to be a real farm. An integer record of 0 gives JAPAN as well, so absent
    // and zero agree.
    EXPECT_EQ(BackupFileManager::restoreLastVisitFarm(), FarmType::JAPAN);
    EXPECT_TRUE(store().allRecords().empty());  // restoring writes nothing
}

// One row of the key table. The backup is held as a callable so that it runs inside the loop,
// after the store has been emptied, and not while the table is being built. The kind of the stored
// value matters as much as its number: text "5" and integer 5 are different records.
struct KeyCase {
    const char* what;
    std::function<bool()> backup;
    const char* key;
    Value stored;
};

// Amounts and times are kept as decimal text, while levels, flags and the last farm are kept as
// integers. The out-of-range farm has a row for the score and one for the score board, and both
// must land on the Edo key.
TEST_F(BackupFileManagerTest, EachBackupWritesExactlyItsKeyInItsKind) {
    using B = BackupFileManager;
    // Numbers differ between the farms of one group, such as 11, 12 and 13 for the totals, so a
    // value filed under another farm's key can't pass by chance. The Edo score of
    // 9'000'000'000'000'000'000 is far beyond 32 bits and must come out digit for digit.
    const KeyCase cases[] = {
        {"score japan", [] { return B::backupGameScore(-5, FarmType::JAPAN); }, "gamescore_file",
         std::string("-5")},
        {"score zimbabwe", [] { return B::backupGameScore(7, FarmType::ZIMBABWE); },
         "gamescore_zimbabwe_file", std::string("7")},
        {"score edo", [] { return B::backupGameScore(9'000'000'000'000'000'000, FarmType::EDO); },
         "gamescore_edo_file", std::string("9000000000000000000")},
        {"score other", [] { return B::backupGameScore(1, kOther); }, "gamescore_edo_file",
         std::string("1")},
        {"total japan", [] { return B::backupGameTotalScore(11, FarmType::JAPAN); },
         "gametotalscore_file", std::string("11")},
        {"total zimbabwe", [] { return B::backupGameTotalScore(12, FarmType::ZIMBABWE); },
         "gametotalscore_zimbabwe_file", std::string("12")},
        {"total edo", [] { return B::backupGameTotalScore(13, FarmType::EDO); },
         "gametotalscore_edo_file", std::string("13")},
        {"field japan", [] { return B::backupGameFieldDropTotalValue(21, FarmType::JAPAN); },
         "game_field_drop_total_value", std::string("21")},
        {"field zimbabwe", [] { return B::backupGameFieldDropTotalValue(22, FarmType::ZIMBABWE); },
         "game_zimbabwe_field_drop_total_value", std::string("22")},
        {"field edo", [] { return B::backupGameFieldDropTotalValue(23, FarmType::EDO); },
         "game_edo_field_drop_total_value", std::string("23")},
        {"special item", [] { return B::backupEdoSpecialItemTotalValue(31); },
         "game_edo_special_item_total_value", std::string("31")},
        {"edo level", [] { return B::backupEdoLevel(4); }, "game_edo_level", int64_t{4}},
        {"end japan", [] { return B::backupGameEndTime(1'000'000, FarmType::JAPAN); },
         "end_timestamp_file", std::string("1000000")},
        {"end zimbabwe", [] { return B::backupGameEndTime(4'102'444'800, FarmType::ZIMBABWE); },
         "end_timestamp_zimbabwe_file", std::string("4102444800")},
        {"end edo", [] { return B::backupGameEndTime(3, FarmType::EDO); }, "end_timestamp_edo_file",
         std::string("3")},
        {"twitter", [] { return B::backupPreviousTwitterBonusTime(99); },
         "previous_twitter_bonus_time_file", std::string("99")},
        {"board japan", [] { return B::backupPreviousTotalScoreBoard(true, FarmType::JAPAN); },
         "previous_total_score_board", int64_t{1}},
        {"board zimbabwe",
         [] { return B::backupPreviousTotalScoreBoard(true, FarmType::ZIMBABWE); },
         "previous_zimbabwe_total_score_board", int64_t{1}},
        {"board edo", [] { return B::backupPreviousTotalScoreBoard(false, FarmType::EDO); },
         "previous_edo_total_score_board", int64_t{0}},
        {"board other", [] { return B::backupPreviousTotalScoreBoard(true, kOther); },
         "previous_edo_total_score_board", int64_t{1}},
        {"visit zimbabwe", [] { return B::backupFirstVisitToZimbabwe(true); },
         "first_visit_to_zimbabwe", int64_t{1}},
        {"visit edo", [] { return B::backupFirstVisitToEdo(true); }, "first_visit_to_edo",
         int64_t{1}},
        {"help zimbabwe", [] { return B::backupShowedHelpZimbabwe(true); }, "showed_help_zimbabwe",
         int64_t{1}},
        {"help edo", [] { return B::backupShowedHelpEdo(false); }, "showed_help_edo", int64_t{0}},
        {"item japan", [] { return B::backupItemLevel(3, 5); }, "itemlevel_type3_file", int64_t{5}},
        {"item zimbabwe", [] { return B::backupItemLevelForZimbabwe(12, 2); },
         "itemlevel_zimbabwe_type12_file", int64_t{2}},
        {"item edo", [] { return B::backupItemLevelForEdo(0, 9); }, "itemlevel_edo_type0_file",
         int64_t{9}},
        {"last visit", [] { return B::backupLastVisitFarm(FarmType::ZIMBABWE); },
         "last_visit_farm_type", int64_t{2}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the store before each row, since the comparison below covers the whole store and
        // leftovers from the row before would fail it.
        for (const auto& [key, value] : store().allRecords())
            EXPECT_TRUE(store().deleteValueForKey(key.c_str()));
        EXPECT_TRUE(c.backup());
        // Comparing complete maps, and not just looking up the key, also catches a backup that
        // writes a second record on the side. For the row "item japan" the store must hold
        // itemlevel_type3_file with integer 5 and nothing else.
        std::map<std::string, Value> expected{{c.key, c.stored}};
        EXPECT_EQ(store().allRecords(), expected);
    }
}

// Zimbabwe's score is left unsaved on purpose: it must read 0 although both its neighbours have
// one, which shows that no farm falls back on another's record.
TEST_F(BackupFileManagerTest, RestoresReadBackWhatWasSavedPerFarm) {
    EXPECT_TRUE(BackupFileManager::backupGameScore(-5, FarmType::JAPAN));
    EXPECT_TRUE(BackupFileManager::backupGameScore(9'000'000'000'000'000'000, FarmType::EDO));
    EXPECT_TRUE(BackupFileManager::backupGameEndTime(4'102'444'800, FarmType::ZIMBABWE));
    EXPECT_TRUE(BackupFileManager::backupItemLevelForEdo(2, 7));

    EXPECT_EQ(BackupFileManager::restoreGameScore(FarmType::JAPAN), -5);
    EXPECT_EQ(BackupFileManager::restoreGameScore(FarmType::ZIMBABWE), 0);
    EXPECT_EQ(BackupFileManager::restoreGameScore(FarmType::EDO), 9'000'000'000'000'000'000);
    // Farm 5 has no record of its own and shares Edo's, for reading just as for writing.
    EXPECT_EQ(BackupFileManager::restoreGameScore(kOther), 9'000'000'000'000'000'000);
    // This time lies past the signed 32-bit limit of 2147483647, so it would come back wrong if
    // any step on the way narrowed it.
    EXPECT_EQ(BackupFileManager::restoreGameEndTime(FarmType::ZIMBABWE), 4'102'444'800);
    EXPECT_EQ(BackupFileManager::restoreItemLevelForEdo(2), 7);
    // Type 2 was saved for Edo only. The same type number in Japan is a separate record and still
    // reads 0.
    EXPECT_EQ(BackupFileManager::restoreItemLevel(2), 0);
}

// Both kinds of flag store 1 for true, but the first-visit reader turns the answer round: a record
// of 1 means the visit is over, so it returns false. Passing true to backupFirstVisitToZimbabwe
// therefore makes restoreFirstVisitToZimbabwe return false. Callers rely on this, so the two must
// not be made alike.
TEST_F(BackupFileManagerTest, FirstVisitAndShowedHelpAnswerInOppositeSenses) {
    EXPECT_TRUE(BackupFileManager::backupFirstVisitToZimbabwe(true));
    EXPECT_TRUE(BackupFileManager::backupShowedHelpZimbabwe(true));
    EXPECT_FALSE(BackupFileManager::restoreFirstVisitToZimbabwe());  // no longer to come
    EXPECT_TRUE(BackupFileManager::restoreShowedHelpZimbabwe());     // has been shown
    EXPECT_TRUE(BackupFileManager::restoreFirstVisitToEdo());
    EXPECT_FALSE(BackupFileManager::restoreShowedHelpEdo());

    // Any non-zero record: the visit has happened and the help has been shown.
    EXPECT_TRUE(store().setIntegerForKey("first_visit_to_edo", -3));
    // Neither -3 nor 42 can come from the backup methods, which take a bool, so both are planted
    // directly.
    EXPECT_TRUE(store().setIntegerForKey("showed_help_edo", 42));
    EXPECT_FALSE(BackupFileManager::restoreFirstVisitToEdo());
    EXPECT_TRUE(BackupFileManager::restoreShowedHelpEdo());
}

// This flag is stricter than the visit and help flags: 2 and -1 count as false here, where those
// take any non-zero record as set. The records are planted through the store because the writer
// can only produce 0 or 1.
TEST_F(BackupFileManagerTest, TheScoreBoardChoiceIsTrueOnlyForARecordOfOne) {
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (auto [record, expected] : cases) {
        EXPECT_TRUE(store().setIntegerForKey("previous_zimbabwe_total_score_board", record));
        EXPECT_EQ(BackupFileManager::restorePreviousTotalScoreBoard(FarmType::ZIMBABWE), expected)
            << record;
    }
}

// Only 2 means Zimbabwe, 0 and 1 both mean Japan, and whatever is left, negative numbers and both
// int limits included, means Edo. The reader thus never hands out a farm number that the rest of
// the game has no case for.
TEST_F(BackupFileManagerTest, TheLastVisitedFarmMapsEveryStoredValueToAFarm) {
    const std::pair<int, Farm> cases[] = {
        {0, FarmType::JAPAN},     {1, FarmType::JAPAN},     {2, FarmType::ZIMBABWE},
        {3, FarmType::EDO},       {7, FarmType::EDO},       {-1, FarmType::EDO},
        {INT_MIN, FarmType::EDO}, {INT_MAX, FarmType::EDO},
    };
    for (auto [record, farm] : cases) {
        EXPECT_TRUE(store().setIntegerForKey("last_visit_farm_type", record));
        EXPECT_EQ(BackupFileManager::restoreLastVisitFarm(), farm) << record;
    }
}

// Text in a numeric record is read up to the first character that doesn't fit. "0x10 o'clock"
// gives 16 because the 0x prefix selects base 16 and reading stops at the space, while "not a
// number" gives 0. The long negative total is too big for 64 bits and is clamped to INT64_MIN.
TEST_F(BackupFileManagerTest, CorruptRecordsReadAsTheRulesSayAndNeverCrash) {
    EXPECT_TRUE(store().setStringForKey("gamescore_file", "not a number"));
    EXPECT_TRUE(store().setStringForKey("gametotalscore_file", "-99999999999999999999999"));
    EXPECT_TRUE(store().setStringForKey("end_timestamp_file", "0x10 o'clock"));
    // Text sits here where an integer belongs. It must still give a farm, and gives JAPAN, the
    // same one as a record of 0.
    EXPECT_TRUE(store().setStringForKey("last_visit_farm_type", "garbage"));
    EXPECT_TRUE(store().setStringForKey("itemlevel_type1_file", ""));
    EXPECT_TRUE(store().setIntegerForKey("game_edo_level", INT_MIN));

    EXPECT_EQ(BackupFileManager::restoreGameScore(FarmType::JAPAN), 0);
    EXPECT_EQ(BackupFileManager::restoreGameTotalScore(FarmType::JAPAN), INT64_MIN);
    EXPECT_EQ(BackupFileManager::restoreGameEndTime(FarmType::JAPAN), 16);
    EXPECT_EQ(BackupFileManager::restoreLastVisitFarm(), FarmType::JAPAN);
    EXPECT_EQ(BackupFileManager::restoreItemLevel(1), 0);
    // Readers don't force a level into its playable range; an extreme integer comes back as it was
    // stored.
    EXPECT_EQ(BackupFileManager::restoreEdoLevel(), INT_MIN);
}

}  // namespace
