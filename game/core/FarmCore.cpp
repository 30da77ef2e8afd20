#include "game/core/FarmCore.h"

#include "game/core/GameTime.h"
#include "game/store/BackupFileManager.h"
#include "game/util/BonusDay.h"

namespace {

constexpr const char* kTwitterStartTimer = "twitter_start";
constexpr const char* kTwitterBonusTimer = "twitter_bonus";

FarmCore*& instance() {
    static FarmCore* core = nullptr;
    return core;
}

}  // namespace

FarmCore* FarmCore::sharedFarmCore() {
    FarmCore*& core = instance();
    if (!core) {
        core = new FarmCore();
        core->init();
        // Never part of a scene: entered by hand so its one-shot timers run.
        core->onEnter();
    }
    return core;
}

FarmCore* FarmCore::existingFarmCore() {
    return instance();
}

void FarmCore::purgeFarmCore() {
    FarmCore*& core = instance();
    if (!core)
        return;
    FarmCore* dying = core;
    core = nullptr;
    dying->onExit();
    dying->cleanup();
    dying->release();
}

FarmCore::FarmCore() : farm_(BackupFileManager::restoreLastVisitFarm()) {
    gameTime_ = GameTime::create();
    gameTime_->retain();
}

FarmCore::~FarmCore() {
    gameTime_->release();
}

void FarmCore::visitJapan() {
    farm_ = JAPAN;
    BackupFileManager::backupLastVisitFarm(farm_);
}

void FarmCore::visitZimbabwe() {
    farm_ = ZIMBABWE;
    BackupFileManager::backupLastVisitFarm(farm_);
}

void FarmCore::visitEdo() {
    farm_ = EDO;
    BackupFileManager::backupLastVisitFarm(farm_);
}

void FarmCore::offline() {
    state_ = kOffline;
}

void FarmCore::online() {
    state_ = kOnline;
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
    if (previous > now)
        return false;
    if (previous != 0 && !BonusDay::passedOneDay(previous, now))
        return false;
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
    BackupFileManager::backupPreviousTwitterBonusTime(now);
    bonusWindowOpen_ = false;
    if (delegate_)
        delegate_->delegate_timeupTwitterBonusTime();
}

bool FarmCore::possibleTwitterBonus() {
    int64_t now = getNowTimeStamp();
    if (now == 0 || !balloonUnlocked_ || !bonusWindowOpen_)
        return false;
    bonusWindowOpen_ = false;
    unschedule(kTwitterBonusTimer);
    BackupFileManager::backupPreviousTwitterBonusTime(now);
    return true;
}
