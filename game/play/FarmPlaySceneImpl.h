#pragma once

// The definitions of FarmPlayScene, included only by each farm's scene unit (GameScene.cpp,
// ZGameScene.cpp, EdoGameScene.cpp), which instantiates them for its own farm: no unit compiles
// another farm's classes and tables.
#include "game/play/FarmPlayScene.h"

#include <string>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "game/bridge/NativeCodeAD.h"
#include "game/bridge/NativeCodeLauncher.h"
#include "game/core/BootPrompts.h"
#include "game/play/AwayTime.h"
#include "game/play/UnsavedLines.h"
#include "game/store/MGRecordIO.h"
#include "game/store/SavePoint.h"
#include "game/util/AppToolBox.h"
#include "game/util/Sound.h"

namespace farm_play_scene {

inline constexpr const char* kTag = "FarmScene";
inline constexpr const char* kMainScheduleKey = "mainSchedule";
inline constexpr const char* kReviewKey = "file_review";

}  // namespace farm_play_scene

template <class Play>
FarmPlayScene<Play>::~FarmPlayScene() {
    FarmCore* core = FarmCore::existingFarmCore();
    if (core && core->getDelegate() == this)
        core->setDelegate(nullptr);
}

template <class Play>
typename FarmPlayScene<Play>::Manager* FarmPlayScene<Play>::getFactoryManager() const {
    return coinLayer_ ? coinLayer_->rentalFactoryManager() : nullptr;
}

template <class Play>
bool FarmPlayScene<Play>::init() {
    if (!FarmScene::init())
        return false;
    backgroundLayer_ = BackgroundLayer::create(this, Play::kSheet);
    scoreLayer_ = ScoreLayer::create(this, Play::kSheet);
    coinLayer_ = CoinField::create(this);
    touchLayer_ = TouchLayer::create(this);
    feverLayer_ = FeverLayer::create(this);
    if (!backgroundLayer_ || !scoreLayer_ || !coinLayer_ || !touchLayer_ || !feverLayer_)
        return false;
    // All at z 0: later children draw on top.
    addChild(backgroundLayer_, 0);
    addChild(scoreLayer_, 0);
    addChild(feverLayer_, 0);
    addChild(coinLayer_, 0);
    addLayersOverField();
    addChild(touchLayer_, 0);
    addTravelBoard();
    flows_.addTwitterBalloon();

    menus_ = PlayMenus(backgroundLayer_, touchLayer_, Play::kSheet.menus);
    backgroundLayer_->changeCitySpaceBackground(sceneryLevel(), false, false);
    coinLayer_->changeFactory(sceneryLevel(), false);
    menus_.travelShown();
    scoreLayer_->reloadOnceMakeMoneyAllFactory(getFactoryManager()->onceMakeMoneyAllFactory());

    offlineLayer_ = OfflineLayer::create(this);
    shopLayer_ = Shop::create(this, getFactoryManager());
    if (!offlineLayer_ || !shopLayer_)
        return false;
    addChild(offlineLayer_);
    addChild(shopLayer_);
    if (isTutorialMode())
        addTutorialLayer();

    FarmCore* core = FarmCore::sharedFarmCore();
    // Built by a travel: the farm earns for the time the player spent elsewhere.
    if (core->isOnline())
        fastForwardMakeCoin(core->getElapsedWillEnterForeground(kFarm));
    core->setDelegate(this);
    return true;
}

template <class Play>
int FarmPlayScene<Play>::sceneryLevel() const {
    return scoreLayer_->currentLevel();
}

template <class Play>
void FarmPlayScene<Play>::onEnterTransitionDidFinish() {
    FarmScene::onEnterTransitionDidFinish();
    FarmCore* core = FarmCore::sharedFarmCore();
    if (core->isOnline()) {
        transmitGameCenter();
        scoreLayer_->checkCompletedAchievement();
        startMainSchedule();
        menus_.enteredOnline();
        showTwitterMessage();
    } else {
        if (isTutorialMode()) {
            tutorialNextScenario();
        } else {
            if (BootPrompts* prompts = BootPrompts::active()) {
                prompts->countUp();
                prompts->act();
            }
            offlineLayer_->wait();
            menus_.shopOn();
            startMainSchedule();
        }
        onlineCheck();
    }
    setKeypadEnabled(true);
}

template <class Play>
void FarmPlayScene<Play>::keyBackClicked() {
    NativeCodeAD::displayBead();
}

// --- online check ---

template <class Play>
void FarmPlayScene<Play>::cameOnline(int64_t elapsed) {
    transmitGameCenter();
    scoreLayer_->checkCompletedAchievement();
    // The tutorial keeps the screen; its end completes the switch.
    if (isTutorialMode())
        return;
    fastForwardMakeCoin(elapsed);
    offlineLayer_->online();
    if (nextFarmBoardDue()) {
        if (isOpen())
            flows_.holdNextFarmBoard();
        else
            flows_.showNextFarmBoardPaused();
    } else if (!isOpen()) {
        menus_.cameOnline();
    }
    if (checkReviewYes())
        inPreparationFeverTime(kBonusFeverTicks);
    if (BootPrompts::finishedReviewAlert())
        FarmCore::sharedFarmCore()->startTwitterTimer();
}

template <class Play>
void FarmPlayScene<Play>::showOffline() {
    if (isTutorialMode())
        return;  // the tutorial's screen stays as it is
    menus_.offline();
    offlineLayer_->offline();
}

template <class Play>
void FarmPlayScene<Play>::showWaiting() {
    if (isTutorialMode())
        return;  // the tutorial's screen stays as it is
    menus_.offline();
    offlineLayer_->wait();
}

template <class Play>
void FarmPlayScene<Play>::delegate_lostTrustedClock() {
    // What was earned since the last save can no longer be saved: the scores go back to the
    // records, and the next accepted answer rebuilds the field from its record.
    if (!isTutorialMode())
        scoreLayer_->revert();
    lostTrustedClock();
}

// --- production ---

template <class Play>
void FarmPlayScene<Play>::startMainSchedule() {
    schedule(
        [this](float) {
            if (FarmCore::sharedFarmCore()->isOnline() && !feverLayer_->isFeverMode())
                coinLayer_->oneSecondTimer();
        },
        kMainScheduleInterval, farm_play_scene::kMainScheduleKey);
}

template <class Play>
void FarmPlayScene<Play>::endMainSchedule() {
    unschedule(farm_play_scene::kMainScheduleKey);
}

template <class Play>
void FarmPlayScene<Play>::observedScheduleFeverTimeOnce(int elapsedTicks) {
    if (isTutorialMode()) {
        tutorialFeverTick(elapsedTicks);
        return;
    }
    if (!FarmCore::sharedFarmCore()->isOnline())
        return;
    coinLayer_->oneSecondTimer();
    SavePoint save("the fever tick's field");
    if (FarmCore::sharedFarmCore()->backup(kFarm))
        saveField();
    static_cast<void>(save.commit());
}

template <class Play>
void FarmPlayScene<Play>::observedScheduleFeverTimeEnd() {
    if (isTutorialMode()) {
        tutorialNextScenario();
        return;
    }
    backgroundLayer_->endFeverTime();
    // Not through an open board: closing it brings the menu back.
    if (!isBoardOpen())
        menus_.feverEnds();
    if constexpr (Play::kSheet.luckyMachine)
        coinLayer_->showLuckyMachine();
}

template <class Play>
void FarmPlayScene<Play>::inPreparationFeverTime(int ticks) {
    if (feverLayer_->isFeverMode()) {
        feverLayer_->plusFeverTime(ticks);
        return;
    }
    feverLayer_->initFeverTime(ticks);
    if (!isTutorialMode()) {
        // No trip during a fever: it would end there unspent. Travel is offered again after it.
        flows_.closeTravelBoard();
        backgroundLayer_->startFeverTime(sceneryLevel());
        feverLayer_->showFeverMeter();
        menus_.feverStarts();
        if constexpr (Play::kSheet.luckyMachine)
            coinLayer_->hiddenLuckyMachine();
    }
    feverLayer_->startFeverTime();
}

template <class Play>
void FarmPlayScene<Play>::fastForward() {
    if (isTutorialMode() || !FarmCore::sharedFarmCore()->isOnline())
        return;
    const bool touchWasOn = touchLayer_->isTouchEnabled();
    touchLayer_->touchOff();
    // While a bought line is unsaved the stored score has not paid for it: reloading that would
    // hand the price back and keep the line. Both wait for the next save point instead.
    if (!UnsavedLines::any(*getFactoryManager()))
        scoreLayer_->revert();
    fastForwardMakeCoin(FarmCore::sharedFarmCore()->getElapsedWillEnterForeground(kFarm));
    if (checkReviewYes())
        inPreparationFeverTime(kBonusFeverTicks);
    transmitGameCenter();
    scoreLayer_->checkCompletedAchievement();
    showTwitterMessage();
    if (touchWasOn && !isBoardOpen())
        touchLayer_->touchOn();
    // A coin still flying to the board when the app left was counted but raised no level; the
    // rebuilt field no longer holds it.
    scoreLayer_->checkLevelUp();
}

template <class Play>
void FarmPlayScene<Play>::fastForwardMakeCoin(int64_t seconds) {
    uint32_t ticks = 0;
    if (seconds != 0) {
        int64_t feverSeconds = 0;
        // Fever granted by a tweet just now was not running while the player was away.
        if (!flows_.isTwitterFeverGranted() && feverLayer_->isFeverMode())
            feverSeconds = feverLayer_->consumeFeverTime(seconds);
        flows_.clearTwitterFeverGrant();
        ticks = AwayTime::ticks(seconds, feverSeconds);
    }
    coinLayer_->cleanCoinFeild(static_cast<int>(ticks));
    SavePoint save("the catch-up's end time and field");
    if (FarmCore::sharedFarmCore()->backup(kFarm))
        saveField();
    static_cast<void>(save.commit());
}

// --- saving ---

template <class Play>
bool FarmPlayScene<Play>::saveFarm() {
    // End time, scores and field in one save point: a kill keeps all of them or none.
    SavePoint save("the farm");
    const bool staged = FarmCore::sharedFarmCore()->backup(kFarm) && saveScoresAndField();
    return save.commit().saved() && staged;
}

template <class Play>
bool FarmPlayScene<Play>::saveScoresAndField() {
    // A line whose purchase could not be saved goes with the score that paid for it, and so does
    // the finished tutorial whose own save was refused.
    const bool owed = UnsavedLines::save(*getFactoryManager()) && saveOwedFlowRecords();
    const bool score = scoreLayer_->backupScore();
    const bool total = scoreLayer_->backupTotalScore();
    const bool field = saveField();
    if (!owed || !score || !total)
        ENGINE_LOGW(farm_play_scene::kTag, "farm %d: the score could not be saved",
                    static_cast<int>(kFarm));
    return owed && score && total && field;
}

template <class Play>
bool FarmPlayScene<Play>::saveField() {
    const bool saved = coinLayer_->backup();
    if (!saved)
        ENGINE_LOGW(farm_play_scene::kTag, "farm %d: the coins on the field could not be saved",
                    static_cast<int>(kFarm));
    return saved;
}

template <class Play>
void FarmPlayScene<Play>::backup() {
    if (isTutorialMode() || !FarmCore::sharedFarmCore()->isOnline())
        return;
    // Also while the level-up holds the scene or a board is open: what is shown is what is saved.
    saveFarm();
}

// --- touches ---

template <class Play>
void FarmPlayScene<Play>::touchBegan(engine::Vec2 point) {
    coinLayer_->touch(point);
    if (!isTutorialMode())
        scoreLayer_->touch(point);
}

template <class Play>
void FarmPlayScene<Play>::touchMoved(engine::Vec2 point) {
    coinLayer_->touch(point);
}

template <class Play>
void FarmPlayScene<Play>::touchEnded(engine::Vec2) {
    if (isTutorialMode())
        return;
    // Before the first good time check the clock is not valid: nothing is saved or reported.
    SavePoint save("the touch's end");
    if (!FarmCore::sharedFarmCore()->backup(kFarm))
        return;
    saveScoresAndField();
    static_cast<void>(save.commit());
    transmitGameCenter();
    scoreLayer_->transmitAchievement();
}

template <class Play>
void FarmPlayScene<Play>::earned(long long value) {
    scoreLayer_->scoreCountUp(value);
}

template <class Play>
void FarmPlayScene<Play>::earnedAtlas(long long value) {
    scoreLayer_->scoreCountUpAtlas(value);
}

// --- shop board ---

template <class Play>
bool FarmPlayScene<Play>::isOpen() const {
    return shopLayer_ && shopLayer_->isOpen();
}

template <class Play>
bool FarmPlayScene<Play>::isBoardOpen() const {
    const SwitchFarmLayer* travel = flows_.switchFarmLayer();
    return isOpen() || (travel && travel->isBoardShown()) || isOwnBoardOpen();
}

template <class Play>
void FarmPlayScene<Play>::clickedShopButton() {
    Sound::pushButton();
    menus_.boardOpen();
    shopLayer_->openRefresh(getFactoryManager(), scoreLayer_->getScore());
    shopLayer_->open();
    if (isTutorialMode())
        tutorialNextScenario();
}

template <class Play>
void FarmPlayScene<Play>::opendShopBoard() {
    if (isTutorialMode()) {
        tutorialNextScenario();
        if constexpr (Play::kSheet.tutorial)
            shopLayer_->tutorialUnlock();
        return;
    }
    shopLayer_->unlock();
    setKeypadEnabled(false);
    shopLayer_->setKeypadEnabled(true);
}

template <class Play>
void FarmPlayScene<Play>::buyFactory(FactoryType type) {
    Manager* manager = getFactoryManager();
    const long long price = manager->checkPrice(type);
    if (manager->checkLine(type) < manager->checkMaxLine(type) &&
        scoreLayer_->getScore() >= price) {
        Sound::buy();
        manager->buy(type);
        scoreLayer_->scoreCountUp(-price);
        scoreLayer_->scoreCountUpAtlas(-price);
        if (!isTutorialMode()) {
            // Saved even before the time check: a purchase is never lost. The line, its price
            // and the field are one save point: a price paid without its line is never kept.
            SavePoint save("the purchase");
            if (!manager->backup(type) || !UnsavedLines::save(*manager) || !saveOwedFlowRecords()) {
                ENGINE_LOGW(farm_play_scene::kTag,
                            "farm %d: the bought line could not be saved, nor its price",
                            static_cast<int>(kFarm));
            } else if (!scoreLayer_->backupScore()) {
                ENGINE_LOGW(farm_play_scene::kTag,
                            "farm %d: the score after the purchase could not be saved",
                            static_cast<int>(kFarm));
            }
            if (FarmCore::sharedFarmCore()->backup(kFarm))
                saveField();
            static_cast<void>(save.commit());
        }
        scoreLayer_->reloadOnceMakeMoneyAllFactory(manager->onceMakeMoneyAllFactory());
        shopLayer_->buyRefresh(manager, type);
        shopLayer_->openRefresh(manager, scoreLayer_->getScore());
        if (isTutorialMode()) {
            tutorialNextScenario();
            shopLayer_->selector_clickedCloseButton();
            return;
        }
    }
    shopLayer_->unlock();
}

template <class Play>
void FarmPlayScene<Play>::closedShopBoard() {
    if (isTutorialMode()) {
        tutorialNextScenario();
        return;
    }
    setKeypadEnabled(true);
    if (flows_.showHeldNextFarmBoard())
        return;
    if (FarmCore::sharedFarmCore()->isOnline())
        menus_.boardClosed(feverLayer_->isFeverMode());
    else
        menus_.shopOn();
}

// --- level-up ---

template <class Play>
void FarmPlayScene<Play>::observedLevelUp(LEVELES level) {
    levelingUp_ = true;
    pauseNode(this);
    menus_.levelUpStarts();

    const engine::Size win = engine::Director::getInstance().getWinSize();
    if (engine::Sprite* message = engine::Sprite::create("message.png")) {
        message->setPosition(win.width * 0.5f,
                             (win.height - AppToolBox::getADynamicHeight()) * 0.5f);
        addChild(message, 0, kLevelUpMessageTag);
    }
    backgroundLayer_->changeCitySpaceBackground(level, true, feverLayer_->isFeverMode());
    coinLayer_->changeFactory(level, true);
    // The factory change runs on the field node itself: it alone goes on while the coins and
    // the rest of the scene hold still.
    coinLayer_->resumeSchedulerAndActions();
}

template <class Play>
void FarmPlayScene<Play>::changedFactory() {
    auto* message = dynamic_cast<engine::Sprite*>(getChildByTag(kLevelUpMessageTag));
    if (!message) {
        finishLevelUp();
        return;
    }
    message->setTexture(engine::TextureCache::getInstance().addImage("message_2.png"));
    // Timed on the message, which is not paused with the scene.
    message->runAction(
        engine::Sequence::create(engine::DelayTime::create(kLevelUpMessageDelay),
                                 engine::CallFunc::create([this] { finishLevelUp(); })));
}

template <class Play>
void FarmPlayScene<Play>::finishLevelUp() {
    levelingUp_ = false;
    saveFarm();
    removeChildByTag(kLevelUpMessageTag);
    // Under an open board the finger and the menus stay off, and the next-farm board waits:
    // closing the board turns them on or shows it.
    if (isBoardOpen()) {
        if (nextFarmBoardDue())
            flows_.holdNextFarmBoard();
        resumeNode(this);
        return;
    }
    if (nextFarmBoardDue()) {
        // The scene stays paused until the board is closed.
        if (!feverLayer_->isFeverMode())
            menus_.nextFarmBoardDue();
        showNextFarmBoard();
        return;
    }
    menus_.levelUpEnds(feverLayer_->isFeverMode());
    resumeNode(this);
}

// --- leaderboard and review reward ---

template <class Play>
void FarmPlayScene<Play>::clickedGameCenterButton() {
    Sound::pushButton();
    NativeCodeLauncher::showRankings(kFarm);
}

template <class Play>
void FarmPlayScene<Play>::transmitGameCenter() {
    if (FarmCore::sharedFarmCore()->checkTransmitGameCenter())
        scoreLayer_->transmitGameCenter();
}

template <class Play>
bool FarmPlayScene<Play>::checkReviewYes() {
    if (MGRecordIO::maxRecord(farm_play_scene::kReviewKey) != 1)
        return false;
    // Granted at most once: if the record cannot be cleared, the reward is not handed out.
    SavePoint save("the review reward");
    if (!MGRecordIO::write(farm_play_scene::kReviewKey, 0) || !save.commit().saved()) {
        ENGINE_LOGW(farm_play_scene::kTag, "could not clear %s; the review reward waits",
                    farm_play_scene::kReviewKey);
        return false;
    }
    return true;
}

// --- travel: the board closed ---

template <class Play>
void FarmPlayScene<Play>::playOnAfterOwnBoard() {
    // A fever that ended while the board was open left the travel button hidden.
    menus_.ownBoardClosed(feverLayer_->isFeverMode());
}
