#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A plain picture of a running farm scene, for the simulator's state dump and for tests: what
// the player could see and what the game holds, with no engine objects in it.
struct FarmSceneState {
    struct Fever {
        bool on = false;
        int elapsed = 0;
        int total = 0;
    };
    struct Factory {
        int type = 0;
        int line = 0;
        int64_t price = 0;
        int maxLine = 0;
    };
    struct Coin {
        int type = 0;
        float x = 0;
        float y = 0;
        int z = 0;
        bool touchable = false;
        int64_t value = 0;
    };
    struct Menu {
        std::string name;
        bool on = false;
        bool visible = false;
    };

    int farm = 0;
    std::string scene;
    int64_t score = 0;
    int64_t total = 0;
    int64_t shownScore = 0;
    int64_t shownTotal = 0;
    int level = 0;
    int64_t production = 0;
    Fever fever;
    std::vector<Factory> factories;
    std::vector<int> counterCount;
    std::vector<int> counterVacuum;
    std::vector<Coin> coins;
    std::vector<Menu> menus;
    bool touch = false;
    bool shopOpen = false;
    std::string overlay = "none";  // none, wait, offline
    bool tutorialMode = false;
    bool paused = false;  // the level-up sequence holds the scene
    // The level-up message's picture while it is up ("message.png", then "message_2.png").
    std::string levelUpMessage;
    // The farm level whose factory picture the field shows (0: none of them).
    int factoryLevel = 0;
    bool helpBoardPending = false;
    bool backKey = false;  // the scene holds the back key

    // The boards of the tweet, travel, tutorial and lucky lot flows.
    struct TravelSlot {
        int farm = 0;
        bool on = false;
    };
    struct Travel {
        bool open = false;
        std::vector<TravelSlot> slots;
    };
    struct Lucky {
        bool present = false;  // the Edo farm's machine
        bool open = false;
        std::string phase;  // hidden, betting, drawing, result
        std::string text;   // what the bet box shows
        int64_t bet = 0;
        int multiplier = 0;
        bool shown = false;  // a result is on the paper
        bool help = false;
        bool editing = false;  // the bet is being typed: the four buttons wait, greyed
    };
    struct Balloon {
        float scale = 0;
        bool visible = false;
    };
    Travel travel;
    Lucky lucky;
    int tutorialStep = -1;  // -1: no tutorial layer
    Balloon balloon;
    std::string helpBoard;  // the next-farm board's picture while it is shown
};
