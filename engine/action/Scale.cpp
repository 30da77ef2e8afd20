/*
 * Interpolates a node's x and y scale separately from the values read at start to end values. The
 * multiplying form reuses this by working out its end values once the start scale is known.
 */
#include "engine/action/Scale.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    return finishCreate(action, action->initWithDuration(duration, scaleX, scaleY));
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return ActionInterval::initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_)
        return;
    // std::lerp is exact at t = 1, so the end scale is reached exactly.
    target_->setScaleX(std::lerp(startX_, endX_, t));
    target_->setScaleY(std::lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleBy();
    action->byX_ = scaleX;
    action->byY_ = scaleY;
    // These factors are only provisional end values; startWithTarget replaces them with products.
    return finishCreate(action, action->initWithDuration(duration, scaleX, scaleY));
}

ScaleBy* ScaleBy::reverse() const {
    // A zero factor cannot be undone by any multiplication. Factor 4 reverses to 0.25.
    if (byX_ == 0 || byY_ == 0)
        return nullptr;
    return create(duration_, 1 / byX_, 1 / byY_);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs startX_ from the base call above: scale 2 with factor 1.5 ends at 3.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

}  // namespace engine
