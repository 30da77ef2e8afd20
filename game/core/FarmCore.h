#pragma once

#include <cstdint>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "game/core/ClockRules.h"
#include "game/core/FarmCoreDelegate.h"
#include "game/util/FarmType.h"

class GameTime;

// The process-wide farm state: which farm is shown, whether a trusted time has arrived yet, the
// game clock and the twitter-bonus timers. A node only so it can own one-shot timers; it is
// never added to a scene and marks itself entered so those timers run.
class FarmCore : public engine::Node {
public:
    using FARM_TYPE = FarmType::FARM_TYPE;
    static constexpr FARM_TYPE JAPAN = FarmType::JAPAN;
    static constexpr FARM_TYPE ZIMBABWE = FarmType::ZIMBABWE;
    static constexpr FARM_TYPE EDO = FarmType::EDO;

    static constexpr float kTwitterStartDelay = 60.0f;
    static constexpr float kTwitterBonusWindow = 180.0f;

    // Created on first use; the current farm comes from the saved last-visited farm.
    static FarmCore* sharedFarmCore();
    // Drops the singleton so the next sharedFarmCore() starts afresh (tests, restart).
    static void purgeFarmCore();
    // The singleton if it exists, without making one (for teardown paths).
    static FarmCore* existingFarmCore();

    void setDelegate(FarmCoreDelegate* delegate) { delegate_ = delegate; }
    FarmCoreDelegate* getDelegate() const { return delegate_; }

    // Each visit is saved at once; false when the choice was not committed (the farm changes
    // all the same).
    [[nodiscard]] bool visitJapan();
    [[nodiscard]] bool visitZimbabwe();
    [[nodiscard]] bool visitEdo();
    FARM_TYPE whichFarm() const { return farm_; }

    // Standby until the first time check answers; online until the uptime can no longer be
    // trusted (it went back, or the shell stopped telling it), then standby again.
    void offline();
    void online();
    bool isStandby() const { return state_ == kStandby; }
    bool isOffline() const { return state_ == kOffline; }
    bool isOnline() const { return state_ == kOnline; }

    // The game clock (see GameTime and ClockRules).
    ClockRules::Verdict synchronise(int64_t serverTime, FARM_TYPE farm);
    int64_t getElapsedDidFinishLaunching(int64_t serverTime, FARM_TYPE farm);
    int64_t getElapsedWillEnterForeground(FARM_TYPE farm);
    int64_t getNowTimeStamp();
    // False while the clock is not valid or when the farm's end time was not committed; the
    // farm's other records are saved only after it answered true.
    [[nodiscard]] bool backup(FARM_TYPE farm);
    bool checkTransmitGameCenter();
    // While online, every second and at every save: a clock whose uptime went back or vanished
    // is dropped, the state goes back to standby and the delegate hears it (on the next frame).
    // False when that happened now.
    bool checkTrustedClock();
    GameTime* gameTime() const { return gameTime_.get(); }

    // Twitter bonus: a 60 s start timer (once per process), then a 180 s window at most once a
    // day, counted from the end of the previous window.
    void startTwitterTimer();
    bool possibleShowTwitterBalloon();
    bool possibleTwitterBonus();
    bool isTwitterTimerStarted() const { return twitterTimerStarted_; }
    bool isBalloonUnlocked() const { return balloonUnlocked_; }
    bool isBonusWindowOpen() const { return bonusWindowOpen_; }

    ~FarmCore() override;

private:
    enum State { kStandby = 0, kOffline = 1, kOnline = 2 };

    FarmCore();
    void unlockTwitterTimer();
    void timeupTwitterBonusTime();
    void loseTrustedClock();

    FARM_TYPE farm_ = JAPAN;
    int32_t state_ = kStandby;
    FarmCoreDelegate* delegate_ = nullptr;
    engine::RefPtr<GameTime> gameTime_;
    bool twitterTimerStarted_ = false;
    bool balloonUnlocked_ = false;
    bool bonusWindowOpen_ = false;
};
