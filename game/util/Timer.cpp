#include "game/util/Timer.h"

#include <algorithm>

#include "engine/director/Director.h"

namespace {

Timer*& instance() {
    static Timer* timer = nullptr;
    return timer;
}

}  // namespace

Timer* Timer::sharedTimer() {
    Timer*& timer = instance();
    if (!timer) {
        timer = new Timer();
        timer->init();
        timer->onEnter();
    }
    return timer;
}

void Timer::releaseTimer() {
    Timer*& timer = instance();
    if (!timer)
        return;
    Timer* dying = timer;
    timer = nullptr;
    dying->unscheduleUpdate();
    dying->onExit();
    dying->cleanup();
    dying->release();
}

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
    if (elapsed_ > duration_) {
        unscheduleUpdate();
        elapsed_ = 0;
        ticking_ = false;
    }
}
