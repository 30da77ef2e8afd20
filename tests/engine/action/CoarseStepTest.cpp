// Actions stepped in frames much longer than 1/60 s, as after a stall: the boundaries still fall
// on the frame that reaches them and nothing overshoots.
#include <gtest/gtest.h>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Move.h"
#include "engine/action/Sequence.h"
#include "tests/engine/action/ActionFixture.h"

using namespace engine;

TEST_F(ActionTest, ADelayOfOneSecondSteppedInTwoHalvesCallsBackInTheSecond) {
    int calls = 0;
    node->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([&] { ++calls; })));
    runFrames(1, 0.5f);
    EXPECT_EQ(calls, 0);
    runFrames(1, 0.5f);
    EXPECT_EQ(calls, 1);
    runFrames(2, 0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, AMoveSteppedPastItsDurationEndsExactlyOnItsTarget) {
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    runFrames(1, 0.7f);
    EXPECT_NEAR(node->getPositionX(), 10 + 70, 1e-3);
    runFrames(1, 0.7f);
    EXPECT_EQ(node->getPositionX(), 10 + 100);  // progress is capped at 1
    EXPECT_EQ(node->getPositionY(), 20);
    runFrames(1, 0.7f);
    EXPECT_EQ(node->getPositionX(), 10 + 100);
}
