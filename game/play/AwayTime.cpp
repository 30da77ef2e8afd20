#include "game/play/AwayTime.h"

#include <cmath>

namespace {

// A whole, non-negative tick count from a float, at most the cap (NaN and negatives give 0).
uint32_t capped(float ticks) {
    if (!(ticks > 0))
        return 0;
    if (ticks >= static_cast<float>(AwayTime::kTickCap))
        return AwayTime::kTickCap;
    return static_cast<uint32_t>(ticks);
}

}  // namespace

uint32_t AwayTime::ticks(int64_t seconds, int64_t feverSeconds) {
    if (seconds == 0)
        return 0;
    const uint32_t bonus = capped(std::floor(2.0f * static_cast<float>(feverSeconds)));
    int64_t normalSeconds = 0;
    if (__builtin_sub_overflow(seconds, feverSeconds, &normalSeconds))
        normalSeconds = 0;
    const uint32_t base = capped(std::floor(static_cast<float>(normalSeconds) / kSecondsPerTick));
    const uint64_t sum = static_cast<uint64_t>(bonus) + base;
    return sum > kTickCap ? kTickCap : static_cast<uint32_t>(sum);
}
