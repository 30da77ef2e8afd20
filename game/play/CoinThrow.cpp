/*
 * Moves a coin along an arc to its target while blending its scale, then reports the landing once.
 * startWithTarget() resets the running state, so a restarted throw begins from the coin's current
 * place.
 */
#include "game/play/CoinThrow.h"

#include <cmath>
#include <utility>

#include "engine/scene/Node.h"

CoinThrow* CoinThrow::create(float duration, const engine::Vec2& target, float height,
                             float endScale, Landing landing) {
    auto* action = new CoinThrow();
    action->end_ = target;
    action->height_ = height;
    action->endScale_ = endScale;
    action->landing_ = std::move(landing);
    return finishCreate(action, action->initWithDuration(duration));
}

CoinThrow* CoinThrow::copy() const {
    return create(duration_, end_, height_, endScale_, landing_);
}

void CoinThrow::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = previousPosition_ = target->getPosition();
    delta_ = end_ - startPosition_;
    startScaleX_ = target->getScaleX();
    startScaleY_ = target->getScaleY();
    landed_ = false;
}

void CoinThrow::update(float t) {
    if (!target_)
        return;
    // One arc of the given height over the way; movement made by others is carried along.
    const float lift = height_ * 4 * t * (1 - t);
    startPosition_ += target_->getPosition() - previousPosition_;
    // With a height of 40 the lift is 30 at t = 0.25, 40 at 0.5 and 0 at 1.
    const engine::Vec2 position = startPosition_ + engine::Vec2(delta_.x * t, delta_.y * t + lift);
    target_->setPosition(position);
    previousPosition_ = position;
    target_->setScaleX(startScaleX_ + (endScale_ - startScaleX_) * t);
    target_->setScaleY(startScaleY_ + (endScale_ - startScaleY_) * t);
    // Keeps a second update at t = 1 from landing the coin twice; EdoCoinLayer::landThrownPayout()
    // calls update(1) itself.
    if (t >= 1 && !landed_ && landing_) {
        landed_ = true;
        landing_(target_);
    }
}
