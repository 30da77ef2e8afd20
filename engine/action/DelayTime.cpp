/*
 * Builds a timed action whose update does nothing, so only time passes.
 */
#include "engine/action/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    return finishCreate(action, action->initWithDuration(duration));
}

}  // namespace engine
