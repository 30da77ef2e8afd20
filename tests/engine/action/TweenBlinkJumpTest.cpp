/*
 * Checks the values that tween, ease, blink and jump actions produce frame by frame. Tweens report
 * to a recording node, whose list then holds one value for each step and can be compared with a
 * curve; blinks and jumps are read off the node's visibility and position after each frame. Frame
 * N is stored at index N - 1 in these lists. End values matter most: tweens must hit their target
 * exactly, and blinks must give back the visibility they found.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/action/ActionTween.h"
#include "engine/action/Blink.h"
#include "engine/action/EaseIn.h"
#include "engine/action/Jump.h"
#include "engine/action/Sequence.h"
#include "engine/action/Visibility.h"
#include "engine/base/Create.h"
#include "tests/engine/action/ActionFixture.h"

using namespace engine;

namespace {

// A node that records what its tweens report.
class TweenRecorder : public Node, public ActionTweenDelegate {
public:
    static TweenRecorder* create() {
        auto* node = new TweenRecorder();
        return finishCreate(node, node->init());
    }
    // Value and key are appended together, so both lists stay the same length and entry i of each
    // belongs to the same report.
    void updateTweenAction(float value, const std::string& key) override {
        values.push_back(value);
        keys.push_back(key);
    }
    std::vector<float> values;
    std::vector<std::string> keys;
};

}  // namespace

TEST_F(ActionTest, TweenReportsItsKeyEveryFrameAndEndsExactlyOnItsTarget) {
    auto* recorder = TweenRecorder::create();
    scene->addChild(recorder);
    recorder->runAction(ActionTween::create(0.4f, "countup", 0, 100));
    runFrames(30);
    // Of the 30 frames run, only 0.4 * 60 = 24 may report; the remaining 6 show that a finished
    // tween falls silent.
    ASSERT_EQ(recorder->values.size(), 24u);  // one report a frame for 0.4 s
    // Index 11 is the twelfth of 24 reports, half way from 0 to 100.
    EXPECT_NEAR(recorder->values[11], 50, 1e-3);
    EXPECT_EQ(recorder->values.back(), 100.0f);
    for (const std::string& key : recorder->keys)
        EXPECT_EQ(key, "countup");
}

TEST_F(ActionTest, EaseInIsBoundedMonotonicSlowerThanLinearAndEndsOnTheTarget) {
    for (float rate : {1.0f, 1.5f, 2.4f, 3.6f}) {
        SCOPED_TRACE(rate);
        auto* recorder = TweenRecorder::create();
        scene->addChild(recorder);
        // 5 s make 300 frames, which gives one value for each point on the curve.
        recorder->runAction(EaseIn::create(ActionTween::create(5, "tween", 0, 14.5f), rate));
        runFrames(300);
        const std::vector<float>& v = recorder->values;
        ASSERT_EQ(v.size(), 300u);
        for (size_t i = 0; i < v.size(); ++i) {
            const float linear = 14.5f * static_cast<float>(i + 1) / 300;
            EXPECT_GE(v[i], 0);
            EXPECT_LE(v[i], 14.5f);
            // Progress raised to a power of 1 or more never exceeds plain progress. At rate 1 the
            // two are equal, so the small slack absorbs rounding.
            EXPECT_LE(v[i], linear + 1e-4f);
            if (i > 0) {
                EXPECT_GE(v[i], v[i - 1]);
            }
        }
        EXPECT_EQ(v.back(), 14.5f);  // the game waits for exactly this value
        recorder->removeFromParent();
    }
}

TEST_F(ActionTest, EaseInSampleMatchesThePowerCurve) {
    auto* recorder = TweenRecorder::create();
    scene->addChild(recorder);
    recorder->runAction(EaseIn::create(ActionTween::create(1, "k", 0, 1), 2.4f));
    runFrames(30);
    // 30 frames are half of the 1 s, so the expected value is 0.5 to the power 2.4, about 0.19.
    EXPECT_NEAR(recorder->values.back(), std::pow(0.5f, 2.4f), 1e-5);
}

TEST_F(ActionTest, BlinkAlternatesAndRestoresTheVisibilityItStartedWith) {
    struct Case {
        const char* name;
        bool visibleAtStart;
        // With 12 frames a blink, stopping after 3 falls in the first, hidden half, and after 9 in
        // the second, shown half. Each stopped case thus ends in the state opposite to the one it
        // began with, so the final check can only pass if stopping restores it.
        int framesBeforeStop;  // -1: let it finish
    };
    const Case cases[] = {
        {"visible, finishes", true, -1},
        {"hidden, finishes", false, -1},
        {"visible, stopped while hidden", true, 3},
        {"hidden, stopped while shown", false, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setVisible(c.visibleAtStart);
        Action* blink = node->runAction(Blink::create(1, 5));  // 0.2 s a blink
        std::vector<bool> seen;
        const int frames = c.framesBeforeStop < 0 ? 60 : c.framesBeforeStop;
        for (int f = 0; f < frames; ++f) {
            runFrames(1);
            seen.push_back(node->isVisible());
        }
        if (c.framesBeforeStop < 0) {
            // Hidden in the first half of each blink, shown in the second.
            EXPECT_FALSE(seen[2]);
            EXPECT_TRUE(seen[8]);
            EXPECT_FALSE(seen[14]);
            EXPECT_TRUE(seen[20]);
        } else {
            node->stopAction(blink);
        }
        EXPECT_EQ(node->isVisible(), c.visibleAtStart);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, EasedBlinkThenShowLeavesTheNewPictureVisible) {
    // The game's city change: an invisible picture blinks eased in, then is shown at the end.
    node->setVisible(false);
    // Blink gives back the hidden state it started with, so Show has to come after it for the
    // picture to stay visible.
    node->runAction(Sequence::create(EaseIn::create(Blink::create(5, 15), 2.4f), Show::create()));
    int changes = 0;
    bool last = node->isVisible();
    for (int f = 0; f < 300; ++f) {
        runFrames(1);
        if (node->isVisible() != last)
            ++changes;
        last = node->isVisible();
    }
    // The bound is loose on purpose: 15 blinks could switch about 30 times, but easing stretches
    // the early ones. The first hidden half alone, 1/30 of the progress, takes about 1.2 s.
    EXPECT_GT(changes, 10);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, JumpRisesToItsHeightOnEachArcAndLandsOnTheTarget) {
    node->setPosition(0, 0);
    node->runAction(JumpTo::create(1, Vec2(120, 0), 50, 2));
    std::vector<float> heights;
    for (int f = 0; f < 60; ++f) {
        runFrames(1);
        heights.push_back(node->getPositionY());
    }
    // Two arcs share 60 frames, so each lasts 30 and peaks at its fifteenth, index 14; the second
    // peaks at index 44.
    EXPECT_NEAR(heights[14], 50, 0.01);  // a quarter of the way: top of the first arc
    EXPECT_NEAR(heights[29], 0, 0.01);   // half way: down between the arcs
    EXPECT_NEAR(heights[44], 50, 0.01);
    for (float h : heights) {
        // The tolerance covers rounding where an arc touches the ground; a real dip below 0 or a
        // rise above 50 fails.
        EXPECT_GE(h, -1e-3);
        EXPECT_LE(h, 50 + 1e-3);
    }
    EXPECT_NEAR(node->getPositionX(), 120, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
}

TEST_F(ActionTest, JumpWithANegativeHeightDipsAndZeroArcsIsAPlainMove) {
    node->setPosition(0, 0);
    node->runAction(JumpBy::create(1, Vec2(0, 0), -20, 1));
    runFrames(30);
    // Half way through a single arc is its extreme point, here 20 below the start.
    EXPECT_NEAR(node->getPositionY(), -20, 1e-3);
    runFrames(30);
    // The first jump has landed back at (0, 0), so half of (60, 30) is (30, 15). With zero arcs
    // the height of 40 must not show in y at all.
    node->runAction(JumpBy::create(1, Vec2(60, 30), 40, 0));
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 15, 1e-3);
}
