/*
 * Saves and restores the game's progress as separate records, each found by a text key. A backup
 * method and its restore partner build the same key and use the matching MGRecordIO calls for the
 * value's type. Values kept per farm choose among three keys, while factory levels put the
 * factory's number into the key. No state is held here, so each call goes straight to MGRecordIO,
 * and a backup's bool is the result of that write.
 */
#include "game/store/BackupFileManager.h"

#include <string>

#include "game/store/MGRecordIO.h"

namespace {

// The Japan key for 1, the Zimbabwe key for 2, the Edo key for anything else.
const char* byFarm(BackupFileManager::FARM_TYPE farm, const char* japan, const char* zimbabwe,
                   const char* edo) {
    return FarmType::pick(farm, japan, zimbabwe, edo);
}

// The prefix carries the farm and the number the factory: "itemlevel_type" with 3 gives
// "itemlevel_type3_file". The number is not checked against a farm's range.
std::string factoryKey(const char* prefix, int factoryType) {
    return prefix + std::to_string(factoryType) + "_file";
}

const char* scoreKey(BackupFileManager::FARM_TYPE farm) {
    return byFarm(farm, "gamescore_file", "gamescore_zimbabwe_file", "gamescore_edo_file");
}
const char* totalScoreKey(BackupFileManager::FARM_TYPE farm) {
    return byFarm(farm, "gametotalscore_file", "gametotalscore_zimbabwe_file",
                  "gametotalscore_edo_file");
}
// The farm's name stands in the middle here and there is no "_file" ending, so these keys cannot
// be derived from the score keys. Changing a spelling would cut the game off from values already
// saved under it.
const char* fieldDropKey(BackupFileManager::FARM_TYPE farm) {
    return byFarm(farm, "game_field_drop_total_value", "game_zimbabwe_field_drop_total_value",
                  "game_edo_field_drop_total_value");
}
const char* endTimeKey(BackupFileManager::FARM_TYPE farm) {
    return byFarm(farm, "end_timestamp_file", "end_timestamp_zimbabwe_file",
                  "end_timestamp_edo_file");
}
const char* endUptimeKey(BackupFileManager::FARM_TYPE farm) {
    return byFarm(farm, "end_uptime_file", "end_uptime_zimbabwe_file", "end_uptime_edo_file");
}
const char* scoreBoardKey(BackupFileManager::FARM_TYPE farm) {
    return byFarm(farm, "previous_total_score_board", "previous_zimbabwe_total_score_board",
                  "previous_edo_total_score_board");
}

// These values exist once for the whole game or for a single farm, so their methods take no farm.
constexpr const char* kEdoSpecialItemKey = "game_edo_special_item_total_value";
constexpr const char* kEdoLevelKey = "game_edo_level";
constexpr const char* kTwitterBonusKey = "previous_twitter_bonus_time_file";
constexpr const char* kFirstVisitZimbabweKey = "first_visit_to_zimbabwe";
constexpr const char* kFirstVisitEdoKey = "first_visit_to_edo";
constexpr const char* kShowedHelpZimbabweKey = "showed_help_zimbabwe";
constexpr const char* kShowedHelpEdoKey = "showed_help_edo";
constexpr const char* kLastVisitFarmKey = "last_visit_farm_type";

}  // namespace

bool BackupFileManager::backupGameScore(int64_t score, FARM_TYPE farm) {
    return MGRecordIO::writeLongLong(scoreKey(farm), score);
}
// Must stay on the LongLong calls like its backup, since scores are 64-bit values.
int64_t BackupFileManager::restoreGameScore(FARM_TYPE farm) {
    return MGRecordIO::maxRecordLongLong(scoreKey(farm));
}

bool BackupFileManager::backupGameTotalScore(int64_t total, FARM_TYPE farm) {
    return MGRecordIO::writeLongLong(totalScoreKey(farm), total);
}
int64_t BackupFileManager::restoreGameTotalScore(FARM_TYPE farm) {
    return MGRecordIO::maxRecordLongLong(totalScoreKey(farm));
}

bool BackupFileManager::backupGameFieldDropTotalValue(int64_t value, FARM_TYPE farm) {
    return MGRecordIO::writeLongLong(fieldDropKey(farm), value);
}
int64_t BackupFileManager::restoreGameFieldDropTotalValue(FARM_TYPE farm) {
    return MGRecordIO::maxRecordLongLong(fieldDropKey(farm));
}

bool BackupFileManager::backupEdoSpecialItemTotalValue(int64_t value) {
    return MGRecordIO::writeLongLong(kEdoSpecialItemKey, value);
}
int64_t BackupFileManager::restoreEdoSpecialItemTotalValue() {
    return MGRecordIO::maxRecordLongLong(kEdoSpecialItemKey);
}

bool BackupFileManager::backupEdoLevel(int level) {
    return MGRecordIO::write(kEdoLevelKey, level);
}
int BackupFileManager::restoreEdoLevel() {
    return MGRecordIO::maxRecord(kEdoLevelKey);
}

// Times use the Long calls on both sides, unlike the scores; change the write and the read
// together.
bool BackupFileManager::backupGameEndTime(int64_t time, FARM_TYPE farm) {
    return MGRecordIO::writeLong(endTimeKey(farm), time);
}
int64_t BackupFileManager::restoreGameEndTime(FARM_TYPE farm) {
    return MGRecordIO::maxRecordLong(endTimeKey(farm));
}

// The uptime is stored as text, so EndUptime's format and parse have to agree on its form.
bool BackupFileManager::backupGameEndUptime(const EndUptime& at, FARM_TYPE farm) {
    return MGRecordIO::writeString(endUptimeKey(farm), at.format());
}
// The result is optional: a caller must be ready for a record that yields no uptime.
std::optional<EndUptime> BackupFileManager::restoreGameEndUptime(FARM_TYPE farm) {
    return EndUptime::parse(MGRecordIO::maxRecordString(endUptimeKey(farm)));
}

bool BackupFileManager::backupPreviousTwitterBonusTime(int64_t time) {
    return MGRecordIO::writeLong(kTwitterBonusKey, time);
}
int64_t BackupFileManager::restorePreviousTwitterBonusTime() {
    return MGRecordIO::maxRecordLong(kTwitterBonusKey);
}

bool BackupFileManager::backupPreviousTotalScoreBoard(bool showedTotal, FARM_TYPE farm) {
    return MGRecordIO::write(scoreBoardKey(farm), showedTotal ? 1 : 0);
}
// Only a stored 1 counts as true; any other number reads as false.
bool BackupFileManager::restorePreviousTotalScoreBoard(FARM_TYPE farm) {
    return MGRecordIO::maxRecord(scoreBoardKey(farm)) == 1;
}

bool BackupFileManager::backupFirstVisitToZimbabwe(bool visited) {
    return MGRecordIO::write(kFirstVisitZimbabweKey, visited ? 1 : 0);
}
// The answer is turned round from what was saved: the record tells whether the farm was visited,
// the result whether this is still the first visit. After a backup of true the record is 1 and
// this returns false; a record of 0 returns true.
bool BackupFileManager::restoreFirstVisitToZimbabwe() {
    return MGRecordIO::maxRecord(kFirstVisitZimbabweKey) == 0;
}
bool BackupFileManager::backupFirstVisitToEdo(bool visited) {
    return MGRecordIO::write(kFirstVisitEdoKey, visited ? 1 : 0);
}
// Reversed in the same way as the Zimbabwe flag, so true means Edo has not been visited yet.
bool BackupFileManager::restoreFirstVisitToEdo() {
    return MGRecordIO::maxRecord(kFirstVisitEdoKey) == 0;
}

bool BackupFileManager::backupShowedHelpZimbabwe(bool showed) {
    return MGRecordIO::write(kShowedHelpZimbabweKey, showed ? 1 : 0);
}
// Not reversed, unlike the first-visit flags: a backup of true comes back as true.
bool BackupFileManager::restoreShowedHelpZimbabwe() {
    return MGRecordIO::maxRecord(kShowedHelpZimbabweKey) != 0;
}
bool BackupFileManager::backupShowedHelpEdo(bool showed) {
    return MGRecordIO::write(kShowedHelpEdoKey, showed ? 1 : 0);
}
bool BackupFileManager::restoreShowedHelpEdo() {
    return MGRecordIO::maxRecord(kShowedHelpEdoKey) != 0;
}

// Each farm has its own prefix because factory numbers may repeat between farms: type 0 is
// "itemlevel_type0_file" here and "itemlevel_edo_type0_file" for Edo.
bool BackupFileManager::backupItemLevel(int factoryType, int lines) {
    return MGRecordIO::write(factoryKey("itemlevel_type", factoryType), lines);
}
int BackupFileManager::restoreItemLevel(int factoryType) {
    return MGRecordIO::maxRecord(factoryKey("itemlevel_type", factoryType));
}
bool BackupFileManager::backupItemLevelForZimbabwe(int factoryType, int lines) {
    return MGRecordIO::write(factoryKey("itemlevel_zimbabwe_type", factoryType), lines);
}
int BackupFileManager::restoreItemLevelForZimbabwe(int factoryType) {
    return MGRecordIO::maxRecord(factoryKey("itemlevel_zimbabwe_type", factoryType));
}
bool BackupFileManager::backupItemLevelForEdo(int factoryType, int lines) {
    return MGRecordIO::write(factoryKey("itemlevel_edo_type", factoryType), lines);
}
int BackupFileManager::restoreItemLevelForEdo(int factoryType) {
    return MGRecordIO::maxRecord(factoryKey("itemlevel_edo_type", factoryType));
}

// The enum's number itself is saved, so renumbering the farms would change what existing records
// mean.
bool BackupFileManager::backupLastVisitFarm(FARM_TYPE farm) {
    return MGRecordIO::write(kLastVisitFarmKey, static_cast<int>(farm));
}
// A record of 0 is read as Japan, the same as 1. Numbers other than 0, 1 and 2 lead to Edo, so a
// new farm would need its own case here.
BackupFileManager::FARM_TYPE BackupFileManager::restoreLastVisitFarm() {
    switch (MGRecordIO::maxRecord(kLastVisitFarmKey)) {
        case 0:
        case 1:
            return FarmType::JAPAN;
        case 2:
            return FarmType::ZIMBABWE;
        default:
            return FarmType::EDO;
    }
}
