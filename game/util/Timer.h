#pragma once

#include "engine/scene/Node.h"

// A one-shot stopwatch on the frame clock (throttles the score sound). A singleton node that is
// never part of a scene; it marks itself entered so its per-frame update runs.
class Timer : public engine::Node {
public:
    // A stalled frame counts no more than this, so a wait cannot end early after a hitch.
    static constexpr float kLongestFrame = 0.04f;

    static Timer* sharedTimer();
    // Stops the stopwatch and drops the singleton; the next sharedTimer() makes a new one.
    static void releaseTimer();

    void start(float duration);
    // A stopwatch whose update was dropped with the scheduler (a director reset) is idle again.
    bool getIsTicking();
    float getElapsed() const { return elapsed_; }
    float getDuration() const { return duration_; }

    void update(float dt) override;

private:
    Timer() = default;

    bool ticking_ = false;
    float elapsed_ = 0;
    float duration_ = 0;
};
