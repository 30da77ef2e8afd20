#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/director/Director.h"

int main(int argc, char** argv) {
    // Tests never open a window or a sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // What the last test left running or in the autorelease pool is released here, so a suite
    // (or one test) run alone is as clean under LeakSanitizer as the whole run.
    engine::Director::getInstance().reset();
    return result;
}
