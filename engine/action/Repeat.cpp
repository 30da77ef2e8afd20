/*
 * Replays an inner action, either a set number of times or without end. The counted form maps its
 * total elapsed time onto rounds in advance(), which step() and update() both feed; the endless
 * form steps the inner action directly and restarts it when done. In both, the inner action may
 * cause the outer one to be stopped, so target_ is checked again after such calls.
 */
#include "engine/action/Repeat.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times) {
    if (!inner) {
        ENGINE_LOGE("action", "Repeat without an inner action");
        return nullptr;
    }
    auto* action = new Repeat();
    action->inner_ = inner;
    action->times_ = times;
    return finishCreate(action,
                        action->initWithDuration(inner->getDuration() * static_cast<float>(times)));
}

Repeat* Repeat::copy() const {
    return create(inner_->copy(), times_);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* inner = inner_->reverse();
    return inner ? create(inner, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    round_ = 0;
    roundStarted_ = false;
}

void Repeat::step(float dt) {
    // Passes the elapsed time straight on instead of turning it into a 0 to 1 progress and back,
    // which would round it.
    elapsed_ += dt;
    const bool finished = elapsed_ >= duration_;
    advance(finished ? duration_ : elapsed_, finished);
}

void Repeat::update(float t) {
    advance(static_cast<double>(t) * duration_, t >= 1);
}

void Repeat::advance(double now, bool finished) {
    const double length = inner_->getDuration();
    // One call may finish several rounds: with length 0.5 and 3 times, now = 1.2 completes two
    // rounds and gives the third t = 0.4. Rounds of zero length all finish in the same call.
    while (target_ && round_ < times_) {
        if (!roundStarted_) {
            roundStarted_ = true;
            inner_->startWithTarget(target_);
        }
        const double start = round_ * length;
        // finished overrides the time test, so rounding in start + length cannot leave the last
        // round open.
        const bool done = finished || now >= start + length;
        float t = 1;
        if (!done && length > 0)
            t = static_cast<float>(std::clamp((now - start) / length, 0.0, 1.0));
        inner_->update(t);
        if (!target_ || !done)
            return;
        inner_->stop();
        roundStarted_ = false;
        ++round_;
    }
}

void Repeat::stop() {
    if (roundStarted_ && inner_->getTarget())
        inner_->stop();
    roundStarted_ = false;
    ActionInterval::stop();
}

RepeatForever* RepeatForever::create(ActionInterval* inner) {
    if (!inner) {
        ENGINE_LOGE("action", "RepeatForever without an inner action");
        return nullptr;
    }
    auto* action = new RepeatForever();
    action->inner_ = inner;
    return finishCreate(action, true);
}

RepeatForever* RepeatForever::copy() const {
    return create(inner_->copy());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* inner = inner_->reverse();
    return inner ? create(inner) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!target_)
        return;
    inner_->step(dt);
    if (!target_ || !inner_->isDone())
        return;
    const double length = inner_->getDuration();
    // Must be read before the restart below, as it belongs to the round just ended.
    double over = inner_->getElapsed() - length;
    inner_->stop();
    if (!target_)
        return;
    inner_->startWithTarget(target_);
    // A round shorter than a frame runs once per step rather than many times in one.
    if (length > 0 && over > 0) {
        // Whole rounds inside the overshoot are dropped: with length 0.1, an overshoot of 0.25
        // starts the next round 0.05 in.
        if (over >= length)
            over = std::fmod(over, length);
        inner_->step(static_cast<float>(over));
    }
}

bool RepeatForever::getStepLane(StepLane& lane) const {
    return target_ && inner_->getTarget() && inner_->getStepLane(lane);
}

void RepeatForever::stop() {
    if (inner_->getTarget())
        inner_->stop();
    Action::stop();
}

}  // namespace engine
