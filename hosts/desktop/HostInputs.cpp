/*
 * Takes the uptime from the boot clock and passes readings to a listener, which shares one static
 * state with the cached value of the current pass. Without an uptime listener each reading goes
 * straight to the clock.
 */
#include "HostInputs.h"

#include <time.h>

#include <optional>

#include "game/util/RandomSource.h"

namespace {

struct Listening {
    HostInputs::UptimeListener onUptime;
    std::optional<int64_t> thisPass;  // the reading of the current pass, once taken
};

Listening& listening() {
    static Listening state;
    return state;
}

int64_t bootTime() {
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return 0;
    return static_cast<int64_t>(now.tv_sec);
}

}  // namespace

void HostInputs::seedRandomSource() {
    RandomSource::shared().seedFromPlatform();
}

void HostInputs::listen(RandomListener onRandom, UptimeListener onUptime) {
    RandomSource::shared().setObserver(std::move(onRandom));
    listening().onUptime = std::move(onUptime);
    // A value cached for an earlier listener must not reach the new one.
    listening().thisPass.reset();
}

int64_t HostInputs::uptime() {
    Listening& state = listening();
    if (!state.onUptime)
        return bootTime();
    if (!state.thisPass)
        state.thisPass = bootTime();
    // Told on each call, even when the value comes from the cache.
    state.onUptime(*state.thisPass);
    return *state.thisPass;
}

void HostInputs::newPass() {
    listening().thisPass.reset();
}
