/*
 * Adds parabolic hops to a straight displacement. JumpTo shares the whole path with JumpBy and
 * only works out the displacement at start, from where the node then stands.
 */
#include "engine/action/Jump.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, unsigned jumps) {
    auto* action = new JumpBy();
    return finishCreate(action, action->initWithDuration(duration, delta, height, jumps));
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, unsigned jumps) {
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return ActionInterval::initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = previousPosition_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_)
        return;
    const float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // The parabola is 0 at both ends of a hop and peaks at height_ when frac is 0.5. With 2 jumps
    // and height 10, t = 0.125 gives frac 0.25 and lift 7.5.
    const float lift = height_ * 4 * frac * (1 - frac);
    startPosition_ += target_->getPosition() - previousPosition_;
    Vec2 position = startPosition_ + Vec2(delta_.x * t, delta_.y * t + lift);
    target_->setPosition(position);
    previousPosition_ = position;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, unsigned jumps) {
    auto* action = new JumpTo();
    action->endPosition_ = position;
    // The displacement stays zero here because it depends on where the node is at start.
    return finishCreate(action, action->JumpBy::initWithDuration(duration, Vec2(), height, jumps));
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = endPosition_ - target->getPosition();
}

}  // namespace engine
