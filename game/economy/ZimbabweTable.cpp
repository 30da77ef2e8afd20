#include "game/economy/ZimbabweTable.h"

#include "game/core/FarmCore.h"
#include "game/store/BackupFileManager.h"

int ZimbabweTable::restoreLine(int factoryType) {
    return BackupFileManager::restoreItemLevelForZimbabwe(factoryType);
}

void ZimbabweTable::backupLine(int factoryType, int line) {
    BackupFileManager::backupItemLevelForZimbabwe(factoryType, line);
}

void ZimbabweTable::backupFieldValue(long long total) {
    BackupFileManager::backupGameFieldDropTotalValue(total, FarmCore::ZIMBABWE);
}
