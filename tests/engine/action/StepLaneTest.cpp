#include <gtest/gtest.h>

#include <functional>

#include "engine/action/ActionInterval.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseIn.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Scale.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "tests/engine/action/ActionFixture.h"

using namespace engine;

namespace {

// Stops every action of its node once its progress reaches `at`: a step that removes the action
// it belongs to while that action is being stepped.
class StopsItsNode : public ActionInterval {
public:
    static StopsItsNode* create(float duration, float at) {
        auto* action = new StopsItsNode();
        action->at_ = at;
        return finishCreate(action, action->initWithDuration(duration));
    }
    StopsItsNode* copy() const override { return create(duration_, at_); }
    StopsItsNode* reverse() const override { return copy(); }
    void update(float t) override {
        if (target_ && t >= at_)
            target_->stopAllActions();
    }

private:
    float at_ = 0;
};

}  // namespace

TEST_F(ActionTest, TheManagersStepsGiveExactlyWhatStepDoesAlone) {
    // The manager steps a running part without the chain around it; every frame must land on
    // the same floats as step() called on a copy of the action, boundaries and all.
    struct Case {
        const char* name;
        std::function<Action*()> make;
    };
    const Case cases[] = {
        {"repeated move and its reverse",
         [] {
             auto* move = MoveBy::create(0.8f, Vec2(12, 5));
             return RepeatForever::create(Sequence::create(move, move->reverse()));
         }},
        {"parts whose float lengths do not add up exactly",
         [] {
             return Sequence::create(MoveBy::create(0.1f, Vec2(3, 1)),
                                     MoveBy::create(0.2f, Vec2(-1, 7)),
                                     MoveTo::create(0.7f, Vec2(40, 40)));
         }},
        {"a move alone", [] { return MoveTo::create(1.3f, Vec2(-20, 90)); }},
        {"a repeated short move",
         [] { return RepeatForever::create(MoveBy::create(0.3f, Vec2(1, 2))); }},
        {"eased part and a pause, repeated",
         [] {
             return RepeatForever::create(
                 Sequence::create(EaseIn::create(MoveBy::create(0.5f, Vec2(9, -4)), 2.5f),
                                  DelayTime::create(0.25f)));
         }},
        {"nested sequence then a spawn",
         [] {
             return Sequence::create(
                 Sequence::create(MoveBy::create(0.25f, Vec2(2, 2)),
                                  MoveBy::create(0.5f, Vec2(-3, 1))),
                 Spawn::create(MoveBy::create(0.6f, Vec2(5, 0)), ScaleTo::create(0.4f, 2)));
         }},
    };
    for (float dt : {1.0f / 60, 1.0f / 7}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", dt " << dt);
            node->setPosition(10, 20);
            node->setScale(1);
            RefPtr<Node> alone(Node::create());
            alone->setPosition(10, 20);
            Action* managed = c.make();
            RefPtr<Action> reference(managed->copy());
            node->runAction(managed);
            reference->startWithTarget(alone.get());
            for (int frame = 0; frame < 150; ++frame) {
                runFrames(1, dt);
                if (!reference->isDone())
                    reference->step(dt);
                ASSERT_EQ(node->getPositionX(), alone->getPositionX()) << "frame " << frame;
                ASSERT_EQ(node->getPositionY(), alone->getPositionY()) << "frame " << frame;
                ASSERT_EQ(node->getScaleX(), alone->getScaleX()) << "frame " << frame;
            }
            node->stopAllActions();
        }
    }
}

TEST_F(ActionTest, APartStoppingItsOwnNodeMidStepEndsCleanly) {
    // The running part removes, mid-step, the repeat that holds it: nothing may be freed under
    // it, whether that step is the part's first (the whole chain is stepped) or a later one.
    for (float at : {0.0f, 0.5f}) {
        SCOPED_TRACE(at);
        node->setPosition(10, 20);
        auto* move = MoveBy::create(0.5f, Vec2(30, 0));
        node->runAction(RepeatForever::create(
            Sequence::create(move, StopsItsNode::create(0.5f, at), move->reverse())));
        runFrames(60);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_FLOAT_EQ(node->getPositionX(), 40);
        node->runAction(StopsItsNode::create(1, at));
        runFrames(70);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}
