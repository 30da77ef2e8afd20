#include "game/economy/EdoTable.h"

#include "game/core/FarmCore.h"
#include "game/store/BackupFileManager.h"

int EdoTable::restoreLine(int factoryType) {
    return BackupFileManager::restoreItemLevelForEdo(factoryType);
}

void EdoTable::backupLine(int factoryType, int line) {
    BackupFileManager::backupItemLevelForEdo(factoryType, line);
}

void EdoTable::backupFieldValue(long long total) {
    BackupFileManager::backupGameFieldDropTotalValue(total, FarmCore::EDO);
}

void EdoTable::backupLuckyLotItemValue(long long total) {
    BackupFileManager::backupEdoSpecialItemTotalValue(total);
}
