#pragma once

#include <cstdint>
#include <optional>

#include "game/store/EndUptime.h"
#include "game/util/FarmType.h"

// Names every saved record and reads or writes it through MGRecordIO. Every backup answers
// whether the record was committed.
//
// Farm variants: 1 uses the Japan key, 2 the Zimbabwe key, any other value the Edo key.
// The per-factory operations take the factory enumerations (FACTORY_TYPE, ZDOLLAR_FACTORY_TYPE,
// EDO_FACTORY_TYPE, defined in game/economy) as plain int: they convert implicitly, and the store
// does not have to depend on the economy.
class BackupFileManager {
public:
    using FARM_TYPE = FarmType::FARM_TYPE;

    [[nodiscard]] static bool backupGameScore(int64_t score, FARM_TYPE farm);
    static int64_t restoreGameScore(FARM_TYPE farm);
    [[nodiscard]] static bool backupGameTotalScore(int64_t total, FARM_TYPE farm);
    static int64_t restoreGameTotalScore(FARM_TYPE farm);
    [[nodiscard]] static bool backupGameFieldDropTotalValue(int64_t value, FARM_TYPE farm);
    static int64_t restoreGameFieldDropTotalValue(FARM_TYPE farm);

    [[nodiscard]] static bool backupEdoSpecialItemTotalValue(int64_t value);
    static int64_t restoreEdoSpecialItemTotalValue();
    [[nodiscard]] static bool backupEdoLevel(int level);
    static int restoreEdoLevel();

    // Game-clock seconds; 64-bit so they keep working after January 2038.
    [[nodiscard]] static bool backupGameEndTime(int64_t time, FARM_TYPE farm);
    static int64_t restoreGameEndTime(FARM_TYPE farm);
    // The uptime (and boot) of the end time's save; nothing when absent or damaged.
    [[nodiscard]] static bool backupGameEndUptime(const EndUptime& at, FARM_TYPE farm);
    static std::optional<EndUptime> restoreGameEndUptime(FARM_TYPE farm);
    [[nodiscard]] static bool backupPreviousTwitterBonusTime(int64_t time);
    static int64_t restorePreviousTwitterBonusTime();

    [[nodiscard]] static bool backupPreviousTotalScoreBoard(bool showedTotal, FARM_TYPE farm);
    static bool restorePreviousTotalScoreBoard(FARM_TYPE farm);  // record equals 1

    // True while the record is 0: the first visit is still to come.
    [[nodiscard]] static bool backupFirstVisitToZimbabwe(bool visited);
    static bool restoreFirstVisitToZimbabwe();
    [[nodiscard]] static bool backupFirstVisitToEdo(bool visited);
    static bool restoreFirstVisitToEdo();

    // True once the record is not 0: the board has been shown.
    [[nodiscard]] static bool backupShowedHelpZimbabwe(bool showed);
    static bool restoreShowedHelpZimbabwe();
    [[nodiscard]] static bool backupShowedHelpEdo(bool showed);
    static bool restoreShowedHelpEdo();

    // Lines bought per factory type (0 = not owned).
    [[nodiscard]] static bool backupItemLevel(int factoryType, int lines);
    static int restoreItemLevel(int factoryType);
    [[nodiscard]] static bool backupItemLevelForZimbabwe(int factoryType, int lines);
    static int restoreItemLevelForZimbabwe(int factoryType);
    [[nodiscard]] static bool backupItemLevelForEdo(int factoryType, int lines);
    static int restoreItemLevelForEdo(int factoryType);

    // 0 or 1 opens Japan, 2 Zimbabwe, anything else (a corrupt record too) Edo.
    [[nodiscard]] static bool backupLastVisitFarm(FARM_TYPE farm);
    static FARM_TYPE restoreLastVisitFarm();
};
