/*
 * Forwards the Edo farm's factory lines and money totals to BackupFileManager, with the field
 * total filed under FarmCore::EDO; the saving calls return nothing, so callers get no outcome.
 */
#include "game/economy/EdoFarm.h"

#include "game/core/FarmCore.h"
#include "game/store/BackupFileManager.h"

int EdoFarm::restoreLine(int factoryType) {
    return BackupFileManager::restoreItemLevelForEdo(factoryType);
}

void EdoFarm::backupLine(int factoryType, int line) {
    BackupFileManager::backupItemLevelForEdo(factoryType, line);
}

void EdoFarm::backupFieldValue(long long total) {
    BackupFileManager::backupGameFieldDropTotalValue(total, FarmCore::EDO);
}

void EdoFarm::backupLuckyLotItemValue(long long total) {
    BackupFileManager::backupEdoSpecialItemTotalValue(total);
}
