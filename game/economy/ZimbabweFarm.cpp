/*
 * Passes Zimbabwe's factory lines and field total straight to BackupFileManager; it keeps no
 * state, and its backup calls report nothing back to the caller.
 */
#include "game/economy/ZimbabweFarm.h"

#include "game/core/FarmCore.h"
#include "game/store/BackupFileManager.h"

int ZimbabweFarm::restoreLine(int factoryType) {
    return BackupFileManager::restoreItemLevelForZimbabwe(factoryType);
}

void ZimbabweFarm::backupLine(int factoryType, int line) {
    BackupFileManager::backupItemLevelForZimbabwe(factoryType, line);
}

void ZimbabweFarm::backupFieldValue(long long total) {
    BackupFileManager::backupGameFieldDropTotalValue(total, FarmCore::ZIMBABWE);
}
