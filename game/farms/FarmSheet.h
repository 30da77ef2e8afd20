#pragma once

#include "game/util/FarmType.h"

// Where the farms differ in their play-screen menus.
struct MenuRules {
    // The farm switches the not-change-farm button beside the travel button (Japan, Zimbabwe);
    // Edo's stays as init left it, and only the travel click turns it off.
    bool notChangeFarmMenu = true;
    // The offline screen turns the not-change-farm button off as well (Japan).
    bool offlineTurnsNotChangeFarmOff = true;
    // The level-up's end turns the travel button on even in a fever, where it is hidden.
    bool travelOnAfterLevelUpInFever = true;
};

// What one farm is, as data the shared layers read: its pictures, units and the rules in which
// the farms differ. Each farm fills one in its own header (JapanSheet.h, ZimbabweSheet.h,
// EdoSheet.h), which only that farm's code includes; the layers are handed the sheet.
struct FarmSheet {
    struct Background {
        const char* background;
        // The level picture over the background ("%d" is the level) and its z.
        const char* cityPattern;
        int cityZ;
        // The fever picture; without "%d" every level shares it.
        const char* feverPattern;
        // The water strip at the bottom, the fixed sky under the stage, the stage lowered per
        // level, and a level change that blinks the stage even during fever.
        bool staged;
        // How far below the background's top each level's stage hangs (levels 1 to 6), in
        // design units; only for a staged background.
        float stageDrop[6];
    };
    struct Score {
        // The currency unit after the number.
        const char* currencyUnit;
        // The largest amount the farm holds.
        long long maxAmount;
        // The total can fall (bets), so the level is stored rather than derived from it.
        bool storesLevel;
    };
    // A farm the travel board offers, with its picture.
    struct TravelSlot {
        FarmType::FARM_TYPE farm;
        const char* picture;
    };

    FarmType::FARM_TYPE farm;
    Background background;
    Score score;
    // The two farms the travel board offers, left then right.
    TravelSlot travelLeft;
    TravelSlot travelRight;
    MenuRules menus;
    // The board that announces the next farm at the maximum level; none for the last farm.
    const char* nextFarmBoard;
    // The lucky lot machine stands on the field (and hides through a fever).
    bool luckyMachine;
    // The farm has the tutorial (its shop unlocks for the tutorial's purchase).
    bool tutorial;
    // A new bonus window pops the balloon in again even while it is shown.
    bool balloonPopsAgain;
};
