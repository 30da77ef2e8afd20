/*
 * Finds the target's delegate once at the start, so each update only interpolates and reports;
 * stop() drops the pointer, and update() then does nothing.
 */
#include "engine/action/ActionTween.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to) {
    auto* action = new ActionTween();
    action->key_ = key;
    action->from_ = from;
    action->to_ = to;
    return finishCreate(action, action->initWithDuration(duration));
}

void ActionTween::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    delegate_ = dynamic_cast<ActionTweenDelegate*>(target);
}

void ActionTween::update(float t) {
    if (!delegate_)
        return;
    // From 10 to 20, t = 0.25 reports 12.5.
    delegate_->updateTweenAction(t >= 1 ? to_ : std::lerp(from_, to_, t), key_);
}

void ActionTween::stop() {
    delegate_ = nullptr;
    ActionInterval::stop();
}

}  // namespace engine
