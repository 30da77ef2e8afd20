#pragma once

#include "game/farms/FarmSheet.h"

class BackgroundLayer;
class TouchLayer;

// The five play-screen menus (shop, tweet, leaderboard, travel, not-change-farm) and the finger,
// set together in each state the farm scene puts them in. One function a state, each in the
// order the scene has always switched them; the scene calls these, never the buttons one by one.
class PlayMenus {
public:
    PlayMenus() = default;
    PlayMenus(BackgroundLayer* background, TouchLayer* touch, MenuRules rules)
        : background_(background), touch_(touch), rules_(rules) {}

    // The travel button shown, the not-change-farm button hidden (after init, and around the
    // next-farm board).
    void travelShown();
    // The shop alone comes on: launched or back from the shop offline, a tutorial step.
    void shopOn();

    // --- offline ---
    // The time check failed: nothing to press but the shop.
    void offline();

    // --- a board open ---
    // The shop board, the lucky lot machine or the level-up hold the screen: all off.
    void boardOpen();
    // The travel board: all off, the not-change-farm button too in every farm.
    void travelBoardOpen();
    // The next-farm board is due: the shop off, the travel button shown.
    void nextFarmBoardDue();
    // The shop or the next-farm board closed while online: all on, the travel button only
    // outside a fever (one that ended under the board left it hidden).
    void boardClosed(bool fever);
    // The travel board or the lucky lot machine closed outside a level-up.
    void ownBoardClosed(bool fever);

    // --- fever ---
    void feverStarts();
    // Not while a board is open: its closing brings the travel button back.
    void feverEnds();

    // --- online ---
    // Entered online (built by a travel) or the tutorial ended online.
    void enteredOnline();
    // The first good time answer, no board open.
    void cameOnline();

    // --- level-up ---
    void levelUpStarts() { boardOpen(); }
    void levelUpEnds(bool fever);

private:
    BackgroundLayer* background_ = nullptr;
    TouchLayer* touch_ = nullptr;
    MenuRules rules_;
};
