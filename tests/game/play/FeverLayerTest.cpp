/*
 * Tests the fever timer and its meter by counting frames. A fever is set up with a number of
 * ticks, shown and then started; it ticks every 30 frames, reports each tick to its delegate and
 * reports the end once. A recording delegate stores what it was told, at which frame, and how full
 * the bar was. Further tests lengthen a running fever, use up time spent away and delay the start.
 */
#include "game/play/FeverLayer.h"

#include <vector>

#include "tests/game/play/PlayLayerFixture.h"

namespace {

// Delegate that keeps a log of the fever. `layer` must be set before the first tick, because the
// tick callback reads the bar through it; `frames` is advanced by the fixture's run().
class RecordingFever : public FeverLayerDelegate {
public:
    void observedScheduleFeverTimeOnce(int elapsed) override {
        ticks.push_back(elapsed);
        tickTimes.push_back(frames);
        // Read inside the callback, so the recorded value shows that the bar is already updated
        // when the delegate hears of the tick.
        percentages.push_back(layer->meterBar()->getPercentage());
    }
    void observedScheduleFeverTimeEnd() override {
        ++ends;
        endTime = frames;
    }
    FeverLayer* layer = nullptr;
    std::vector<int> ticks;
    std::vector<int> tickTimes;
    std::vector<float> percentages;
    int ends = 0;
    int endTime = -1;
    int frames = 0;
};

class FeverLayerTest : public PlayLayerTest {
protected:
    void SetUp() override {
        PlayLayerTest::SetUp();
        layer_ = FeverLayer::create(&fever_);
        fever_.layer = layer_;
        scene_->addChild(layer_);
    }

    // The scene's way of starting fever outside the tutorial.
    void start(int ticks) {
        layer_->initFeverTime(ticks);
        layer_->showFeverMeter();
        layer_->startFeverTime();
    }

    // Steps one frame at a time and raises the counter before each, so a callback during the 30th
    // frame records 30.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++fever_.frames;
            runFrames(1);
        }
    }

    RecordingFever fever_;
    FeverLayer* layer_ = nullptr;
};

TEST_F(FeverLayerTest, ANewLayerIsOffWithItsMeterHidden) {
    EXPECT_FALSE(layer_->isFeverMode());
    EXPECT_EQ(layer_->getElapsedTicks(), 0);
    EXPECT_EQ(layer_->getTotalTicks(), 0);
    EXPECT_FALSE(layer_->meterBack()->isVisible());
    EXPECT_FALSE(layer_->meterBar()->isVisible());
    EXPECT_EQ(layer_->meterBar()->getPercentage(), 100);
    // The frame's right edge lies a twentieth of its width left of W - w(12).
    const engine::Rect frame = layer_->meterBack()->boundingBox();
    EXPECT_FLOAT_EQ(frame.getMaxX(), kW - 12 - 0.05f * frame.size.width);
    EXPECT_FLOAT_EQ(frame.getMinY(), kH - 100 - 214);
}

TEST_F(FeverLayerTest, SixtyTicksEveryHalfSecondThenTheEnd) {
    start(60);
    EXPECT_TRUE(layer_->meterBack()->isVisible());
    // Sixty ticks take 1800 frames; the 120 beyond them would expose a tick or a second end that
    // came too late.
    run(30 * 60 + 120);
    std::vector<int> expected;
    for (int i = 1; i <= 60; ++i)
        expected.push_back(i);
    EXPECT_EQ(fever_.ticks, expected);
    ASSERT_EQ(fever_.tickTimes.size(), 60u);
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(fever_.tickTimes[i], 30 * (i + 1)) << "tick " << i + 1;
        // The bar shows the share still left: after tick 1 it is 59 / 60, about 98.33, and after
        // tick 60 it is 0.
        EXPECT_NEAR(fever_.percentages[i], (60 - (i + 1)) / 60.0 * 100, 1e-4);
    }
    EXPECT_EQ(fever_.ends, 1);
    EXPECT_EQ(fever_.endTime, 30 * 60);
    EXPECT_FALSE(layer_->isFeverMode());
    EXPECT_FALSE(layer_->isTicking());
    EXPECT_EQ(layer_->getElapsedTicks(), 0);
    EXPECT_EQ(layer_->getTotalTicks(), 0);
    EXPECT_EQ(layer_->meterBar()->getPercentage(), 0);
    EXPECT_FALSE(layer_->meterBack()->isVisible());
    EXPECT_FALSE(layer_->meterBar()->isVisible());
}

TEST_F(FeverLayerTest, MoreTicksLengthenARunningFeverWithoutRedrawingTheBar) {
    start(60);
    run(50 * 30);
    ASSERT_EQ(fever_.ticks.size(), 50u);
    const float before = layer_->meterBar()->getPercentage();
    layer_->plusFeverTime(60);
    EXPECT_EQ(layer_->getTotalTicks(), 120);
    EXPECT_EQ(layer_->meterBar()->getPercentage(), before);
    run(30);
    // This is tick 51 of the new total of 120, so 69 are left and the bar stands at 57.5. It rises
    // from about 16.67, because the added ticks show only at the next tick.
    EXPECT_NEAR(fever_.percentages.back(), 69.0 / 120 * 100, 1e-4);
    run(70 * 30);
    EXPECT_EQ(fever_.ticks.size(), 120u);
    EXPECT_EQ(fever_.ticks.back(), 120);
    EXPECT_EQ(fever_.ends, 1);
}

TEST_F(FeverLayerTest, MoreTicksWhileOffChangeNothing) {
    layer_->plusFeverTime(60);
    EXPECT_EQ(layer_->getTotalTicks(), 0);
    EXPECT_FALSE(layer_->isFeverMode());
}

// Two ticks make one second. The return value is the number of whole seconds the fever used, so
// the caller can treat the rest of the time away as normal time. With 59 of 60 ticks done only
// half a second is left, which counts as 0 seconds but still ends the fever.
TEST_F(FeverLayerTest, TimeAwayUsesUpFever) {
    struct Case {
        int ticks, alreadyDone;
        long seconds;
        long consumed;
        bool stillRuns;
        int elapsedAfter;
    };
    const Case cases[] = {
        {60, 0, 10, 10, true, 20},  // 10 s of 30 s left: 20 ticks used
        {60, 0, 40, 30, false, 0},  // more than is left: fever ends, the rest counts
        {60, 0, 30, 30, false, 0},  // exactly what is left ends it too
        {60, 0, 0, 0, true, 0},     // no time away
        {60, 59, 1, 0, false, 0},   // one tick left is no whole second
        {60, 59, 5000, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ticks << " ticks, " << c.alreadyDone << " done, "
                                        << c.seconds << " s away");
        // Clears the log of the previous case. The object keeps its address, so the layer's
        // delegate pointer stays good, but the assignment also resets `layer`, which is set again
        // before any tick.
        fever_ = RecordingFever();
        fever_.layer = layer_;
        start(c.ticks);
        run(30 * c.alreadyDone);
        ASSERT_EQ(static_cast<int>(fever_.ticks.size()), c.alreadyDone);
        EXPECT_EQ(layer_->consumeFeverTime(c.seconds), c.consumed);
        EXPECT_EQ(layer_->isFeverMode(), c.stillRuns);
        EXPECT_EQ(layer_->isTicking(), c.stillRuns);
        EXPECT_EQ(layer_->getElapsedTicks(), c.elapsedAfter);
        // An end reached through time away is reported like a normal one, while the skipped ticks
        // are not reported singly.
        EXPECT_EQ(fever_.ends, c.stillRuns ? 0 : 1);
        EXPECT_EQ(static_cast<int>(fever_.ticks.size()), c.alreadyDone) << "no tick is told";
        if (c.stillRuns) {
            // The bar is redrawn at once here: 20 of 60 ticks used leaves about 66.67.
            EXPECT_NEAR(layer_->meterBar()->getPercentage(),
                        (c.ticks - c.elapsedAfter) * 100.0 / c.ticks, 1e-4);
        } else {
            EXPECT_EQ(layer_->meterBar()->getPercentage(), 0);
            EXPECT_FALSE(layer_->meterBack()->isVisible());
        }
        // End whatever still runs before the next case.
        layer_->consumeFeverTime(1000000);
    }
}

TEST_F(FeverLayerTest, TimeAwayWithoutFeverUsesNothing) {
    EXPECT_EQ(layer_->consumeFeverTime(100), 0);
    EXPECT_EQ(fever_.ends, 0);
}

TEST_F(FeverLayerTest, AStartedFeverWithoutItsTicksScheduledWaits) {
    // The tutorial's short fever is set up before its ticks start.
    layer_->initFeverTime(9);
    run(120);
    // Setting up the fever alone lets no time pass: 120 frames would have been four ticks. After
    // startFeverTime() all nine ticks still come.
    EXPECT_TRUE(fever_.ticks.empty());
    layer_->startFeverTime();
    run(9 * 30);
    EXPECT_EQ(fever_.ticks.size(), 9u);
    EXPECT_EQ(fever_.ends, 1);
}

TEST_F(FeverLayerTest, ScreenshotOfTheMeter) {
    start(60);
    // Twenty of sixty ticks leave the bar two thirds full, so the sample at 20% of the frame's
    // width falls on the bar and the one at 90% beyond its end.
    run(20 * 30);
    shoot("fever-meter-two-thirds");
    const engine::Rect frame = layer_->meterBack()->boundingBox();
    // The bar's left part shows; far right of the frame it has shrunk away.
    const engine::Color4B left =
        pixelAt(frame.getMinX() + frame.size.width * 0.2f, frame.getMidY());
    const engine::Color4B right =
        pixelAt(frame.getMinX() + frame.size.width * 0.9f, frame.getMidY());
    EXPECT_NE(left, right);
}

}  // namespace
