/*
 * Switches a node's visibility off and on as progress advances, and puts back the visibility saved
 * at the start when stopped.
 */
#include "engine/action/Blink.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Blink* Blink::create(float duration, unsigned times) {
    auto* action = new Blink();
    action->times_ = times;
    return finishCreate(action, action->initWithDuration(duration));
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_ || times_ == 0 || t >= 1)
        return;
    // With times_ 2 a slice is 0.5: hidden up to t = 0.25, shown until 0.5, then hidden again.
    const float slice = 1.0f / static_cast<float>(times_);
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}

void Blink::stop() {
    if (target_)
        target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

}  // namespace engine
