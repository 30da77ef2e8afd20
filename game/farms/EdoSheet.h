#pragma once

#include "game/economy/MoneyMath.h"
#include "game/farms/FarmSheet.h"

// The Edo farm, the last: mon, a stage over the water, the lucky lot machine, no next farm.
inline constexpr FarmSheet kEdoSheet{
    .farm = FarmType::EDO,
    .background = {.background = "bg_e.png",
                   .cityPattern = "bg_edo_stage%d.png",
                   .cityZ = 2,
                   .feverPattern = "bg_e_1.png",
                   .staged = true,
                   .stageDrop = {239, 257, 239, 233, 209, 209}},
    .score = {.currencyUnit = "count_unit_mon.png",
              .maxAmount = MoneyMath::kWideCap,
              .storesLevel = true},
    .travelLeft = {FarmType::JAPAN, "travel_orizin.png"},
    .travelRight = {FarmType::ZIMBABWE, "travel_z.png"},
    .menus = {.notChangeFarmMenu = false,
              .offlineTurnsNotChangeFarmOff = false,
              .travelOnAfterLevelUpInFever = false},
    .nextFarmBoard = nullptr,
    .luckyMachine = true,
    .tutorial = false,
    .balloonPopsAgain = false,
};
