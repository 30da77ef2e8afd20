/*
 * Moves a node along parabolic arcs by setting its position from the elapsed fraction t of the
 * duration. startWithTarget records where the node stands, and each update adds the offset for t
 * to that start, after shifting the start by whatever moved the node in between.
 */
#include "game/util/OriginalJumpBy.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

OriginalJumpBy* OriginalJumpBy::create(float duration, const engine::Vec2& delta, float heightX,
                                       float heightY, unsigned jumps) {
    return engine::finishCreate(new OriginalJumpBy(), [&](OriginalJumpBy* action) {
        return action->initWithDuration(duration, delta, heightX, heightY, jumps);
    });
}

bool OriginalJumpBy::initWithDuration(float duration, const engine::Vec2& delta, float heightX,
                                      float heightY, unsigned jumps) {
    if (!ActionInterval::initWithDuration(duration))
        return false;
    delta_ = delta;
    heightX_ = heightX;
    heightY_ = heightY;
    jumps_ = jumps;
    return true;
}

OriginalJumpBy* OriginalJumpBy::copy() const {
    return create(duration_, delta_, heightX_, heightY_, jumps_);
}

OriginalJumpBy* OriginalJumpBy::reverse() const {
    return create(duration_, -delta_, heightX_, heightY_, jumps_);
}

void OriginalJumpBy::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = previousPosition_ = target->getPosition();
}

void OriginalJumpBy::update(float t) {
    if (!target_)
        return;
    // The fraction within the current arc: with 2 jumps, t = 0.25 gives f = 0.5 and arc = 1, the
    // top of the first. At t = 1 a whole number of jumps gives f = 0, so the node ends exactly at
    // delta_.
    const float f = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    const float arc = 4 * f * (1 - f);
    const engine::Vec2 offset(heightX_ * arc + delta_.x * t, heightY_ * arc + delta_.y * t);
    startPosition_ += target_->getPosition() - previousPosition_;
    const engine::Vec2 position = startPosition_ + offset;
    target_->setPosition(position);
    previousPosition_ = position;
}
