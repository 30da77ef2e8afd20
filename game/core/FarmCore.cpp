/*
 * Holds the current farm, the standby/offline/online state and the Twitter bonus flags, and passes
 * clock questions on to GameTime. Going online starts a repeating watch that tests the uptime; a
 * failed test, there or in a save, forgets the clock, returns the state to standby and tells the
 * delegate. The bonus runs in order: the start timer unlocks the balloon, the first successful
 * balloon query opens the window, and either the timeout or a claimed bonus closes it and records
 * the time for the next day's test.
 */
#include "game/core/FarmCore.h"

#include "engine/base/Log.h"
#include "engine/scene/NodeSingleton.h"
#include "game/bridge/NativeCodeLauncher.h"
#include "game/core/GameTime.h"
#include "game/store/BackupFileManager.h"
#include "game/util/BonusDay.h"

namespace {

constexpr const char* kTag = "FarmCore";
constexpr const char* kTwitterStartTimer = "twitter_start";
constexpr const char* kTwitterBonusTimer = "twitter_bonus";
constexpr const char* kClockWatch = "clock_watch";
constexpr const char* kClockLost = "clock_lost";
constexpr float kClockWatchInterval = 1.0f;

// Never part of a scene: entered by hand so its one-shot timers run.
using Instance = engine::NodeSingleton<FarmCore>;

}  // namespace

FarmCore* FarmCore::sharedFarmCore() {
    return Instance::shared([] {
        auto* core = new FarmCore();
        core->init();
        return core;
    });
}

FarmCore* FarmCore::existingFarmCore() {
    return Instance::existing();
}

void FarmCore::purgeFarmCore() {
    Instance::purge();
}

FarmCore::FarmCore()
    : farm_(BackupFileManager::restoreLastVisitFarm()), gameTime_(GameTime::create()) {}

FarmCore::~FarmCore() = default;

bool FarmCore::visitJapan() {
    farm_ = JAPAN;
    return BackupFileManager::backupLastVisitFarm(farm_);
}

bool FarmCore::visitZimbabwe() {
    farm_ = ZIMBABWE;
    return BackupFileManager::backupLastVisitFarm(farm_);
}

bool FarmCore::visitEdo() {
    farm_ = EDO;
    return BackupFileManager::backupLastVisitFarm(farm_);
}

// The clock watch is not stopped here; its ticks do nothing, because checkTrustedClock() returns
// at once unless the state is online.
void FarmCore::offline() {
    state_ = kOffline;
}

void FarmCore::online() {
    state_ = kOnline;
    schedule([this](float) { checkTrustedClock(); }, kClockWatchInterval, kClockWatch);
}

bool FarmCore::checkTrustedClock() {
    if (state_ != kOnline)
        return true;
    if (gameTime_->validate(NativeCodeLauncher::getSystemUptime()))
        return true;
    loseTrustedClock();
    return false;
}

void FarmCore::loseTrustedClock() {
    ENGINE_LOGW(kTag, "the uptime went back or is gone: the clock is no longer trusted");
    // Leaving kOnline first makes further checks return early, so one loss is reported once until
    // online() is called again.
    state_ = kStandby;
    gameTime_->forget();
    unschedule(kClockWatch);
    // Told on the next frame, never inside a save the scene is in the middle of.
    scheduleOnce(
        [this](float) {
            // The delegate is read when the timer fires, so one replaced or cleared in the
            // meantime is not called.
            if (delegate_)
                delegate_->delegate_lostTrustedClock();
        },
        0.0f, kClockLost);
}

ClockRules::Verdict FarmCore::synchronise(int64_t serverTime, FARM_TYPE farm) {
    return gameTime_->synchronise(serverTime, farm);
}

int64_t FarmCore::getElapsedDidFinishLaunching(int64_t serverTime, FARM_TYPE farm) {
    return gameTime_->getElapsedDidFinishLaunching(serverTime, farm);
}

int64_t FarmCore::getElapsedWillEnterForeground(FARM_TYPE farm) {
    return gameTime_->getElapsedWillEnterForeground(farm);
}

int64_t FarmCore::getNowTimeStamp() {
    return gameTime_->getNowTimeStamp();
}

bool FarmCore::backup(FARM_TYPE farm) {
    if (!checkTrustedClock())
        return false;
    return gameTime_->backup(farm);
}

bool FarmCore::checkTransmitGameCenter() {
    return gameTime_->checkTransmitGameCenter();
}

void FarmCore::startTwitterTimer() {
    if (twitterTimerStarted_)
        return;
    twitterTimerStarted_ = true;
    scheduleOnce([this](float) { unlockTwitterTimer(); }, kTwitterStartDelay, kTwitterStartTimer);
}

void FarmCore::unlockTwitterTimer() {
    balloonUnlocked_ = true;
    if (delegate_)
        delegate_->delegate_unlockTwitterTimer();
}

bool FarmCore::possibleShowTwitterBalloon() {
    if (!balloonUnlocked_)
        return false;
    int64_t now = getNowTimeStamp();
    if (now == 0)
        return false;
    int64_t previous = BackupFileManager::restorePreviousTwitterBonusTime();
    // A saved time ahead of the clock blocks the offer until the clock reaches it: with 5000 saved
    // and 4000 now, the answer is false.
    if (previous > now)
        return false;
    // A saved 0 means no bonus time is on record, so the one-day wait is skipped.
    if (previous != 0 && !BonusDay::passedOneDay(previous, now))
        return false;
    // Later queries during an open window still answer true but do not restart the timer, so
    // asking often cannot stretch the window.
    if (!bonusWindowOpen_) {
        bonusWindowOpen_ = true;
        scheduleOnce([this](float) { timeupTwitterBonusTime(); }, kTwitterBonusWindow,
                     kTwitterBonusTimer);
    }
    return true;
}

void FarmCore::timeupTwitterBonusTime() {
    int64_t now = getNowTimeStamp();
    if (now == 0)
        return;
    // Not saved (logged by the store): the window still ends; a relaunch may offer it again.
    if (!BackupFileManager::backupPreviousTwitterBonusTime(now))
        ENGINE_LOGW(kTag, "the end of the bonus window was not saved");
    bonusWindowOpen_ = false;
    if (delegate_)
        delegate_->delegate_timeupTwitterBonusTime();
}

bool FarmCore::possibleTwitterBonus() {
    int64_t now = getNowTimeStamp();
    if (now == 0 || !balloonUnlocked_ || !bonusWindowOpen_)
        return false;
    bonusWindowOpen_ = false;
    // Without this the timeout would still fire, overwrite the saved bonus time and tell the
    // delegate that the window ran out unused.
    unschedule(kTwitterBonusTimer);
    // The tweet was posted, so the bonus is granted even if its time could not be saved.
    if (!BackupFileManager::backupPreviousTwitterBonusTime(now))
        ENGINE_LOGW(kTag, "the time of the bonus was not saved");
    return true;
}
