#pragma once

#include <cstddef>
#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs actions one after the other. Each one starts (capturing its start values) when the one
// before it has finished; a step that crosses several boundaries finishes each action in turn.
class Sequence : public ActionInterval {
public:
    // Null entries are reported and left out.
    template <typename... Actions>
    static Sequence* create(Actions*... actions) {
        return createWithActions({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithActions(const std::vector<FiniteTimeAction*>& actions);

    Sequence* copy() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    // The running part, until it or the sequence ends.
    bool getStepLane(StepLane& lane) const override;

private:
    Sequence() = default;
    void advance(double now, bool finished);

    // Each action with when it begins from the sequence's start, side by side so that a step
    // reads one array.
    struct Part {
        RefPtr<FiniteTimeAction> action;
        double start = 0;
    };
    std::vector<Part> parts_;
    size_t current_ = 0;  // the action now running or next to start
    bool currentStarted_ = false;
    // The running action and its span, kept here so that a step of a long-running part reads
    // only this object (not the parts' array and the part's own duration).
    FiniteTimeAction* running_ = nullptr;
    double runStart_ = 0;
    double runLength_ = 0;
};

}  // namespace engine
