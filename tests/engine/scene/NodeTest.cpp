/*
 * Exercises Node on its own: the order of children, transforms, drawing, enter and exit hooks, and
 * actions while a node is out of the tree. Probe nodes draw a quad marked with their id and log
 * their hooks, so a draw list or a log can be compared as a plain sequence. Tests of hooks and
 * actions need a running scene in the director, since addChild enters a child only under a running
 * parent; the others work on loose nodes. A node that must outlast its removal over some frames is
 * held in a RefPtr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Move.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFrames.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// Draws one untextured quad whose red channel names it, and logs its lifecycle hooks.
class Probe : public Node {
public:
    // The lambda sets the fields before init() and returns false if init() fails, which tells
    // finishCreate that there is no usable node. The size is set only once init() has succeeded.
    static Probe* create(int id, std::vector<std::string>* log = nullptr) {
        return finishCreate(new Probe(), [&](Probe* probe) {
            probe->id_ = id;
            probe->log_ = log;
            if (!probe->init())
                return false;
            probe->setContentSize(Size(1, 1));
            return true;
        });
    }
    void onEnter() override {
        // Noted before the base call, which passes the hook on to the children; the other way
        // round the children would be logged ahead of their parent.
        note("enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("finish");
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        note("exit");
        Node::onExit();
    }
    // The id takes the red channel, which holds 0 to 255, so an inherited red tint is lost and
    // only green, blue and opacity show the cascade. Of the corners only the first is set: the
    // node's own origin in world space.
    void draw(DrawList& list, const AffineTransform& toWorld, uint8_t opacity,
              Color3B color) override {
        DrawQuad quad;
        quad.corners[0] = toWorld.apply(Vec2());
        quad.color = Color4B{static_cast<uint8_t>(id_), color.g, color.b, opacity};
        list.addQuad(quad);
    }

private:
    void note(const char* hook) {
        if (log_)
            log_->push_back(std::string(hook) + " " + std::to_string(id_));
    }
    int id_ = 0;
    std::vector<std::string>* log_ = nullptr;
};

std::vector<int> tagsOf(const Node* parent) {
    std::vector<int> tags;
    for (const Node* child : parent->getChildren())
        tags.push_back(child->getTag());
    return tags;
}

// Draws the tree into a fresh list and reads the ids back from the red channel, first drawn first.
// visit() is not const, hence the cast.
std::vector<int> drawnIds(const Node* root) {
    DrawList list;
    const_cast<Node*>(root)->visit(list, AffineTransform::identity());
    std::vector<int> ids;
    for (const DrawQuad& q : list.quads())
        ids.push_back(q.color.r);
    return ids;
}

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

}  // namespace

using NodeTest = EngineTest;

TEST_F(NodeTest, ChildrenStaySortedByZWithTiesInArrivalOrderAlsoAfterReordering) {
    Node* parent = Node::create();
    parent->addChild(Node::create(), 0, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 0, 3);
    parent->addChild(Node::create(), 1, 4);
    parent->addChild(Node::create(), -1, 5);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 5, 1, 3, 4}));

    // Re-ordering, even to the same z, makes the child the newest arrival at that z.
    parent->reorderChild(parent->getChildByTag(1), 0);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 5, 3, 1, 4}));
    // The z is the same as before, yet 2 now goes behind 5: setZOrder counts as a new arrival,
    // just like reorderChild.
    parent->getChildByTag(2)->setZOrder(-1);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{5, 2, 3, 1, 4}));
    parent->getChildByTag(4)->setZOrder(-7);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{4, 5, 2, 3, 1}));

    // Many equal z values keep arrival order (a stable order, not a re-sort).
    Node* many = Node::create();
    for (int i = 0; i < 50; ++i)
        many->addChild(Node::create(), i % 3, i);
    // -1 is below every z used here, so the first child skips the tag check. Tags grow with
    // arrival, so within one z they must rise: 0, 3, 6 and so on for z 0.
    int lastZ = -1, lastTag = -1;
    for (const Node* child : many->getChildren()) {
        if (child->getZOrder() == lastZ) {
            EXPECT_GT(child->getTag(), lastTag);
        }
        EXPECT_GE(child->getZOrder(), lastZ);
        lastZ = child->getZOrder();
        lastTag = child->getTag();
    }
}

TEST_F(NodeTest, VisitDrawsNegativeZChildrenFirstThenTheNodeThenTheRest) {
    Probe* root = Probe::create(10);
    root->addChild(Probe::create(1), 1);
    root->addChild(Probe::create(2), -1);
    root->addChild(Probe::create(3), 0);
    // At z -2 it would be drawn first; being hidden, it and its visible child 5 are both skipped.
    Probe* hidden = Probe::create(4);
    hidden->addChild(Probe::create(5));
    hidden->setVisible(false);
    root->addChild(hidden, -2);
    EXPECT_EQ(drawnIds(root), (std::vector<int>{2, 10, 3, 1}));
}

TEST_F(NodeTest, OpacityAndColourCascadeAsAProduct) {
    Probe* parent = Probe::create(1);
    Probe* child = Probe::create(2);
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->setColor(Color3B{255, 128, 255});
    DrawList list;
    parent->visit(list, AffineTransform::identity(), 255);
    ASSERT_EQ(list.quads().size(), 2u);
    EXPECT_EQ(list.quads()[0].color.a, 128);
    // 128 * 128 / 255 is about 64.3, stored as 64. The child sets no colour of its own, so the
    // parent's green of 128 comes through unchanged.
    EXPECT_EQ(list.quads()[1].color.a, 64);
    EXPECT_EQ(list.quads()[1].color.g, 128);
}

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    struct Case {
        const char* name;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        bool ignoreAnchor;
        Rect box;
    };
    // The content is 100 x 50 and the anchor is put at (200, 300), so a centre anchor gives 200 -
    // 50 and 300 - 25. The quarter turn about the corner takes the width downwards: the box runs
    // from y 200 to 300 and is 50 wide. An anchor of 1.05 shifts the node 105 to the left, to 95.
    const Case cases[] = {
        {"bottom-left anchor", {0, 0}, 1, 1, 0, false, {200, 300, 100, 50}},
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, false, {150, 275, 100, 50}},
        {"centre anchor, doubled", {0.5f, 0.5f}, 2, 2, 0, false, {100, 250, 200, 100}},
        {"bottom-centre anchor, stretched", {0.5f, 0}, 2, 0.5f, 0, false, {100, 300, 200, 25}},
        {"centre anchor, quarter turn", {0.5f, 0.5f}, 1, 1, 90, false, {175, 250, 50, 100}},
        {"corner anchor, quarter turn clockwise", {0, 0}, 1, 1, 90, false, {200, 200, 50, 100}},
        {"anchor ignored for position", {0.5f, 0.5f}, 1, 1, 0, true, {200, 300, 100, 50}},
        {"anchor outside the node", {1.05f, 0}, 1, 1, 0, false, {95, 300, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setPosition(200, 300);
        node->setAnchorPoint(c.anchor);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        expectRect(node->boundingBox(), c.box);
    }
}

TEST_F(NodeTest, ConvertsBetweenWorldAndNodeSpaceThroughTheParents) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(20, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    parent->addChild(child);

    // The child's anchor, its point (10, 10), lies at its position (10, 10), so its origin falls
    // on the parent's origin, world (100, 100). From there 20 doubles to 40, giving 140. The AR
    // calls measure from the anchor, which is at 100 + 2 * 10 = 120.
    EXPECT_EQ(child->convertToWorldSpace(Vec2(0, 0)), Vec2(100, 100));
    EXPECT_EQ(child->convertToWorldSpace(Vec2(20, 20)), Vec2(140, 140));
    EXPECT_EQ(child->convertToNodeSpace(Vec2(140, 140)), Vec2(20, 20));
    EXPECT_EQ(child->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(120, 120));
    EXPECT_EQ(child->convertToNodeSpaceAR(Vec2(120, 120)), Vec2(0, 0));

    // With a turned parent and an unevenly scaled child there are no round values to compare, so
    // going there and back must give the same point.
    parent->setRotation(30);
    child->setScaleX(0.5f);
    for (Vec2 p : {Vec2(0, 0), Vec2(3, -7), Vec2(-40, 12.5f)}) {
        Vec2 back = child->convertToNodeSpace(child->convertToWorldSpace(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
}

TEST_F(NodeTest, TreeOperationsRefuseBadRequestsAndFindChildrenByTag) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child, 0, 45);
    EXPECT_EQ(parent->getChildByTag(45), child);
    EXPECT_EQ(parent->getChildByTag(55), nullptr);

    LogCapture log;
    Node* other = Node::create();
    other->addChild(child);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(log.count("node", "already has a parent"), 1);
    // parent already holds child, so accepting this would close a loop in the tree.
    child->addChild(parent);
    EXPECT_EQ(parent->getParent(), nullptr);
    EXPECT_EQ(log.count("node", "cycle"), 1);
    parent->addChild(nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(log.count("node", "null node"), 1);
    EXPECT_EQ(log.count("node"), 3);  // one line each, nothing else

    parent->removeChildByTag(45);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(NodeTest, EnterAndExitHooksReachTheWholeSubtreeInOrder) {
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    director().runWithScene(scene);

    Probe* parent = Probe::create(1, &log);
    parent->addChild(Probe::create(2, &log));
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    // Two passes over the subtree: both nodes have entered before either hears the finish.
    EXPECT_EQ(log, (std::vector<std::string>{"enter 1", "enter 2", "finish 1", "finish 2"}));

    log.clear();
    parent->addChild(Probe::create(3, &log));  // joins a running parent
    EXPECT_EQ(log, (std::vector<std::string>{"enter 3", "finish 3"}));

    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"exit 1", "exit 2", "exit 3"}));
    EXPECT_FALSE(parent->isRunning());
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndWithoutKeepsThemPaused) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    Node* cleaned = Node::create();
    Node* kept = Node::create();
    // The scene's reference goes with the removal, so without this one kept could be freed during
    // the frames it spends outside. cleaned has no such hold and is read straight after its
    // removal, before another frame runs.
    RefPtr<Node> holdKept(kept);
    scene->addChild(cleaned);
    scene->addChild(kept);
    cleaned->runAction(MoveBy::create(1, Vec2(60, 0)));
    kept->runAction(MoveBy::create(1, Vec2(60, 0)));
    testsupport::EngineTest::runFrames(30);
    cleaned->removeFromParentAndCleanup(true);
    kept->removeFromParentAndCleanup(false);
    EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
    testsupport::EngineTest::runFrames(30);
    // Half of the one second move had run before the removal, and the 30 frames outside added
    // nothing.
    EXPECT_NEAR(kept->getPositionX(), 30, 1e-3);
    scene->addChild(kept);
    testsupport::EngineTest::runFrames(30);
    EXPECT_NEAR(kept->getPositionX(), 60, 1e-3);
}

TEST_F(NodeTest, PauseAppliesToTheNodeOnlyAndSurvivesReentering) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    parent->runAction(MoveBy::create(1, Vec2(60, 0)));
    child->runAction(MoveBy::create(1, Vec2(60, 0)));
    parent->pauseSchedulerAndActions();
    runFrames(30);
    EXPECT_EQ(parent->getPositionX(), 0);
    EXPECT_NEAR(child->getPositionX(), 30, 1e-3);

    // A paused node taken out and put back stays paused until resumed.
    RefPtr<Node> hold(parent);
    // Without the cleanup the action and the pause both survive the trip; hold keeps the node
    // alive when the scene lets go.
    parent->removeFromParentAndCleanup(false);
    scene->addChild(parent);
    runFrames(30);
    EXPECT_EQ(parent->getPositionX(), 0);
    parent->resumeSchedulerAndActions();
    runFrames(60);
    // None of the one second move had been used up, so the 60 frames after the resume carry the
    // node over the full 60.
    EXPECT_NEAR(parent->getPositionX(), 60, 1e-3);
}

TEST_F(NodeTest, CachedTransformFollowsEveryChangeAfterMovesAlone) {
    // After each step (some read the transform in between, some not), the node's transform is
    // the one a fresh node with the same settings gets.
    struct Settings {
        Vec2 position, anchor{0.25f, 0.5f};
        Size content{100, 50};
        float scaleX = 1, scaleY = 1, rotation = 0;
        bool ignoreAnchor = false;
    };
    auto apply = [](Node* node, const Settings& s) {
        node->setContentSize(s.content);
        node->setAnchorPoint(s.anchor);
        node->setScaleX(s.scaleX);
        node->setScaleY(s.scaleY);
        node->setRotation(s.rotation);
        node->setIgnoreAnchorPointForPosition(s.ignoreAnchor);
        node->setPosition(s.position);
    };
    // change edits the wanted settings, each step on top of the last; readAfter says whether the
    // transform is read and compared now. An unread step lets its change pile up with the next
    // one, and an empty name continues the step before.
    struct Step {
        const char* what;
        void (*change)(Settings&);
        bool readAfter;
    };
    const Step steps[] = {
        {"moved",
         [](Settings& s) {
             s.position = {10, 20};
         },
         true},
        {"moved twice unread",
         [](Settings& s) {
             s.position = {11, 21};
         },
         false},
        {"",
         [](Settings& s) {
             s.position = {-3.5f, 7};
         },
         true},
        {"turned after a move", [](Settings& s) { s.rotation = 30; }, true},
        {"moved while turned",
         [](Settings& s) {
             s.position = {40, -8};
         },
         true},
        {"moved, then scaled unread",
         [](Settings& s) {
             // Still unread when the scale follows, so the next read must show both the new
             // position and the new scale.
             s.position = {1, 2};
         },
         false},
        {"",
         [](Settings& s) {
             s.scaleX = 2;
             s.scaleY = 0.5f;
         },
         true},
        {"scaled, then moved unread", [](Settings& s) { s.scaleX = 3; }, false},
        {"",
         [](Settings& s) {
             // The factor of 3 has not been read yet; the move must not make the node forget it.
             s.position = {5, 6};
         },
         true},
        {"resized",
         [](Settings& s) {
             s.content = {30, 80};
         },
         true},
        {"re-anchored, then moved",
         [](Settings& s) {
             s.anchor = {1, 0};
         },
         false},
        {"",
         [](Settings& s) {
             s.position = {9, 9};
         },
         true},
        {"anchor ignored", [](Settings& s) { s.ignoreAnchor = true; }, true},
        {"moved with the anchor ignored",
         [](Settings& s) {
             s.position = {-9, 4};
         },
         true},
    };
    Node* node = Node::create();
    Settings now;
    apply(node, now);
    // Reads once, so the steps start from a transform already computed and not from a node never
    // asked before.
    node->nodeToParentTransform();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Lets the ifs below tell what the step changed. Calling every setter each time could
        // force a full recalculation and hide a move that is not followed.
        Settings before = now;
        step.change(now);
        // Only what changed is set, as game code does.
        if (now.position != before.position)
            node->setPosition(now.position);
        if (now.rotation != before.rotation)
            node->setRotation(now.rotation);
        if (now.scaleX != before.scaleX)
            node->setScaleX(now.scaleX);
        if (now.scaleY != before.scaleY)
            node->setScaleY(now.scaleY);
        if (now.content != before.content)
            node->setContentSize(now.content);
        if (now.anchor != before.anchor)
            node->setAnchorPoint(now.anchor);
        if (now.ignoreAnchor != before.ignoreAnchor)
            node->setIgnoreAnchorPointForPosition(now.ignoreAnchor);
        if (!step.readAfter)
            continue;
        Node* fresh = Node::create();
        apply(fresh, now);
        const AffineTransform got = node->nodeToParentTransform();
        const AffineTransform want = fresh->nodeToParentTransform();
        // Compared exactly, unlike the rectangles above: the same settings must give the same
        // floats however the node got there, so no rounding may build up over a run of moves.
        EXPECT_EQ(got.a, want.a);
        EXPECT_EQ(got.b, want.b);
        EXPECT_EQ(got.c, want.c);
        EXPECT_EQ(got.d, want.d);
        EXPECT_EQ(got.tx, want.tx);
        EXPECT_EQ(got.ty, want.ty);
    }
}

TEST_F(NodeTest, ALeafThatGainsChildrenDrawsThemAroundItselfAndThroughItsTransform) {
    Probe* root = Probe::create(10);
    root->setPosition(100, 50);
    root->setOpacity(128);
    // Drawn once without children, so that adding them afterwards is a change to a node already
    // visited.
    EXPECT_EQ(drawnIds(root), (std::vector<int>{10}));

    Probe* above = Probe::create(1);
    above->setPosition(3, 4);
    root->addChild(above, 1);
    root->addChild(Probe::create(2), -1);
    DrawList list;
    root->visit(list, AffineTransform::identity());
    ASSERT_EQ(list.quads().size(), 3u);
    EXPECT_EQ(list.quads()[0].color.r, 2);
    EXPECT_EQ(list.quads()[1].color.r, 10);
    EXPECT_EQ(list.quads()[2].color.r, 1);
    EXPECT_EQ(list.quads()[2].corners[0], Vec2(103, 54));
    EXPECT_EQ(list.quads()[2].color.a, 128);

    // Moved alone, then left a leaf again.
    root->setPosition(0, 0);
    // visit() adds to the list, so without the clearing index 2 would still be the quad of the
    // earlier visit.
    list.clear();
    root->visit(list, AffineTransform::identity());
    EXPECT_EQ(list.quads()[2].corners[0], Vec2(3, 4));
    root->removeAllChildren();
    EXPECT_EQ(drawnIds(root), (std::vector<int>{10}));
}
