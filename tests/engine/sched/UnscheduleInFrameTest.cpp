// An update taken off earlier in the same frame does not run in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFrames.h"

using namespace engine;

TEST(UnscheduleInFrame, AnUpdateUnscheduledEarlierInTheSameFrameDoesNotRun) {
    Director& director = Director::getInstance();
    director.reset();
    Scene* scene = Scene::create();
    Node* timerNode = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    Node* third = Node::create();
    for (Node* n : {timerNode, first, second, third})
        scene->addChild(n);
    director.runWithScene(scene);
    Scheduler& scheduler = director.getScheduler();
    std::vector<std::string> log;
    // A timer (timers run before updates) takes the third update off; the first update, of
    // higher priority, takes the second off; neither runs in that frame or later.
    timerNode->scheduleOnce(
        [&](float) {
            log.push_back("timer");
            scheduler.unscheduleUpdate(third);
        },
        0, "once");
    scheduler.scheduleUpdate(
        [&](float) {
            log.push_back("first");
            scheduler.unscheduleUpdate(second);
        },
        first, -1, false);
    scheduler.scheduleUpdate([&](float) { log.push_back("second"); }, second, 0, false);
    scheduler.scheduleUpdate([&](float) { log.push_back("third"); }, third, 1, false);
    director.mainLoop(testsupport::kFrame);
    director.mainLoop(testsupport::kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "first", "first"}));
    scheduler.unscheduleAllForTarget(first);
    director.reset();
}
