#pragma once

#include <algorithm>

#include "engine/action/Action.h"

namespace engine {

// An action spread over a duration. Each step adds dt to the elapsed time and applies
// update(t) with t = elapsed / duration clamped to [0, 1]; a zero duration goes straight to 1.
// Elapsed time is kept in double so that frame counts come out exact (48 steps of 1/60 s finish
// a 0.8 s action). Subclasses override update(t), and startWithTarget to capture start values
// (calling ActionInterval::startWithTarget first).
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* copy() const override = 0;
    ActionInterval* reverse() const override = 0;

    // False for a negative or non-finite duration.
    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // The lane of step() itself: the whole duration, with this action as clock and leaf. A
    // subclass that overrides step() or isDone() overrides this too.
    bool getStepLane(StepLane& lane) const override;

    // One step along a lane this action is the clock of; false, with nothing changed, when dt
    // would take the clock to the lane's end (then step() has to run instead).
    bool stepInLane(float dt, StepLane& lane) {
        const double elapsed = lane.elapsed + dt;
        if (!(elapsed < lane.end))
            return false;
        lane.elapsed = elapsed;
        elapsed_ = elapsed;
        lane.leaf->update(
            static_cast<float>(std::clamp((elapsed - lane.start) / lane.length, 0.0, 1.0)));
        return true;
    }

    // Seconds of engine time the action has run.
    double getElapsed() const { return elapsed_; }

protected:
    float progress() const;

    double elapsed_ = 0;
};

}  // namespace engine
