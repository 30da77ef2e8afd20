/*
 * Links the Japan table to the backup files: lines are stored as item levels, and both writes hand
 * the store's result back as a bool.
 */
#include "game/economy/JapanTable.h"

#include "game/core/FarmCore.h"
#include "game/store/BackupFileManager.h"

int JapanTable::restoreLine(int factoryType) {
    return BackupFileManager::restoreItemLevel(factoryType);
}

bool JapanTable::backupLine(int factoryType, int line) {
    return BackupFileManager::backupItemLevel(factoryType, line);
}

bool JapanTable::backupFieldValue(long long total) {
    return BackupFileManager::backupGameFieldDropTotalValue(total, FarmCore::JAPAN);
}
