/*
 * Links the Edo table to BackupFileManager: lines are read and saved by factory type, totals are
 * passed on as given, and each save returns the store's own result.
 */
#include "game/economy/EdoTable.h"

#include "game/core/FarmCore.h"
#include "game/store/BackupFileManager.h"

int EdoTable::restoreLine(int factoryType) {
    return BackupFileManager::restoreItemLevelForEdo(factoryType);
}

bool EdoTable::backupLine(int factoryType, int line) {
    return BackupFileManager::backupItemLevelForEdo(factoryType, line);
}

bool EdoTable::backupFieldValue(long long total) {
    return BackupFileManager::backupGameFieldDropTotalValue(total, FarmCore::EDO);
}

bool EdoTable::backupLuckyLotItemValue(long long total) {
    return BackupFileManager::backupEdoSpecialItemTotalValue(total);
}
