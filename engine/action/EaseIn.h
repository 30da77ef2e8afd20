#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an inner action with its progress bent to t^rate: slow at first, then faster.
class EaseIn : public ActionInterval {
public:
    // Runs the inner action with its progress raised to `rate`: slow at first, fast at the end.
    static EaseIn* create(ActionInterval* inner, float rate);

    EaseIn* copy() const override;
    EaseIn* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    EaseIn() = default;

    RefPtr<ActionInterval> inner_;
    float rate_ = 1;
};

}  // namespace engine
