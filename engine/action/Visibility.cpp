/*
 * Two instant actions that set the target's visible flag, one to true and one to false; each
 * reverses into the other, and without a target nothing happens.
 */
#include "engine/action/Visibility.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    return finishCreate(new Show(), true);
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Show::update(float) {
    if (target_)
        target_->setVisible(true);
}

Hide* Hide::create() {
    return finishCreate(new Hide(), true);
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

void Hide::update(float) {
    if (target_)
        target_->setVisible(false);
}

}  // namespace engine
