/*
 * Shows that an action class defined outside the engine works with repeating, copying, reversing
 * and running beside another action. Bob keeps its own path but adds in whatever moved the node
 * since its last update, so two actions can shift one node without overwriting each other. The
 * tests run it through the fixture's scene and compare positions at the middle and end of each
 * run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/action/ActionInterval.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/base/RefPtr.h"
#include "tests/engine/action/ActionFixture.h"

using namespace engine;

namespace {

// A game-style action: a bob of its own with separate arc heights along x and y, carried along
// by whatever else moves the node.
class Bob : public ActionInterval {
public:
    static Bob* create(float duration, Vec2 delta, float heightX, float heightY) {
        auto* bob = new Bob();
        bob->delta_ = delta;
        bob->heightX_ = heightX;
        bob->heightY_ = heightY;
        return finishCreate(bob, bob->initWithDuration(duration));
    }

    // Only the settings are passed on; the copy starts with a zero `starts` count and takes its
    // path origin when it is started itself.
    Bob* copy() const override { return create(duration_, delta_, heightX_, heightY_); }
    // The travel is negated but the heights are not, so the way back swings out to the same side.
    Bob* reverse() const override { return create(duration_, -delta_, heightX_, heightY_); }

    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        // Both must begin at the current position: a stale previous_ would make the first update
        // take the gap for outside movement. Repeating comes through here again each round.
        start_ = previous_ = target->getPosition();
        ++starts;
    }

    void update(float t) override {
        if (!target_)
            return;
        // A parabola that is 0 at both ends and 1 at t = 0.5; at t = 0.25 it gives 0.75.
        const float arc = 4 * t * (1 - t);
        // The difference is what others did since the last update. If a move lifted the node by 1,
        // the whole path shifts up by 1.
        start_ += target_->getPosition() - previous_;
        Vec2 p = start_ + Vec2(heightX_ * arc + delta_.x * t, heightY_ * arc + delta_.y * t);
        target_->setPosition(p);
        // Remembers the position just written, so that this action's own step is not counted as
        // outside movement next time.
        previous_ = p;
    }

    int starts = 0;

private:
    Vec2 delta_, start_, previous_;
    float heightX_ = 0, heightY_ = 0;
};

}  // namespace

TEST_F(ActionTest, ACustomActionRepeatedForeverRisesAndReturnsEveryRound) {
    Bob* bob = Bob::create(0.8f, Vec2(0, 0), 0, 20);
    node->runAction(RepeatForever::create(bob));
    for (int round = 0; round < 50; ++round) {
        runFrames(24);
        // 24 of the 48 frames in 0.8 s bring the arc to its top: 20 + 20 = 40. The next 24 bring
        // it back to 20.
        EXPECT_NEAR(node->getPositionY(), 40, 1e-2) << "round " << round;
        runFrames(24);
        EXPECT_NEAR(node->getPositionY(), 20, 1e-2) << "round " << round;
    }
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    EXPECT_EQ(bob->starts, 51);  // started once, then restarted at the end of every round
}

TEST_F(ActionTest, ACustomActionCopiesReversesAndAddsUpWithAMove) {
    Bob* bob = Bob::create(1, Vec2(30, 0), 10, 0);
    RefPtr<Bob> back = bob->reverse();  // kept for after the frames below
    Bob* twin = bob->copy();
    ASSERT_NE(back, nullptr);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->getDuration(), 1.0f);

    node->runAction(bob);
    node->runAction(MoveBy::create(1, Vec2(0, 50)));
    runFrames(30);
    // Half way: 15 along, swung out by 10, and the move's 25 upwards.
    EXPECT_NEAR(node->getPositionX(), 35, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 45, 1e-3);
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 70, 1e-3);

    node->runAction(back.get());
    // The reversed bob takes the 30 units back, from 40 to 10, and its sideways arc has closed
    // again by the last frame.
    runFrames(60);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
}
