#pragma once

#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs actions together; lasts as long as the longest. Each finishes at its own duration.
class Spawn : public ActionInterval {
public:
    // Null entries are reported and left out.
    template <typename... Actions>
    static Spawn* create(Actions*... actions) {
        return createWithActions({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithActions(const std::vector<FiniteTimeAction*>& actions);

    Spawn* copy() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    bool getStepLane(StepLane&) const override { return false; }

private:
    Spawn() = default;
    void advance(double now, bool finished);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> running_;
};

}  // namespace engine
