/*
 * Keeps the clock of a timed action: step() adds to the elapsed time and hands progress() to
 * update(), while starting again winds the clock back to zero.
 */
#include "engine/action/ActionInterval.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    // NaN compares false with 0, so the sign test alone would let it through.
    if (!std::isfinite(duration) || duration < 0)
        return false;
    duration_ = duration;
    elapsed_ = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    update(progress());
}

bool ActionInterval::isDone() const {
    return elapsed_ >= duration_;
}

bool ActionInterval::getStepLane(StepLane& lane) const {
    // stepInLane() divides by the length, so a zero duration stays with step().
    if (!target_ || duration_ <= 0)
        return false;
    lane.clock = const_cast<ActionInterval*>(this);
    lane.leaf = lane.clock;
    lane.elapsed = elapsed_;
    lane.start = 0;
    lane.length = duration_;
    lane.end = duration_;
    return true;
}

float ActionInterval::progress() const {
    if (duration_ <= 0)
        return 1;
    return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

}  // namespace engine
