#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Blinks the node `times` times over the duration (hidden in the first half of each blink,
// shown in the second). When it finishes or is stopped the node gets back the visibility it had
// when the blink started.
class Blink : public ActionInterval {
public:
    // Toggles the node's visibility `times` times over the duration, ending as it began.
    static Blink* create(float duration, unsigned times);

    Blink* copy() const override { return create(duration_, times_); }
    Blink* reverse() const override { return copy(); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Blink() = default;

    unsigned times_ = 0;
    bool originalVisible_ = true;
};

}  // namespace engine
