#pragma once

#include <cstdint>

// Small shared helpers: the game's standard menu buttons, the tweet screenshot, the height kept
// free for the banner, and the one-day rule of the twitter bonus.
class AppToolBox {
public:
    // Whether a new bonus day has begun at `now` since `previous` (seconds since the epoch,
    // calendar fields in local time): 48 hours on, or two dates later, or the next date from
    // 08:00 local time on.
    static bool passedOneDay(int64_t previous, int64_t now);
};
