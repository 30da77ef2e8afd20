/*
 * Pins down the frame on which timed actions end, depending on where they were started: between
 * frames, from a timer, from another action's callback, or on a node outside the running scene.
 * The tests build actions, run them on the fixture's node, which starts at (10, 20), and advance
 * the director by fixed frames, so a duration in seconds turns into an exact frame count at 60
 * frames a second. Callbacks at the end of a sequence set flags that the frame loops read. Later
 * tests cover drift over many repeats, pausing, tags and an action run on two nodes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/base/RefPtr.h"
#include "tests/engine/action/ActionFixture.h"

using namespace engine;

namespace {

// Runs frames until `done` turns true; returns the frame it happened on (1-based) or -1.
int frameWhen(const bool& done, int limit) {
    // `done` is a reference, so each pass sees what a callback wrote during the frame just run.
    // The limit keeps an action that never ends from hanging the test.
    for (int f = 1; f <= limit; ++f) {
        engine::Director::getInstance().mainLoop(testsupport::kFrame);
        if (done)
            return f;
    }
    return -1;
}

}  // namespace

TEST_F(ActionTest, AnActionRunBetweenFramesTakesItsDurationInFrames) {
    bool done = false;
    node->runAction(Sequence::create(MoveBy::create(0.8f, Vec2(10, 0)),
                                     CallFunc::create([&] { done = true; })));
    // 0.8 s at 60 frames a second is 48 frames, so the first frame after runAction already counts
    // in full.
    EXPECT_EQ(frameWhen(done, 100), 48);
}

TEST_F(ActionTest, SequenceBoundariesFallOnTheFramesTheirDurationsGive) {
    std::vector<std::string> log;
    bool done = false;
    node->runAction(Sequence::create(DelayTime::create(0.6f),
                                     CallFunc::create([&] { log.push_back("after delay"); }),
                                     DelayTime::create(0.7f), CallFunc::create([&] {
                                         log.push_back("after second delay");
                                         done = true;
                                     })));
    int firstAt = -1;
    // The loop ends with the frame that sets `done`, so the check on 78 runs at most once. If the
    // sequence never finished, the log size below would catch it.
    for (int f = 1; f <= 100 && !done; ++f) {
        runFrames(1);
        if (firstAt < 0 && !log.empty())
            firstAt = f;
        if (done) {
            // 0.6 s and 0.7 s make 1.3 s, or 78 frames; the first callback is due after 36.
            EXPECT_EQ(f, 78);
        }
    }
    EXPECT_EQ(firstAt, 36);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ActionTest, AnActionRunFromATimerStartsAtTheEndOfThatFrame) {
    // Run from a timer at frame 30, a 1 s action ends 60 frames later, as a 1 s timer would.
    bool done = false;
    bool calledInSameFrame = false;
    // Declared outside the loop because the callback reads it by reference to learn which frame it
    // is called in.
    int frame = 0;
    node->scheduleOnce(
        [&](float) {
            // An instant action shows that the start step happens within the timer's own frame,
            // while the move beside it has not yet advanced.
            node->runAction(CallFunc::create([&] { calledInSameFrame = (frame == 30); }));
            node->runAction(Sequence::create(MoveBy::create(1, Vec2(60, 0)),
                                             CallFunc::create([&] { done = true; })));
        },
        0.5f, "later");
    for (frame = 1; frame <= 200 && !done; ++frame) {
        runFrames(1);
        if (frame == 30) {
            EXPECT_NEAR(node->getPositionX(), 10, 1e-4);  // start state shown
        }
        if (done) {
            // The timer fires at 0.5 s, frame 30, and the move's 60 frames are counted from there:
            // 30 + 60 = 90.
            EXPECT_EQ(frame, 90);
        }
    }
    EXPECT_TRUE(done);
    EXPECT_TRUE(calledInSameFrame);
}

TEST_F(ActionTest, AnActionRunFromAnActionCallbackStartsWithTheNextFrame) {
    bool done = false;
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
                                         node->runAction(Sequence::create(
                                             MoveBy::create(0.5f, Vec2(30, 0)),
                                             CallFunc::create([&] { done = true; })));
                                     })));
    // The delay ends on frame 30. The inner move takes its first step on frame 31 and its
    // thirtieth on frame 60, so no frame is lost or counted twice.
    EXPECT_EQ(frameWhen(done, 200), 60);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-4);
}

TEST_F(ActionTest, RepeatForeverOfAMoveAndItsReverseDoesNotDrift) {
    auto* move = MoveBy::create(0.5f, Vec2(100, 0));
    node->runAction(RepeatForever::create(Sequence::create(move, move->reverse())));
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 110, 1e-3);
    // One round is 0.5 s out and 0.5 s back, 60 frames, so 6000 frames in all end at the start
    // position. An error left by each round would add up a hundredfold here.
    runFrames(6000 - 30);  // a hundred rounds
    EXPECT_NEAR(node->getPositionX(), 10, 1e-2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, ActionsOfAPausedNodeOrDirectorDoNotAdvance) {
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    runFrames(30);
    node->pauseSchedulerAndActions();
    runFrames(30);
    // The first 30 frames carried the node 30 of its 60 units, from 10 to 40. The paused frames
    // must add nothing, nor may they be made up after resuming.
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3);
    node->resumeSchedulerAndActions();
    director().pause();
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3);
    director().resume();
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 70, 1e-3);
}

TEST_F(ActionTest, ActionsRunOnANodeOutsideTheTreeWaitUntilItEnters) {
    // No parent holds this node during the first 30 frames, so the RefPtr keeps it alive.
    RefPtr<Node> loose = Node::create();
    loose->runAction(MoveBy::create(1, Vec2(60, 0)));
    runFrames(30);
    EXPECT_EQ(loose->getPositionX(), 0);
    scene->addChild(loose.get());
    // The full 60 frames are needed after entering: the time spent outside does not count towards
    // the move.
    runFrames(60);
    EXPECT_NEAR(loose->getPositionX(), 60, 1e-3);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    Action* move = MoveBy::create(1, Vec2(60, 0));
    move->setTag(7);
    node->runAction(move);
    node->runAction(DelayTime::create(1));
    EXPECT_EQ(node->getActionByTag(7), move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    runFrames(30);
    // Compared exactly, since the move was stopped before any frame could step it.
    EXPECT_EQ(node->getPositionX(), 10);
}

TEST_F(ActionTest, RunningAnActionThatAlreadyRunsIsRefused) {
    Action* move = MoveBy::create(1, Vec2(60, 0));
    node->runAction(move);
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(move);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    runFrames(60);
    // The refused second run must not disturb the first: the move still carries its own node from
    // 10 to 70.
    EXPECT_NEAR(node->getPositionX(), 70, 1e-3);
    EXPECT_EQ(other->getPositionX(), 0);
}
