/*
 * Maps a farm number to its constant sheet, which no caller owns or frees.
 */
#include "game/farms/FarmSheets.h"

#include "game/farms/EdoSheet.h"
#include "game/farms/JapanSheet.h"
#include "game/farms/ZimbabweSheet.h"

const FarmSheet& FarmSheets::of(FarmType::FARM_TYPE farm) {
    return FarmType::pick(farm, kJapanSheet, kZimbabweSheet, kEdoSheet);
}
