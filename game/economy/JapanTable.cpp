#include "game/economy/JapanTable.h"

#include "game/core/FarmCore.h"
#include "game/store/BackupFileManager.h"

int JapanTable::restoreLine(int factoryType) {
    return BackupFileManager::restoreItemLevel(factoryType);
}

void JapanTable::backupLine(int factoryType, int line) {
    BackupFileManager::backupItemLevel(factoryType, line);
}

void JapanTable::backupFieldValue(long long total) {
    BackupFileManager::backupGameFieldDropTotalValue(total, FarmCore::JAPAN);
}
