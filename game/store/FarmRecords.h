#pragma once

#include <cstdint>

#include "game/util/FarmType.h"

// The records the economy saves per farm, keyed by the farm number: the lines bought per factory
// type and the money value of the field.
class FarmRecords {
public:
    using FARM_TYPE = FarmType::FARM_TYPE;

    // Lines bought of the factory type (0 = not owned).
    static int restoreLine(FARM_TYPE farm, int factoryType);
    // True when the write was committed.
    [[nodiscard]] static bool backupLine(FARM_TYPE farm, int factoryType, int lines);
    [[nodiscard]] static bool backupFieldValue(FARM_TYPE farm, int64_t total);
};
