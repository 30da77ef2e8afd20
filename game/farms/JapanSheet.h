#pragma once

#include "game/economy/MoneyMath.h"
#include "game/farms/FarmSheet.h"

// The Japan farm, the first: yen, the city behind the field, the tutorial's farm.
inline constexpr FarmSheet kJapanSheet{
    .farm = FarmType::JAPAN,
    .background = {.background = "bg.png",
                   .cityPattern = "bg_%d.png",
                   .cityZ = 0,
                   .feverPattern = "bg_e_%d.png",
                   .staged = false,
                   .stageDrop = {}},
    .score = {.currencyUnit = "count_unit_yen.png",
              .maxAmount = MoneyMath::kJapanCap,
              .storesLevel = false},
    .travelLeft = {FarmType::ZIMBABWE, "travel_z.png"},
    .travelRight = {FarmType::EDO, "travel_edo.png"},
    .menus = {},
    .nextFarmBoard = "help_7.png",
    .luckyMachine = false,
    .tutorial = true,
    .balloonPopsAgain = true,
};
