#pragma once

#include <string>

#include "engine/action/ActionInterval.h"

namespace engine {

// Implemented by nodes that run an ActionTween: receives every step's value with its key.
class ActionTweenDelegate {
public:
    virtual ~ActionTweenDelegate() = default;
    // Receives the tweened value under its key on each step.
    virtual void updateTweenAction(float value, const std::string& key) = 0;
};

// Runs a named value from `from` to `to` and reports it to the target, which must be an
// ActionTweenDelegate (otherwise the tween runs silently). The last step reports `to` exactly.
class ActionTween : public ActionInterval {
public:
    // Tweens a value from `from` to `to` over the duration, handed to the target's
    // updateTweenAction.
    static ActionTween* create(float duration, const std::string& key, float from, float to);

    ActionTween* copy() const override { return create(duration_, key_, from_, to_); }
    ActionTween* reverse() const override { return create(duration_, key_, to_, from_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    ActionTween() = default;

    std::string key_;
    float from_ = 0;
    float to_ = 0;
    ActionTweenDelegate* delegate_ = nullptr;
};

}  // namespace engine
