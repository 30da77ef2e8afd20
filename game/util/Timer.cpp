/*
 * Measures one wait at a time by adding up frame times until they pass the duration.
 */
#include "game/util/Timer.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/scene/NodeSingleton.h"

namespace {

// Never part of a scene: entered by hand so its per-frame update runs.
using Instance = engine::NodeSingleton<Timer>;

}  // namespace

Timer* Timer::sharedTimer() {
    return Instance::shared([] {
        auto* timer = new Timer();
        timer->init();
        return timer;
    });
}

void Timer::releaseTimer() {
    Instance::purge();
}

// The elapsed time is not reset here but when a wait ends, so check getIsTicking first.
void Timer::start(float duration) {
    ticking_ = true;
    duration_ = duration;
    scheduleUpdate();
}

bool Timer::getIsTicking() {
    if (ticking_ && !engine::Director::getInstance().getScheduler().isUpdateScheduled(this)) {
        ticking_ = false;
        elapsed_ = 0;
    }
    return ticking_;
}

void Timer::update(float dt) {
    elapsed_ += std::min(dt, kLongestFrame);
    // Strictly greater: a 0.08 s wait takes at least three updates, as two capped at 0.04 s only
    // reach it.
    if (elapsed_ > duration_) {
        unscheduleUpdate();
        elapsed_ = 0;
        ticking_ = false;
    }
}
