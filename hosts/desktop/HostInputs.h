#pragma once

#include <cstdint>
#include <functional>

// The one place where the desktop host takes what a session cannot repeat by itself: the
// device's uptime and the random values the game draws. A recorder listening here writes both
// down, so the simulator can play the session again.
class HostInputs {
public:
    // Seeds the game's random source from the platform's entropy, as a phone build does.
    static void seedRandomSource();

    // From now on every random value drawn and every uptime the game reads is told to these
    // (empty functions to stop). While they listen, the uptime is read once per pass of the
    // host's loop (newPass), so that everything one pass does sees one value, as in the
    // simulator, where the uptime only moves between commands.
    using RandomListener = std::function<void(uint32_t value)>;
    using UptimeListener = std::function<void(int64_t seconds)>;
    static void listen(RandomListener onRandom, UptimeListener onUptime);

    // Seconds since boot, counting suspend (CLOCK_BOOTTIME); 0 when the clock cannot be read.
    static int64_t uptime();
    // A new pass of the host's loop begins: the next reading takes the clock afresh.
    static void newPass();
};
