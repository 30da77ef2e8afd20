#pragma once

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"

namespace testsupport {

// One frame of the headless loop.
inline constexpr float kFrame = 1.0f / 60;

// Starts and ends every test with a torn-down director, and steps it frame by frame the way the
// hosts do.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance().reset(); }
    void TearDown() override { engine::Director::getInstance().reset(); }

    static engine::Director& director() { return engine::Director::getInstance(); }

    static void runFrames(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i)
            engine::Director::getInstance().mainLoop(dt);
    }
};

// Leaves nothing in the autorelease pool behind it, for tests that need no director.
class DrainedTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance().drain(); }
};

}  // namespace testsupport
