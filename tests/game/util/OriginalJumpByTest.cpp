/*
 * Checks OriginalJumpBy, an action that moves a node by a delta while adding arcs in x and y. One
 * test drives update() by hand with exact progress values; the others run the action on a node in
 * a running scene and step frames, where 60 frames make one second. The fixture puts the node at
 * (100, 200), and the expected positions are counted from there.
 */
#include "game/util/OriginalJumpBy.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFrames.h"

using engine::Vec2;

namespace {

class OriginalJumpByTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        // The scene must be running for the actions on its nodes to advance with the frames.
        director().runWithScene(scene);
        node = engine::Node::create();
        node->setPosition(100, 200);
        scene->addChild(node);
    }
    engine::Node* node = nullptr;
};

// Positions at progress t for the arc 4 f (1 - f), f = frac(t x jumps), over the given steps.
struct Sample {
    // Progress from 0 to 1, not seconds.
    float t;
    Vec2 expected;
};

struct JumpCase {
    const char* name;
    Vec2 delta;
    // Heights are the peak offset on each axis, and a negative one bends the arc the other way.
    float heightX, heightY;
    unsigned jumps;
    std::vector<Sample> samples;
};

TEST_F(OriginalJumpByTest, EachStepPlacesTheNodeOnItsArcs) {
    // With two jumps at t = 0.25, f is 0.5 and the arc factor 4 x 0.5 x 0.5 is 1, so the node is
    // 10 up and a quarter of 60 along: (115, 210). With one jump at the same t the factor is 0.75,
    // so a height of 20 gives 15. At t = 1, f is 0 and just the delta remains.
    const std::vector<JumpCase> cases = {
        {"no arcs: a plain move",
         Vec2(40, -20),
         5,
         5,
         0,
         {{0, Vec2(100, 200)}, {0.25f, Vec2(110, 195)}, {1, Vec2(140, 180)}}},
        {"one arc up and back",
         Vec2(0, 0),
         0,
         20,
         1,
         {{0.25f, Vec2(100, 215)}, {0.5f, Vec2(100, 220)}, {1, Vec2(100, 200)}}},
        {"a negative height dips", Vec2(0, 0), 0, -20, 1, {{0.5f, Vec2(100, 180)}}},
        {"sideways", Vec2(0, 0), 30, 0, 1, {{0.5f, Vec2(130, 200)}, {1, Vec2(100, 200)}}},
        {"two arcs along a move",
         Vec2(60, 0),
         0,
         10,
         2,
         {{0.25f, Vec2(115, 210)},
          {0.5f, Vec2(130, 200)},
          {0.75f, Vec2(145, 210)},
          {1, Vec2(160, 200)}}},
    };
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        OriginalJumpBy* jump = OriginalJumpBy::create(1.0f, c.delta, c.heightX, c.heightY, c.jumps);
        ASSERT_NE(jump, nullptr);
        // No node runs this action, so the test holds its own reference while calling it by hand
        // and gives it back after stop().
        jump->retain();
        // Each case starts from the same place, which must be set before startWithTarget because
        // the offsets build on the position found there.
        node->setPosition(100, 200);
        jump->startWithTarget(node);
        for (const Sample& s : c.samples) {
            jump->update(s.t);
            EXPECT_NEAR(node->getPositionX(), s.expected.x, 1e-3f) << s.t;
            EXPECT_NEAR(node->getPositionY(), s.expected.y, 1e-3f) << s.t;
        }
        jump->stop();
        jump->release();
    }
}

TEST_F(OriginalJumpByTest, RefusesABadDurationAndCopiesAndReversesItsParameters) {
    EXPECT_EQ(OriginalJumpBy::create(-1, Vec2(), 0, 0, 1), nullptr);
    // NaN is false in every ordered comparison, so a plain test for a duration below zero would
    // let it through.
    EXPECT_EQ(OriginalJumpBy::create(NAN, Vec2(), 0, 0, 1), nullptr);
    OriginalJumpBy* jump = OriginalJumpBy::create(0.8f, Vec2(3, -4), 2, 7, 3);
    OriginalJumpBy* copy = jump->copy();
    OriginalJumpBy* back = jump->reverse();
    for (OriginalJumpBy* a : {copy, back}) {
        EXPECT_FLOAT_EQ(a->getDuration(), 0.8f);
        EXPECT_EQ(a->getHeightX(), 2);
        EXPECT_EQ(a->getHeightY(), 7);
        EXPECT_EQ(a->getJumps(), 3u);
    }
    EXPECT_EQ(copy->getDelta(), Vec2(3, -4));
    // Only the delta changes sign. The heights stay as they are, so the way back arcs to the same
    // side.
    EXPECT_EQ(back->getDelta(), Vec2(-3, 4));

    // Run one way and back: the node is where it began.
    node->runAction(engine::Sequence::create(jump, back));
    // Two actions of 0.8 s take 1.6 s, which is 96 frames.
    runFrames(96);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 200, 1e-3f);
}

TEST_F(OriginalJumpByTest, AnotherMovementOfTheSameNodeAddsUp) {
    node->runAction(OriginalJumpBy::create(1.0f, Vec2(60, 0), 0, 30, 1));
    node->runAction(engine::MoveBy::create(1.0f, Vec2(0, 120)));
    runFrames(30);
    // Halfway, the jump has given 30 in x and its full height of 30 in y, and the move has given
    // 60 in y. The sum comes out only if each action adds its own change and keeps what the other
    // did.
    EXPECT_NEAR(node->getPositionX(), 130, 1e-2f);
    EXPECT_NEAR(node->getPositionY(), 200 + 60 + 30, 1e-2f);
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 160, 1e-2f);
    EXPECT_NEAR(node->getPositionY(), 320, 1e-2f);
}

TEST_F(OriginalJumpByTest, RepeatedForeverThePointerBobsEndlessly) {
    node->runAction(engine::RepeatForever::create(OriginalJumpBy::create(0.8f, Vec2(), 0, 20, 1)));
    // One bob lasts 48 frames, so 24 frames reach the top and 24 more the start. Five rounds show
    // that no error builds up from one repeat to the next.
    for (int round = 0; round < 5; ++round) {
        runFrames(24);
        EXPECT_NEAR(node->getPositionY(), 220, 1e-2f) << round;
        runFrames(24);
        EXPECT_NEAR(node->getPositionY(), 200, 1e-2f) << round;
        EXPECT_NEAR(node->getPositionX(), 100, 1e-2f) << round;
    }
}

}  // namespace
