/*
 * Moves a node's opacity in a straight line from the value read at start to a fixed target. Fading
 * in and out are the same action with targets 255 and 0, and each reverses into the other.
 */
#include "engine/action/Fade.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    return finishCreate(action, action->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    to_ = opacity;
    return ActionInterval::initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_)
        return;
    float value = std::lerp(static_cast<float>(from_), static_cast<float>(to_), t);
    // Rounds to nearest, as the cast alone would cut the fraction off: from 0 to 255 at t = 0.5
    // gives 127.5, stored as 128.
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    return finishCreate(action, action->initWithDuration(duration, 255));
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    return finishCreate(action, action->initWithDuration(duration, 0));
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

}  // namespace engine
