/*
 * Tests callbacks that remove nodes or stop actions while the actions are being stepped, and nodes
 * dropped with an action still on them. Frames are run by hand at 60 a second, and the results are
 * read from flags and counters that live in the test body. WatchedNode reports its own
 * destruction, and counting() gives an action that leaves one mark for each frame it is stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/Create.h"
#include "tests/engine/action/ActionFixture.h"

using namespace engine;

namespace {

// Sets the caller's flag when it is destroyed, so that bool must outlive the node.
struct WatchedNode : Node {
    explicit WatchedNode(bool* destroyed) : destroyed_(destroyed) {}
    ~WatchedNode() override { *destroyed_ = true; }
    static WatchedNode* create(bool* destroyed) {
        auto* node = new WatchedNode(destroyed);
        return finishCreate(node, node->init());
    }
    bool* destroyed_;
};

// Counts its steps; the cheapest way to see whether an action was stepped.
Action* counting(int* steps) {
    // One pass takes no time, so the count goes up once a frame: three frames give 3.
    return RepeatForever::create(
        Sequence::create(DelayTime::create(0), CallFunc::create([steps] { ++*steps; })));
}

}  // namespace

TEST_F(ActionTest, ACallbackMayRemoveItsOwnNodeWithCleanup) {
    bool destroyed = false;
    bool ranAfter = false;
    WatchedNode* coin = WatchedNode::create(&destroyed);
    scene->addChild(coin);
    // The move lasts 0.1 s, which is six frames, so the removal falls in the last frame of the
    // first run. The callback queued behind it must then never run, neither in that frame nor
    // later.
    coin->runAction(
        Sequence::create(MoveBy::create(0.1f, Vec2(5, 5)),
                         CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(true); }),
                         CallFunc::create([&] { ranAfter = true; })));
    runFrames(6);
    EXPECT_TRUE(destroyed);  // freed when the frame's pool drained
    EXPECT_FALSE(ranAfter);
    runFrames(5);
    EXPECT_FALSE(ranAfter);
}

TEST_F(ActionTest, ACallbackStoppingOtherActionsSkipsOnlyThose) {
    int before = 0, after = 0, sibling = 0;
    Node* first = Node::create();
    Node* second = Node::create();
    scene->addChild(first);
    scene->addChild(second);
    first->runAction(counting(&before));
    // Stops `second` in the first frame, before its turn; `node`'s own later action goes on.
    node->runAction(Sequence::create(DelayTime::create(0),
                                     CallFunc::create([&] { second->stopAllActions(); })));
    // Started after the action that stops it, so its turn in the frame comes later and the count
    // stays 0.
    second->runAction(counting(&after));
    node->runAction(counting(&sibling));
    runFrames(3);
    EXPECT_EQ(before, 3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(sibling, 3);
}

TEST_F(ActionTest, ACallbackStoppingAllActionsOfItsOwnNodeEndsThemAtOnce) {
    bool tailRan = false;
    node->runAction(Sequence::create(DelayTime::create(0.1f),
                                     CallFunc::create([&] { node->stopAllActions(); }),
                                     CallFunc::create([&] { tailRan = true; })));
    // Started second, so it steps after the sequence in each frame. It moves 60 / 60 = 1 a frame,
    // and five steps from x = 10 give the 15 expected below.
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    runFrames(60);
    EXPECT_FALSE(tailRan);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The move stepped five frames; in the sixth it was stopped before its turn.
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
}

TEST_F(ActionTest, ANodeDroppedWithoutCleanupTakesItsActionsAlong) {
    bool destroyed = false;
    WatchedNode* loose = WatchedNode::create(&destroyed);
    scene->addChild(loose);
    loose->runAction(MoveBy::create(1, Vec2(60, 0)));
    // Passing false does not ask for the node's actions to be stopped, so the running move must
    // neither keep the node alive nor be stepped once it is gone.
    loose->removeFromParentAndCleanup(false);
    runFrames(2);
    EXPECT_TRUE(destroyed);
    runFrames(2);  // nothing left pointing at it
}

TEST_F(ActionTest, RemovingAParentFromAChildsCallbackIsSafe) {
    bool parentGone = false, childGone = false;
    WatchedNode* parent = WatchedNode::create(&parentGone);
    WatchedNode* child = WatchedNode::create(&childGone);
    parent->addChild(child);
    scene->addChild(parent);
    // Due in the third frame. The child goes with its parent while the child's own callback is
    // still running.
    child->runAction(Sequence::create(DelayTime::create(0.05f),
                                      CallFunc::create([parent] { parent->removeFromParent(); })));
    // Gives the parent a running action too, so both nodes lose one in the middle of a step.
    parent->runAction(MoveBy::create(1, Vec2(1, 0)));
    runFrames(4);
    EXPECT_TRUE(parentGone);
    EXPECT_TRUE(childGone);
}
