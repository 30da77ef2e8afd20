/*
 * Forwards start, progress and stop to an inner action of the same duration, reshaping only the
 * progress on the way.
 */
#include "engine/action/EaseIn.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
    if (!inner) {
        ENGINE_LOGE("action", "EaseIn without an inner action");
        return nullptr;
    }
    auto* action = new EaseIn();
    action->inner_ = inner;
    action->rate_ = rate;
    return finishCreate(action, action->initWithDuration(inner->getDuration()));
}

EaseIn* EaseIn::copy() const {
    return create(inner_->copy(), rate_);
}

EaseIn* EaseIn::reverse() const {
    ActionInterval* inner = inner_->reverse();
    // A rate of 0 has no reciprocal; rate 2 reverses to 0.5.
    if (!inner || rate_ == 0)
        return nullptr;
    return create(inner, 1 / rate_);
}

void EaseIn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseIn::update(float t) {
    if (!target_)
        return;
    // With rate 2, t = 0.5 becomes 0.25. The end is pinned to exactly 1 so the inner action
    // completes whatever the rate.
    inner_->update(t >= 1 ? 1.0f : std::pow(t, rate_));
}

void EaseIn::stop() {
    if (inner_->getTarget())
        inner_->stop();
    ActionInterval::stop();
}

}  // namespace engine
