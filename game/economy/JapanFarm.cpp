/*
 * Saves and restores the Japan farm's factory lines as item levels in the backup files, and saves
 * its field total under FarmCore::JAPAN.
 */
#include "game/economy/JapanFarm.h"

#include "game/core/FarmCore.h"
#include "game/store/BackupFileManager.h"

int JapanFarm::restoreLine(int factoryType) {
    return BackupFileManager::restoreItemLevel(factoryType);
}

void JapanFarm::backupLine(int factoryType, int line) {
    BackupFileManager::backupItemLevel(factoryType, line);
}

void JapanFarm::backupFieldValue(long long total) {
    BackupFileManager::backupGameFieldDropTotalValue(total, FarmCore::JAPAN);
}
