/*
 * Forwards factory lines and the field total to BackupFileManager without keeping state, and hands
 * the store's bool back so the caller can react to it.
 */
#include "game/economy/ZimbabweTable.h"

#include "game/core/FarmCore.h"
#include "game/store/BackupFileManager.h"

int ZimbabweTable::restoreLine(int factoryType) {
    return BackupFileManager::restoreItemLevelForZimbabwe(factoryType);
}

bool ZimbabweTable::backupLine(int factoryType, int line) {
    return BackupFileManager::backupItemLevelForZimbabwe(factoryType, line);
}

bool ZimbabweTable::backupFieldValue(long long total) {
    return BackupFileManager::backupGameFieldDropTotalValue(total, FarmCore::ZIMBABWE);
}
