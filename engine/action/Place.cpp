/*
 * Sets the node to a stored position when updated, reading nothing from the node beforehand.
 */
#include "engine/action/Place.h"

#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->position_ = position;
    return finishCreate(action, true);
}

void Place::update(float) {
    if (target_)
        target_->setPosition(position_);
}

}  // namespace engine
