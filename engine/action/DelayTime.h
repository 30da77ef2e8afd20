#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Does nothing for its duration; a pause inside a sequence.
class DelayTime : public ActionInterval {
public:
    // Does nothing for the duration (a pause inside a sequence).
    static DelayTime* create(float duration);

    DelayTime* copy() const override { return create(duration_); }
    DelayTime* reverse() const override { return copy(); }
    void update(float) override {}

private:
    DelayTime() = default;
};

}  // namespace engine
