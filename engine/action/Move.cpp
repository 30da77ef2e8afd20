/*
 * Sets a node's position from a base, a displacement and the progress, correcting the base for
 * outside movement at each update. MoveTo reuses this, with its displacement worked out at start.
 */
#include "engine/action/Move.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    return finishCreate(action, action->initWithDuration(duration, delta));
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    delta_ = delta;
    return ActionInterval::initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = previousPosition_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_)
        return;
    // Example: from x 0 by 100, the node is at 50 at t = 0.5; if something then pushes it to 60,
    // the base becomes 10 and the move ends at 110.
    startPosition_ += target_->getPosition() - previousPosition_;
    Vec2 position = startPosition_ + delta_ * t;
    target_->setPosition(position);
    previousPosition_ = position;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->endPosition_ = position;
    return finishCreate(action, action->MoveBy::initWithDuration(duration, Vec2()));
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = endPosition_ - target->getPosition();
}

}  // namespace engine
