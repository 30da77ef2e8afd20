/*
 * Routes each per-farm record to BackupFileManager. Line counts have a separate function for each
 * farm, picked by a switch, while the field value just passes the farm number on. restoreLine()
 * and backupLine() must pick alike, or a count would be saved under one farm and read from
 * another.
 */
#include "game/store/FarmRecords.h"

#include "game/store/BackupFileManager.h"

int FarmRecords::restoreLine(FARM_TYPE farm, int factoryType) {
    switch (farm) {
        case FarmType::JAPAN:
            return BackupFileManager::restoreItemLevel(factoryType);
        case FarmType::ZIMBABWE:
            return BackupFileManager::restoreItemLevelForZimbabwe(factoryType);
        // Any int can be a FARM_TYPE, so a number such as 7 lands here and uses the Edo records.
        default:
            return BackupFileManager::restoreItemLevelForEdo(factoryType);
    }
}

bool FarmRecords::backupLine(FARM_TYPE farm, int factoryType, int lines) {
    switch (farm) {
        case FarmType::JAPAN:
            return BackupFileManager::backupItemLevel(factoryType, lines);
        case FarmType::ZIMBABWE:
            return BackupFileManager::backupItemLevelForZimbabwe(factoryType, lines);
        default:
            return BackupFileManager::backupItemLevelForEdo(factoryType, lines);
    }
}

bool FarmRecords::backupFieldValue(FARM_TYPE farm, int64_t total) {
    return BackupFileManager::backupGameFieldDropTotalValue(total, farm);
}
