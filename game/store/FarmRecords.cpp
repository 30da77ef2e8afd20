#include "game/store/FarmRecords.h"

#include "game/store/BackupFileManager.h"

int FarmRecords::restoreLine(FARM_TYPE farm, int factoryType) {
    switch (farm) {
        case FarmType::JAPAN:
            return BackupFileManager::restoreItemLevel(factoryType);
        case FarmType::ZIMBABWE:
            return BackupFileManager::restoreItemLevelForZimbabwe(factoryType);
        default:
            return BackupFileManager::restoreItemLevelForEdo(factoryType);
    }
}

void FarmRecords::backupLine(FARM_TYPE farm, int factoryType, int lines) {
    switch (farm) {
        case FarmType::JAPAN:
            BackupFileManager::backupItemLevel(factoryType, lines);
            return;
        case FarmType::ZIMBABWE:
            BackupFileManager::backupItemLevelForZimbabwe(factoryType, lines);
            return;
        default:
            BackupFileManager::backupItemLevelForEdo(factoryType, lines);
            return;
    }
}

void FarmRecords::backupFieldValue(FARM_TYPE farm, int64_t total) {
    BackupFileManager::backupGameFieldDropTotalValue(total, farm);
}
