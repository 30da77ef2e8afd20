/*
 * Pins down on which frame timers and per-frame updates fire, by driving the director frame by
 * frame and counting callbacks. At the usual step sixty frames make one second, so an interval of
 * 0.5 is due every 30 frames. Most tests hang timers on a child of the running scene; others use
 * nodes outside it to show what entering, pausing, removal and cleanup do to a timer. Callbacks
 * capture counters or logs that are local to the test, so a timer must not outlive them while
 * frames still run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFrames.h"

using namespace engine;
using testsupport::EngineTest;
using testsupport::kFrame;

namespace {

// A scene running in the director with one child node to hang timers on.
class SchedulerTest : public EngineTest {
protected:
    // The base set-up runs first, since the scene is then handed to the director.
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        director().runWithScene(scene);
    }

    // Runs frames one at a time and returns the frame numbers (1-based) at which `fires` grew.
    std::vector<int> firingFrames(int frames, const int& fires) {
        std::vector<int> at;
        for (int f = 1; f <= frames; ++f) {
            // The counter is taken by reference, so this sees what the callbacks add during the
            // frame. Two fires in one frame would list that frame twice.
            int before = fires;
            runFrames(1);
            for (int i = before; i < fires; ++i)
                at.push_back(f);
        }
        return at;
    }

    // Plain pointers set in SetUp; the running scene holds the node as its child.
    Scene* scene = nullptr;
    Node* node = nullptr;
};

}  // namespace

TEST_F(SchedulerTest, ThreeSecondTimerFiresOnTheHundredAndEightiethFrameAndKeepsAnExactRate) {
    int fires = 0;
    node->schedule([&](float) { ++fires; }, 3.0f, "main");
    runFrames(179);
    EXPECT_EQ(fires, 0);
    runFrames(1);
    EXPECT_EQ(fires, 1);
    // A long run does not drift: 100 intervals make 100 fires, on the last frame.
    runFrames(180 * 99 - 1);
    // 180 + 180 * 99 - 1 = 17999 frames have run, one short of 100 intervals of 180.
    EXPECT_EQ(fires, 99);
    runFrames(1);
    EXPECT_EQ(fires, 100);
}

TEST_F(SchedulerTest, IntervalDelayAndRepeatDecideTheFiringFrames) {
    struct Case {
        const char* name;
        float interval;
        // Counts the fires after the first: 2 gives three fires and 0 gives one.
        unsigned repeat;
        float delay;
        std::vector<int> frames;
    };
    // With a delay, the delay replaces the first interval: 0.5 s is frame 30, then 60 more each
    // time give 90 and 150. Without one, the first fire waits a whole interval.
    const Case cases[] = {
        {"half second for ever", 0.5f, Scheduler::kRepeatForever, 0, {30, 60, 90, 120, 150, 180}},
        {"delay, then the interval", 1.0f, 2, 0.5f, {30, 90, 150}},
        {"no delay: first fire after one interval", 1.0f, 2, 0, {60, 120, 180}},
        {"zero interval: every frame", 0, 3, 0, {1, 2, 3, 4}},
        {"one-shot", 0, 0, 0.25f, {15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int fires = 0;
        node->schedule([&](float) { ++fires; }, c.interval, c.repeat, c.delay, c.name);
        EXPECT_EQ(firingFrames(200, fires), c.frames);
        // A finite timer has used up its repeats within the 200 frames and is gone; only the
        // endless one is still scheduled.
        EXPECT_EQ(node->isScheduled(c.name), c.repeat == Scheduler::kRepeatForever);
        // Stops the endless timer, whose callback refers to a counter that ends with this loop
        // pass.
        node->unschedule(c.name);
    }
}

TEST_F(SchedulerTest, ALongFrameFiresOnceAndSpreadsTheBacklogOverTheNextFrames) {
    std::vector<float> passed;
    node->schedule([&](float dt) { passed.push_back(dt); }, 3.0f, "main");
    runFrames(1, 10.0f);
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_FLOAT_EQ(passed[0], 10.0f);  // the callback sees the time since the last fire
    // Each fire takes one interval off the backlog, and a frame fires at most once: 10 - 3 = 7, 7
    // - 3 = 4, 4 - 3 = 1.
    runFrames(1);
    runFrames(1);
    EXPECT_EQ(passed.size(), 3u);  // 7 s and then 4 s of backlog left
    runFrames(1);
    EXPECT_EQ(passed.size(), 3u);  // about 1 s left: below the interval
}

TEST_F(SchedulerTest, SchedulingAPendingOneShotAgainRenewsIt) {
    int fires = 0;
    auto once = [&](float) { ++fires; };
    node->scheduleOnce(once, 1.0f, "bonus");
    runFrames(30);
    // The first countdown would have ended on frame 60; the renewed one ends on frame 30 + 60 =
    // 90.
    node->scheduleOnce(once, 1.0f, "bonus");  // countdown restarts here
    runFrames(59);
    EXPECT_EQ(fires, 0);
    EXPECT_TRUE(node->isScheduled("bonus"));
    runFrames(1);
    EXPECT_EQ(fires, 1);
    runFrames(120);
    EXPECT_EQ(fires, 1);
    EXPECT_FALSE(node->isScheduled("bonus"));
}

TEST_F(SchedulerTest, AOneShotMayScheduleItselfAgainFromItsCallback) {
    int fires = 0;
    // Held in a named variable so that the callback can refer to itself; it has to stay alive
    // until the last fire.
    std::function<void(float)> again = [&](float) {
        // Fires 1 and 2 schedule the next one, and the third ends the chain.
        if (++fires < 3)
            node->scheduleOnce(again, 0.5f, "again");
    };
    node->scheduleOnce(again, 0.5f, "again");
    EXPECT_EQ(firingFrames(200, fires), (std::vector<int>{30, 60, 90}));
    EXPECT_FALSE(node->isScheduled("again"));
}

TEST_F(SchedulerTest, UnschedulingFromACallbackSkipsOnlyWhatWasUnscheduled) {
    std::vector<std::string> log;
    Node* other = Node::create();
    scene->addChild(other);
    // All three timers are due on frame 30. The first removes "b", which has not run yet, and
    // itself; "c" on the same node must still run in that frame and again on frame 60.
    node->schedule(
        [&](float) {
            log.push_back("a");
            other->unschedule("b");
            node->unschedule("a");
        },
        0.5f, "a");
    other->schedule([&](float) { log.push_back("b"); }, 0.5f, "b");
    node->schedule([&](float) { log.push_back("c"); }, 0.5f, "c");
    runFrames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "c"}));
}

TEST_F(SchedulerTest, ATimerScheduledFromACallbackStartsCountingAtTheNextUpdate) {
    int late = 0;
    // Both timers are one-shots with no interval or delay, so each is due on the first update that
    // counts it.
    node->schedule([&](float) { node->schedule([&](float) { ++late; }, 0, 0, 0, "late"); }, 0, 0, 0,
                   "first");
    runFrames(1);
    EXPECT_EQ(late, 0);
    runFrames(1);
    EXPECT_EQ(late, 1);
}

TEST_F(SchedulerTest, TimersRunBeforePerFrameUpdatesWhichRunByPriority) {
    std::vector<std::string> log;
    Node* early = Node::create();
    Node* late = Node::create();
    Scheduler& scheduler = director().getScheduler();
    // Registered before the one with priority -5, so the expected order can only come from the
    // priorities.
    scheduler.scheduleUpdate([&](float) { log.push_back("late update"); }, late, 5, false);
    scheduler.scheduleUpdate([&](float) { log.push_back("early update"); }, early, -5, false);
    node->schedule([&](float) { log.push_back("timer"); }, 0, "t");
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "early update", "late update"}));
    // Neither node is in the scene, so their updates are taken off by target before the log they
    // write to goes away.
    scheduler.unscheduleAllForTarget(early);
    scheduler.unscheduleAllForTarget(late);
}

TEST_F(SchedulerTest, PausedNodeKeepsItsAccumulatedTimeAndDirectorPauseStopsEverything) {
    int fires = 0;
    node->schedule([&](float) { ++fires; }, 1.0f, "t");
    runFrames(30);
    // The 30 frames counted so far are kept, so only 30 more are needed after resuming.
    node->pauseSchedulerAndActions();
    runFrames(100);
    EXPECT_EQ(fires, 0);
    node->resumeSchedulerAndActions();
    runFrames(30);
    EXPECT_EQ(fires, 1);  // half a second before the pause and half after

    director().pause();
    runFrames(120);
    EXPECT_EQ(fires, 1);
    director().resume();
    runFrames(60);
    EXPECT_EQ(fires, 2);
}

TEST_F(SchedulerTest, OnlyEnteredNodesRunTimersEvenWithoutAParent) {
    int loose = 0, entered = 0;
    // No parent holds these nodes, so the references here keep them alive while frames run.
    RefPtr<Node> looseNode = Node::create();
    RefPtr<Node> singleton = Node::create();
    // Scheduling on a node that has not entered is accepted, but the timer stays paused.
    looseNode->schedule([&](float) { ++loose; }, 0, "t");
    singleton->onEnter();  // a parentless node marked entered: its timers run
    singleton->schedule([&](float) { ++entered; }, 0, "t");
    runFrames(3);
    EXPECT_EQ(loose, 0);
    EXPECT_EQ(entered, 3);
    singleton->onExit();
    runFrames(3);
    EXPECT_EQ(entered, 3);
    singleton->cleanup();
    looseNode->cleanup();
}

TEST_F(SchedulerTest, RemovalWithCleanupStopsTimersAndRemovalWithoutKeepsThemForLater) {
    int cleaned = 0, kept = 0;
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    a->schedule([&](float) { ++cleaned; }, 0, "t");
    b->schedule([&](float) { ++kept; }, 0, "t");
    // Once out of the tree, b has no parent to hold it; without this reference it could be freed
    // before it is added again.
    RefPtr<Node> holdB(b);
    a->removeFromParentAndCleanup(true);
    b->removeFromParentAndCleanup(false);
    EXPECT_FALSE(a->isScheduled("t"));
    runFrames(2);
    EXPECT_EQ(cleaned, 0);
    EXPECT_EQ(kept, 0);  // not running while out of the tree
    scene->addChild(b);
    runFrames(2);
    EXPECT_EQ(kept, 2);
}

TEST_F(SchedulerTest, ACallbackMayRemoveItsOwnNode) {
    bool destroyed = false;
    // The destructor reports through the pointer, so flag must be set before the node can be
    // destroyed.
    struct Watched : Node {
        bool* flag = nullptr;
        ~Watched() override { *flag = true; }
    };
    auto* watched = new Watched();
    watched->flag = &destroyed;
    // Hands the creator's reference to the pool, leaving the scene to keep the node alive until it
    // is removed.
    watched->autorelease();
    scene->addChild(watched);
    int fires = 0;
    watched->schedule(
        [&, watched](float) {
            ++fires;
            watched->removeFromParentAndCleanup(true);
            EXPECT_FALSE(destroyed);  // detached at once, freed when the pool drains
            EXPECT_EQ(watched->getParent(), nullptr);
        },
        0, "t");
    runFrames(3);
    // Cleanup also took the timer off, so the two later frames add nothing.
    EXPECT_EQ(fires, 1);
    EXPECT_TRUE(destroyed);
}
