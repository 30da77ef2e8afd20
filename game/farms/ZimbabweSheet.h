#pragma once

#include "game/economy/MoneyMath.h"
#include "game/farms/FarmSheet.h"

// The Zimbabwe farm, the second: Zimbabwe dollars on the Japan farm's city pictures.
inline constexpr FarmSheet kZimbabweSheet{
    .farm = FarmType::ZIMBABWE,
    .background = {.background = "bg_z.png",
                   .cityPattern = "bg_%d.png",
                   .cityZ = 0,
                   .feverPattern = "bg_e_%d.png",
                   .staged = false,
                   .stageDrop = {}},
    .score = {.currencyUnit = "count_unit_zd.png",
              .maxAmount = MoneyMath::kWideCap,
              .storesLevel = false},
    .travelLeft = {FarmType::JAPAN, "travel_orizin.png"},
    .travelRight = {FarmType::EDO, "travel_edo.png"},
    // Its offline screen leaves the not-change-farm button as it was.
    .menus = {.offlineTurnsNotChangeFarmOff = false},
    .nextFarmBoard = "help_8.png",
    .luckyMachine = false,
    .tutorial = false,
    .balloonPopsAgain = false,
};
