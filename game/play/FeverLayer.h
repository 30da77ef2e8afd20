#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "game/play/FeverLayerDelegate.h"

// The clock and meter of fever time: one tick every 0.5 s to the scene until the fever's ticks
// are used up, a shrinking bar of what is left, and the catch-up of fever for time spent away.
class FeverLayer : public engine::Layer {
public:
    static constexpr float kTickInterval = 0.5f;
    static constexpr const char* kTickKey = "schedule_startFeverTime";

    static FeverLayer* create(FeverLayerDelegate* delegate);
    bool init() override;

    void initFeverTime(int ticks);
    void startFeverTime();
    void plusFeverTime(int ticks);
    bool isFeverMode() const { return feverMode_; }
    void showFeverMeter();
    void hideFeverMeter();
    // Uses up fever for a time away; answers the seconds of fever it used.
    long consumeFeverTime(long seconds);

    void schedule_startFeverTime(float dt);

    int getElapsedTicks() const { return elapsedTicks_; }
    int getTotalTicks() const { return totalTicks_; }
    bool isTicking() const { return isScheduled(kTickKey); }
    engine::Sprite* meterBack() const { return meterBack_; }
    engine::ProgressBar* meterBar() const { return meterBar_; }

private:
    FeverLayer() = default;
    void endFever();
    void showLeft();

    FeverLayerDelegate* delegate_ = nullptr;
    bool feverMode_ = false;
    int elapsedTicks_ = 0;
    int totalTicks_ = 0;
    engine::Sprite* meterBack_ = nullptr;
    engine::ProgressBar* meterBar_ = nullptr;
};
