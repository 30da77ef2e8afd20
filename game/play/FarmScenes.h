#pragma once

#include "game/core/FarmCore.h"

namespace engine {
class Scene;
}

// The farm scenes by farm number: the one place that knows all three scene classes, for what
// opens a farm by its number (the launch, a trip). Any number but 1 and 2 is the Edo farm.
struct FarmScenes {
    // An engine scene holding a new scene of the farm; none when it cannot be built.
    static engine::Scene* build(FarmCore::FARM_TYPE farm);
    // Records the farm as the one the next start opens; false when that was not committed.
    [[nodiscard]] static bool visit(FarmCore& core, FarmCore::FARM_TYPE farm);
};
