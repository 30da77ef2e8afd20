#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action a number of times in a row; each round restarts it from the node's state.
class Repeat : public ActionInterval {
public:
    // Runs the inner action `times` times in a row.
    static Repeat* create(FiniteTimeAction* inner, unsigned times);

    Repeat* copy() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    bool getStepLane(StepLane&) const override { return false; }

private:
    Repeat() = default;
    void advance(double now, bool finished);

    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned round_ = 0;  // rounds finished
    bool roundStarted_ = false;
};

// Runs an interval action again and again, carrying the time a step overshoots one round into
// the next; never done. Stopping it stops the round in progress.
class RepeatForever : public Action {
public:
    // Runs the inner action again and again until stopped.
    static RepeatForever* create(ActionInterval* inner);

    RepeatForever* copy() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    // The inner action's lane: within it the round neither ends nor restarts.
    bool getStepLane(StepLane& lane) const override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RepeatForever() = default;

    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
