#pragma once

// The game's sound effects, each played once. There is no background music: the music hooks
// and touch() play nothing.
class Sound {
public:
    static constexpr const char* kPushButton = "sounds/cursor27.ogg";
    static constexpr const char* kMake = "sounds/freeze00.ogg";
    static constexpr const char* kScoreCountUp = "sounds/cursor21.ogg";
    static constexpr const char* kBuy = "sounds/coin06.ogg";
    static constexpr const char* kAir = "sounds/eco00_r.ogg";
    // Many coins reaching the score in one swipe sound at most once per this many seconds.
    static constexpr float kScoreCountUpInterval = 0.08f;

    static void loadSounds();

    static void pushButton();
    static void make();
    static void scoreCountUp();
    static void buy();
    static void air();

    static void pause();
    static void resume();

    static void bgmMain() {}
    static void bgmStop() {}
    static void touch() {}
};
