#pragma once

#include <cstdint>

// The one-day rule of the twitter bonus, on its own so the farm state needs no menu code for it.
class BonusDay {
public:
    // Whether a new bonus day has begun at `now` since `previous` (seconds since the epoch,
    // calendar fields in local time): 48 hours on, or two dates later, or the next date from
    // 08:00 local time on.
    static bool passedOneDay(int64_t previous, int64_t now);
};
