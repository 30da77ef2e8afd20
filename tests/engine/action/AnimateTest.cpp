/*
 * Steps frame animations by hand, with no scene or director, and checks which picture the sprite
 * shows at a given time. Each test looks frames up by name, builds an animation from them, starts
 * an Animate on a sprite that shows a different frame, and calls step() with chosen times. The
 * order is startWithTarget, step, then stop, and stop is where the original picture comes back if
 * that was asked for.
 */
#include <gtest/gtest.h>

#include "engine/action/Animate.h"
#include "engine/res/Animation.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "tests/support/SheetFixture.h"

using namespace engine;

namespace {

class AnimateTest : public ::testing::Test {
protected:
    static SpriteFrame* frame(const char* name) {
        return SpriteFrameCache::getInstance().spriteFrameByName(name);
    }
    Animation* threeFrames() {
        return Animation::create({frame("coin.png"), frame("note.png"), frame("flash.png")}, 0.1f);
    }

    testsupport::SheetFixture sheet_;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelay) {
    Sprite* s = Sprite::createWithSpriteFrameName("turned.png");
    Animate* animate = Animate::create(threeFrames());
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);

    animate->startWithTarget(s);
    // 18 frames of 1/60 s: the first step at 1/60, frame changes at 0.1 and 0.2.
    for (int i = 0; i < 18; ++i) {
        animate->step(1.0f / 60);
        // After step i + 1 the elapsed time is (i + 1) / 60 s. At i = 5 that is 0.1 s, where the
        // second frame takes over, and at i = 11 it is 0.2 s, where the third does.
        const char* want = i < 5 ? "coin.png" : i < 11 ? "note.png" : "flash.png";
        EXPECT_TRUE(s->isFrameDisplayed(frame(want))) << "after step " << i + 1;
    }
    EXPECT_TRUE(animate->isDone());
    animate->stop();
    EXPECT_TRUE(s->isFrameDisplayed(frame("flash.png")));  // not asked to restore
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenAsked) {
    Sprite* s = Sprite::createWithSpriteFrameName("turned.png");
    Animate* animate = Animate::create(threeFrames(), true);
    animate->startWithTarget(s);
    // 0.15 s lies inside the second frame's span of 0.1 to 0.2 s, so the sprite has clearly left
    // its original picture before stop() is called.
    animate->step(0.15f);
    EXPECT_TRUE(s->isFrameDisplayed(frame("note.png")));
    animate->stop();
    EXPECT_TRUE(s->isFrameDisplayed(frame("turned.png")));
}

TEST_F(AnimateTest, LoopsCopiesAndReverse) {
    Sprite* s = Sprite::createWithSpriteFrameName("turned.png");
    Animation* twice =
        Animation::create({frame("coin.png"), frame("note.png")}, 0.5f, 2);  // 2 s in all
    Animate* animate = Animate::create(twice);
    EXPECT_FLOAT_EQ(animate->getDuration(), 2.0f);
    animate->startWithTarget(s);
    // One loop lasts 1 s, so 1.25 s is 0.25 s into the second loop, within the first frame's 0.5
    // s. The next step reaches 1.75 s, which is 0.75 s into that loop and shows the second frame.
    animate->step(1.25f);  // second loop, first frame
    EXPECT_TRUE(s->isFrameDisplayed(frame("coin.png")));
    animate->step(0.5f);
    EXPECT_TRUE(s->isFrameDisplayed(frame("note.png")));

    Animate* back = animate->reverse();
    back->startWithTarget(s);
    // Reversed, the animation opens with what was its last frame.
    back->step(0.1f);
    EXPECT_TRUE(s->isFrameDisplayed(frame("note.png")));
    EXPECT_FLOAT_EQ(animate->copy()->getDuration(), 2.0f);

    EXPECT_EQ(Animate::create(nullptr), nullptr);
    // On a node that is not a sprite it does nothing.
    Node* plain = Node::create();
    // There is nothing to compare here: the test passes if starting, stepping and stopping on a
    // plain node go through without a crash.
    Animate* onNode = Animate::create(twice);
    onNode->startWithTarget(plain);
    onNode->step(1);
    onNode->stop();
}

}  // namespace
