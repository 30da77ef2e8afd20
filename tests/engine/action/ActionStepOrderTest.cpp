#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Create.h"
#include "tests/engine/action/ActionFixture.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Writes its name into the log at every step.
Action* logging(Log* log, const std::string& name) {
    return RepeatForever::create(Sequence::create(
        DelayTime::create(0), CallFunc::create([log, name] { log->push_back(name); })));
}

// Writes its name once, at its first step, and is done.
Action* once(Log* log, const std::string& name) {
    return CallFunc::create([log, name] { log->push_back(name); });
}

struct Watched : Node {
    explicit Watched(bool* destroyed) : destroyed_(destroyed) {}
    ~Watched() override { *destroyed_ = true; }
    static Watched* create(bool* destroyed) {
        auto* node = new Watched(destroyed);
        return finishCreate(node, node->init());
    }
    bool* destroyed_;
};

// Nodes in the scene, each with one logging action named after it ("a", "b", ...).
class StepOrderTest : public ActionTest {
protected:
    void SetUp() override { start(); }

    // A fresh director and scene; the cases of a table call it again.
    void start() {
        ActionTest::SetUp();
        log.clear();
        nodes.clear();
        for (char name : std::string("abc")) {
            Node* n = Node::create();
            scene->addChild(n);
            n->runAction(logging(&log, std::string(1, name)));
            nodes.push_back(n);
        }
    }

    // The log of the next frame alone.
    Log frame() {
        log.clear();
        runFrames(1);
        return log;
    }

    Log log;
    std::vector<Node*> nodes;
};

}  // namespace

TEST_F(StepOrderTest, AnActionJoiningAnEarlierNodeStepsBesideThatNodesOthers) {
    // Run between frames, from a timer and from the action pass: each starts when its contract
    // says and then steps right after its node's older actions, before the later nodes'.
    struct Case {
        const char* when;
        Log firstFrame;
    };
    const Case cases[] = {
        {"between frames", {"a", "a2", "b", "c"}},
        {"from a timer", {"a", "a2", "b", "c"}},
        {"from an action", {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        start();
        const std::string when = c.when;
        if (when == "between frames") {
            nodes[0]->runAction(logging(&log, "a2"));
        } else if (when == "from a timer") {
            scene->scheduleOnce([&](float) { nodes[0]->runAction(logging(&log, "a2")); }, 0, "add");
        } else {
            nodes[2]->runAction(
                CallFunc::create([&] { nodes[0]->runAction(logging(&log, "a2")); }));
        }
        EXPECT_EQ(frame(), c.firstFrame);
        EXPECT_EQ(frame(), (Log{"a", "a2", "b", "c"}));
        EXPECT_EQ(nodes[0]->getNumberOfRunningActions(), 2u);
    }
}

TEST_F(StepOrderTest, ANodeWhoseActionsAllEndedComesLastWithItsNextAction) {
    nodes[0]->stopAllActions();
    EXPECT_EQ(frame(), (Log{"b", "c"}));
    nodes[0]->runAction(logging(&log, "a"));
    EXPECT_EQ(frame(), (Log{"b", "c", "a"}));
    // Stopped and run again between the same two frames, it keeps its place.
    nodes[1]->stopAllActions();
    nodes[1]->runAction(logging(&log, "b"));
    EXPECT_EQ(frame(), (Log{"b", "c", "a"}));
}

TEST_F(StepOrderTest, PausingOneNodeAmongManyHoldsOnlyIt) {
    nodes[0]->runAction(logging(&log, "a2"));  // waits to be merged when the pause comes
    nodes[0]->pauseSchedulerAndActions();
    nodes[1]->pauseSchedulerAndActions();
    EXPECT_EQ(frame(), (Log{"c"}));
    nodes[0]->resumeSchedulerAndActions();
    EXPECT_EQ(frame(), (Log{"a", "a2", "c"}));
    // A node paused by the step before its turn is skipped in that very pass.
    nodes[0]->runAction(CallFunc::create([&] { nodes[2]->pauseSchedulerAndActions(); }));
    EXPECT_EQ(frame(), (Log{"a", "a2"}));
    nodes[1]->resumeSchedulerAndActions();
    nodes[2]->resumeSchedulerAndActions();
    EXPECT_EQ(frame(), (Log{"a", "a2", "b", "c"}));
}

TEST_F(StepOrderTest, AStepRemovingActionsAheadOfItSkipsExactlyThose) {
    Action* waiting = nullptr;
    nodes[0]->runAction(CallFunc::create([&] {
        nodes[0]->stopAction(waiting);  // the same node's, one record on
        nodes[1]->stopAllActions();     // a later node's, both of them
    }));
    waiting = nodes[0]->runAction(logging(&log, "a2"));
    nodes[1]->runAction(once(&log, "b2"));
    EXPECT_EQ(frame(), (Log{"a", "c"}));
    EXPECT_EQ(nodes[0]->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(nodes[1]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(frame(), (Log{"a", "c"}));
}

TEST_F(StepOrderTest, ANodeFreedWithRunningAndWaitingActionsLeavesTheOthersRunning) {
    bool destroyed = false;
    Watched* loose = Watched::create(&destroyed);
    scene->addChild(loose);
    loose->runAction(logging(&log, "x"));
    Node* late = Node::create();
    scene->addChild(late);
    late->runAction(logging(&log, "z"));
    EXPECT_EQ(frame(), (Log{"a", "b", "c", "x", "z"}));
    loose->runAction(logging(&log, "x2"));  // waits for the next pass to take its place
    nodes[1]->runAction(logging(&log, "b2"));
    loose->removeFromParentAndCleanup(false);
    AutoreleasePool::getInstance().drain();
    ASSERT_TRUE(destroyed);
    EXPECT_EQ(frame(), (Log{"a", "b", "b2", "c", "z"}));
    EXPECT_EQ(frame(), (Log{"a", "b", "b2", "c", "z"}));
}

TEST_F(StepOrderTest, ManyNodesComingAndGoingKeepTheirOwnActions) {
    // Enough nodes ending and joining that the storage is rewritten several times over: each
    // node must still find, pause and stop its own actions.
    std::vector<Node*> crowd;
    for (int i = 0; i < 64; ++i) {
        Node* n = Node::create();
        n->setTag(i);
        scene->addChild(n);
        n->runAction(logging(&log, "n" + std::to_string(i)))->setTag(i);
        crowd.push_back(n);
    }
    for (int round = 0; round < 4; ++round) {
        for (int i = round % 2; i < 64; i += 2)
            crowd[i]->stopAllActions();
        frame();
        for (int i = round % 2; i < 64; i += 2)
            crowd[i]->runAction(logging(&log, "n" + std::to_string(i)))->setTag(i);
        frame();
    }
    for (int i = 0; i < 64; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(crowd[i]->getNumberOfRunningActions(), 1u);
        ASSERT_NE(crowd[i]->getActionByTag(i), nullptr);
        EXPECT_EQ(crowd[i]->getActionByTag(i)->getTarget(), crowd[i]);
    }
    crowd[5]->pauseSchedulerAndActions();
    crowd[6]->stopActionByTag(6);
    const Log last = frame();
    EXPECT_EQ(std::count(last.begin(), last.end(), "n5"), 0);
    EXPECT_EQ(std::count(last.begin(), last.end(), "n6"), 0);
    EXPECT_EQ(std::count(last.begin(), last.end(), "n7"), 1);
    EXPECT_EQ(last.size(), 3u + 62u);
}
