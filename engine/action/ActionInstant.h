#pragma once

#include "engine/action/Action.h"

namespace engine {

// An action that happens at once: its first step applies update(1) and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* copy() const override = 0;
    ActionInstant* reverse() const override = 0;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

}  // namespace engine
