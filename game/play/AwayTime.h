#pragma once

#include <cstdint>

// How time away from a farm becomes production: one tick per 3 s, two per second that fell into
// the fever time left, at most the cap (30 days of ticks). Worked in single precision.
class AwayTime {
public:
    static constexpr uint32_t kTickCap = 2'592'000;
    static constexpr float kSecondsPerTick = 3.0f;

    // `seconds` away, of which `feverSeconds` were spent in fever. Time that runs backwards (a
    // saved end time ahead of the clock) or a damaged amount gives no ticks, never a wrapped count.
    static uint32_t ticks(int64_t seconds, int64_t feverSeconds);
};
