/*
 * Runs a table of one-second actions on one shared node and compares the node with an expected
 * look after 30 frames and again after 60. Each row holds a factory for the action, the two looks
 * and, if needed, a step that changes the starting state. The loop resets the node, prepares it,
 * runs the action and finally checks that no action is left on it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/action/Blink.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseIn.h"
#include "engine/action/Fade.h"
#include "engine/action/Jump.h"
#include "engine/action/Move.h"
#include "engine/action/Place.h"
#include "engine/action/Repeat.h"
#include "engine/action/Scale.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/action/Visibility.h"
#include "tests/engine/action/ActionFixture.h"

using namespace engine;

namespace {

// What a node looks like, for comparing against expected states.
struct Look {
    // The defaults of this and the next fields let a row name only what changes: {{40, 5}} sets
    // the position and leaves scale 1, opacity 255 and visible.
    Vec2 position;
    float scaleX = 1, scaleY = 1;
    int opacity = 255;
    bool visible = true;
};

Look lookOf(const Node* node) {
    return {node->getPosition(), node->getScaleX(), node->getScaleY(), node->getOpacity(),
            node->isVisible()};
}

// Positions and scales come from adding up float time steps, so they are compared with a small
// tolerance; visibility must match exactly.
void expectLook(const Look& actual, const Look& expected) {
    EXPECT_NEAR(actual.position.x, expected.position.x, 1e-3);
    EXPECT_NEAR(actual.position.y, expected.position.y, 1e-3);
    EXPECT_NEAR(actual.scaleX, expected.scaleX, 1e-4);
    EXPECT_NEAR(actual.scaleY, expected.scaleY, 1e-4);
    EXPECT_NEAR(actual.opacity, expected.opacity, 1);  // half way may round either side
    EXPECT_EQ(actual.visible, expected.visible);
}

struct Case {
    std::string name;
    // A factory, not a ready action, so the object is made when its turn comes and does not lie
    // unclaimed through the frames of earlier rows.
    std::function<Action*()> make;
    Look half;  // after half of one second (30 frames)
    Look end;   // after the whole second
    std::function<void(Node*)> prepare = nullptr;
};

}  // namespace

TEST_F(ActionTest, EveryActionReachesItsMidpointAndEndState) {
    // Every row starts here, so a move by (60, -30) is at (40, 5) half way and at (70, -10) at the
    // end.
    const Vec2 p(10, 20);
    // Some midpoints are less plain. One jump arc is at its top half way, 20 + 40 = 60, while two
    // arcs are back on the ground at 20. ScaleBy 4 reversed heads for 1 / 4, so half way it is 1 -
    // 0.75 / 2 = 0.625. Spawn's shorter part is done at half time and holds its scale of 2. Repeat
    // has made two of its four moves, 10 + 8 = 18. EaseIn at rate 2 has covered 0.5 squared, a
    // quarter of 100, which gives 35.
    const Case cases[] = {
        {"MoveBy", [] { return MoveBy::create(1, Vec2(60, -30)); }, {{40, 5}}, {{70, -10}}},
        {"MoveBy reversed",
         [] { return MoveBy::create(1, Vec2(60, -30))->reverse(); },
         {{-20, 35}},
         {{-50, 50}}},
        {"MoveTo", [] { return MoveTo::create(1, Vec2(100, 100)); }, {{55, 60}}, {{100, 100}}},
        {"JumpBy one arc",
         [] { return JumpBy::create(1, Vec2(60, 0), 40, 1); },
         {{40, 60}},
         {{70, 20}}},
        {"JumpTo two arcs",
         [] { return JumpTo::create(1, Vec2(50, 20), 30, 2); },
         {{30, 20}},
         {{50, 20}}},
        {"ScaleTo", [] { return ScaleTo::create(1, 2); }, {p, 1.5f, 1.5f}, {p, 2, 2}},
        {"ScaleTo x and y",
         [] { return ScaleTo::create(1, 2, 0.5f); },
         {p, 1.5f, 0.75f},
         {p, 2, 0.5f}},
        {"ScaleBy", [] { return ScaleBy::create(1, 3); }, {p, 2, 2}, {p, 3, 3}},
        {"ScaleBy reversed",
         [] { return ScaleBy::create(1, 4)->reverse(); },
         {p, 0.625f, 0.625f},
         {p, 0.25f, 0.25f}},
        {"FadeOut", [] { return FadeOut::create(1); }, {p, 1, 1, 127}, {p, 1, 1, 0}},
        {"FadeIn",
         [] { return FadeIn::create(1); },
         {p, 1, 1, 128},
         {p, 1, 1, 255},
         [](Node* n) { n->setOpacity(0); }},
        {"FadeTo", [] { return FadeTo::create(1, 55); }, {p, 1, 1, 155}, {p, 1, 1, 55}},
        {"DelayTime", [] { return DelayTime::create(1); }, {p}, {p}},
        {"Place", [] { return Place::create(Vec2(3, 4)); }, {{3, 4}}, {{3, 4}}},
        {"Hide", [] { return Hide::create(); }, {p, 1, 1, 255, false}, {p, 1, 1, 255, false}},
        {"Show", [] { return Show::create(); }, {p}, {p}, [](Node* n) { n->setVisible(false); }},
        {"Sequence",
         [] {
             // The first move ends exactly at half time, so the midpoint shows it complete and the
             // second one not yet begun.
             return Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)),
                                     MoveBy::create(0.5f, Vec2(0, 10)));
         },
         {{20, 20}},
         {{20, 30}}},
        {"Sequence reversed",
         [] {
             // Reversing turns round both the order and each part: down 10 in the first quarter
             // second, then the wait, which gives (10, 10) half way, then left 10 to (0, 10).
             return Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), DelayTime::create(0.25f),
                                     MoveBy::create(0.25f, Vec2(0, 10)))
                 ->reverse();
         },
         {{10, 10}},
         {{0, 10}}},
        {"Spawn of unequal lengths",
         [] { return Spawn::create(MoveBy::create(1, Vec2(10, 0)), ScaleTo::create(0.5f, 2)); },
         {{15, 20}, 2, 2},
         {{20, 20}, 2, 2}},
        {"Repeat",
         [] { return Repeat::create(MoveBy::create(0.25f, Vec2(4, 0)), 4); },
         {{18, 20}},
         {{26, 20}}},
        {"EaseIn",
         [] { return EaseIn::create(MoveBy::create(1, Vec2(100, 0)), 2); },
         {{35, 20}},
         {{110, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The node is shared, so everything lookOf() reads is put back first. A new field in Look
        // needs its reset here as well.
        node->setPosition(p);
        node->setScale(1);
        node->setOpacity(255);
        node->setVisible(true);
        // Must come after the reset, which would undo it: FadeIn starts from opacity 0 and Show
        // from a hidden node.
        if (c.prepare)
            c.prepare(node);
        Action* action = c.make();
        ASSERT_NE(action, nullptr);
        node->runAction(action);
        runFrames(30);
        {
            SCOPED_TRACE("half way");
            expectLook(lookOf(node), c.half);
        }
        runFrames(30);
        {
            SCOPED_TRACE("end");
            expectLook(lookOf(node), c.end);
        }
        // A finished action must be gone, or it would go on changing the node during the next row.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}
