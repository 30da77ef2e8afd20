/*
 * Runs the play screen of a farm, written once as a template over the classes in Play and
 * instantiated at the end for three farms. init builds the layers as children and catches up the
 * time away; once the transition ends, the main timer starts and input is turned on. From then on
 * the layers call back here: touches and ticks go to the coin field, earned money to the score
 * layer. Shop, travel, fever and level-up share the same menus and touch layer, so whichever ends
 * first must check the others before turning these on again. Related records are written inside
 * one SavePoint.
 */
#include "game/play/FarmPlayScene.h"

#include <cstdio>
#include <string>
#include <type_traits>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Scale.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/bridge/NativeCodeAD.h"
#include "game/bridge/NativeCodeLauncher.h"
#include "game/core/BootPrompts.h"
#include "game/economy/Money.h"
#include "game/play/AwayTime.h"
#include "game/play/EdoGameScene.h"
#include "game/play/GameScene.h"
#include "game/play/ZGameScene.h"
#include "game/store/BackupFileManager.h"
#include "game/store/MGRecordIO.h"
#include "game/store/SavePoint.h"
#include "game/util/AppToolBox.h"
#include "game/util/Sound.h"
#include "game/util/WindowUtility.h"

namespace {

constexpr const char* kTag = "FarmScene";
// The same key starts and stops the timer, so endMainSchedule can remove it without holding a
// handle.
constexpr const char* kMainScheduleKey = "mainSchedule";
constexpr const char* kReviewKey = "file_review";
// One name serves both the shot and the path handed to the tweet, so the two must stay equal.
constexpr const char* kTweetPicture = "plumvale_image.jpg";
constexpr float kBalloonSeconds = 1.0f;

}  // namespace

template <class Play>
FarmPlayScene<Play>::~FarmPlayScene() {
    // The core may be gone already, hence the null check. In a trip the next scene's init
    // registers itself while this one still fades, so the delegate is cleared only if it is still
    // this scene; clearing it blindly would cut off the new one.
    FarmCore* core = FarmCore::existingFarmCore();
    if (core && core->getDelegate() == this)
        core->setDelegate(nullptr);
}

// The factory manager is reached through the coin field, so it is null until init has created that
// layer. Code that uses the result unchecked has to run after that point.
template <class Play>
typename FarmPlayScene<Play>::Manager* FarmPlayScene<Play>::getFactoryManager() const {
    return coinLayer_ ? coinLayer_->rentalFactoryManager() : nullptr;
}

template <class Play>
bool FarmPlayScene<Play>::init() {
    if (!FarmScene::init())
        return false;
    backgroundLayer_ = BackgroundLayer::create(this, kFarm);
    scoreLayer_ = ScoreLayer::create(this, kFarm);
    coinLayer_ = CoinField::create(this);
    touchLayer_ = TouchLayer::create(this);
    feverLayer_ = FeverLayer::create(this);
    // Checked before the first addChild, so the steps below can use these five layers without null
    // checks.
    if (!backgroundLayer_ || !scoreLayer_ || !coinLayer_ || !touchLayer_ || !feverLayer_)
        return false;
    // All at z 0: later children draw on top.
    addChild(backgroundLayer_, 0);
    addChild(scoreLayer_, 0);
    addChild(feverLayer_, 0);
    addChild(coinLayer_, 0);
    // Hook for a farm's own layers. Called at this point, what it adds draws over the coins and
    // under the touch layer, the boards and the tutorial.
    addLayersOverField();
    addChild(touchLayer_, 0);
    addTravelBoard();
    helpBoard_ = nullptr;
    helpBoardPending_ = false;

    // The bonus balloon over the tweet button, hidden (scale 0) until a bonus window opens.
    twitterBalloon_ = engine::Sprite::create("twitter.png");
    if (twitterBalloon_) {
        const engine::Rect box = backgroundLayer_->getTwitterMenuBoundingBox();
        twitterBalloon_->setAnchorPoint(engine::Vec2(1, 0));
        twitterBalloon_->setPosition(box.origin.x + box.size.width * 0.75f,
                                     box.origin.y + box.size.height);
        twitterBalloon_->setScale(0);
        addChild(twitterBalloon_);
    }

    // The scenery starts directly at its level: these calls pass false where observedLevelUp
    // passes true for the animated change. Both use sceneryLevel, so background and factory agree
    // even where a farm overrides it.
    backgroundLayer_->changeCitySpaceBackground(sceneryLevel(), false, false);
    coinLayer_->changeFactory(sceneryLevel(), false);
    backgroundLayer_->changeFarmMenuVisible();
    backgroundLayer_->notChangeFarmMenuInvisible();
    // Needs the coin field, since the production figure comes from the factory manager behind it.
    scoreLayer_->reloadOnceMakeMoneyAllFactory(getFactoryManager()->onceMakeMoneyAllFactory());

    offlineLayer_ = OfflineLayer::create(this);
    // The shop gets the coin field's manager, so the board lists the same lines that produce the
    // coins.
    shopLayer_ = Shop::create(this, getFactoryManager());
    if (!offlineLayer_ || !shopLayer_)
        return false;
    addChild(offlineLayer_);
    addChild(shopLayer_);
    if (isTutorialMode())
        addTutorialLayer();

    // Runs after the layers are in place, because the catch-up below uses the fever layer and the
    // coin field.
    FarmCore* core = FarmCore::sharedFarmCore();
    // Built by a travel: the farm earns for the time the player spent elsewhere.
    if (core->isOnline())
        fastForwardMakeCoin(core->getElapsedWillEnterForeground(kFarm));
    // Comes after the steps of this init that can fail. A scene that fails here never becomes the
    // delegate, so in travelTo the farm the player stays on goes on receiving the core's calls.
    core->setDelegate(this);
    return true;
}

// Default rule: the scenery follows the current level. It is virtual so a farm can show another
// level, and code that draws scenery should ask this rather than the score layer.
template <class Play>
int FarmPlayScene<Play>::sceneryLevel() const {
    return scoreLayer_->currentLevel();
}

// Three starts are possible. With an accepted clock everything is turned on at once; in the
// tutorial the scenario takes over; otherwise the waiting overlay shows and only the shop button
// works until the clock is accepted. The last two also start the online check.
template <class Play>
void FarmPlayScene<Play>::onEnterTransitionDidFinish() {
    FarmScene::onEnterTransitionDidFinish();
    FarmCore* core = FarmCore::sharedFarmCore();
    if (core->isOnline()) {
        transmitGameCenter();
        scoreLayer_->checkCompletedAchievement();
        // Started after the transition rather than in init, so no production tick falls into the
        // fade; the time before it is covered by init's catch-up.
        startMainSchedule();
        touchLayer_->touchOn();
        backgroundLayer_->twitterMenuOn();
        backgroundLayer_->gamecenterMenuOn();
        backgroundLayer_->changeFarmMenuOn();
        if constexpr (kFarm != FarmCore::EDO)
            backgroundLayer_->notChangeFarmMenuOff();
        backgroundLayer_->shopMenuOn();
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
            backgroundLayer_->shopMenuOn();
            // Started although the clock is not accepted yet: the tick itself asks isOnline, so
            // production begins by itself once it is, and cameOnline has no timer to start.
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
    // Reported before the tutorial check, so scores and achievements go out in the tutorial too,
    // while the catch-up and the overlay change do not.
    transmitGameCenter();
    scoreLayer_->checkCompletedAchievement();
    // The tutorial keeps the screen; its end completes the switch.
    if (isTutorialMode())
        return;
    // The field is caught up before the overlay comes down, so the player first sees it with the
    // coins already added.
    fastForwardMakeCoin(elapsed);
    offlineLayer_->online();
    if (nextFarmBoardDue()) {
        // With the shop open the next-farm board is only marked as pending, and closedShopBoard
        // shows it. Otherwise the scene is paused here and stays so until menusOnAfterBoard
        // resumes it.
        if (isOpen()) {
            helpBoardPending_ = true;
        } else {
            backgroundLayer_->shopMenuOff();
            backgroundLayer_->changeFarmMenuVisible();
            backgroundLayer_->notChangeFarmMenuInvisible();
            pauseNode(this);
            showNextFarmBoard();
        }
    } else if (!isOpen()) {
        touchLayer_->touchOn();
        backgroundLayer_->twitterMenuOn();
        backgroundLayer_->gamecenterMenuOn();
        if constexpr (kFarm != FarmCore::EDO) {
            backgroundLayer_->changeFarmMenuVisible();
            backgroundLayer_->notChangeFarmMenuInvisible();
        }
        backgroundLayer_->changeFarmMenuOn();
    }
    // Comes after the catch-up on purpose: fastForwardMakeCoin takes the time away out of a
    // running fever, so a reward granted earlier would be partly or wholly used up at once.
    if (checkReviewYes())
        inPreparationFeverTime(kBonusFeverTicks);
    if (BootPrompts::finishedReviewAlert())
        FarmCore::sharedFarmCore()->startTwitterTimer();
}

// Takes away what depends on an accepted clock: collecting, tweeting, the leaderboard and travel.
// The shop button is left alone, since buyFactory saves a purchase without the clock. showWaiting
// does the same with the other overlay.
template <class Play>
void FarmPlayScene<Play>::showOffline() {
    if (isTutorialMode())
        return;  // the tutorial's screen stays as it is
    touchLayer_->touchOff();
    backgroundLayer_->twitterMenuOff();
    backgroundLayer_->gamecenterMenuOff();
    backgroundLayer_->changeFarmMenuOff();
    if constexpr (kFarm == FarmCore::JAPAN)
        backgroundLayer_->notChangeFarmMenuOff();
    offlineLayer_->offline();
}

template <class Play>
void FarmPlayScene<Play>::showWaiting() {
    if (isTutorialMode())
        return;  // the tutorial's screen stays as it is
    touchLayer_->touchOff();
    backgroundLayer_->twitterMenuOff();
    backgroundLayer_->gamecenterMenuOff();
    backgroundLayer_->changeFarmMenuOff();
    if constexpr (kFarm == FarmCore::JAPAN)
        backgroundLayer_->notChangeFarmMenuOff();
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
            // During a fever observedScheduleFeverTimeOnce drives the field instead. Without this
            // check both timers would call oneSecondTimer and produce twice.
            if (FarmCore::sharedFarmCore()->isOnline() && !feverLayer_->isFeverMode())
                coinLayer_->oneSecondTimer();
        },
        kMainScheduleInterval, kMainScheduleKey);
}

template <class Play>
void FarmPlayScene<Play>::endMainSchedule() {
    unschedule(kMainScheduleKey);
}

// Called for each fever tick. In the tutorial the tick only moves the scenario; without an
// accepted clock it produces and saves nothing.
template <class Play>
void FarmPlayScene<Play>::observedScheduleFeverTimeOnce(int elapsedTicks) {
    if (isTutorialMode()) {
        tutorialFeverTick(elapsedTicks);
        return;
    }
    if (!FarmCore::sharedFarmCore()->isOnline())
        return;
    coinLayer_->oneSecondTimer();
    // The core's end time is staged first and the field only if the core accepted it. The two
    // belong together: a newer field beside an older end time would let the next catch-up pay the
    // same seconds again.
    SavePoint save("the fever tick's field");
    if (FarmCore::sharedFarmCore()->backup(kFarm))
        saveField();
    static_cast<void>(save.commit());
}

// Undoes what inPreparationFeverTime changed on the screen: the background, the travel button and,
// on the Edo farm, the hidden lucky machine.
template <class Play>
void FarmPlayScene<Play>::observedScheduleFeverTimeEnd() {
    if (isTutorialMode()) {
        tutorialNextScenario();
        return;
    }
    backgroundLayer_->endFeverTime();
    // Not through an open board: closing it brings the menu back.
    if (!isBoardOpen()) {
        backgroundLayer_->changeFarmMenuVisible();
        backgroundLayer_->changeFarmMenuOn();
    }
    if constexpr (kFarm == FarmCore::EDO)
        coinLayer_->showLuckyMachine();
}

// Grants fever ticks. A running fever is lengthened rather than restarted, so its elapsed part is
// kept and the screen is not set up a second time.
template <class Play>
void FarmPlayScene<Play>::inPreparationFeverTime(int ticks) {
    if (feverLayer_->isFeverMode()) {
        feverLayer_->plusFeverTime(ticks);
        return;
    }
    // The ticks are set before anything is drawn and the fever starts last, so the meter and the
    // background are ready at the first tick.
    feverLayer_->initFeverTime(ticks);
    if (!isTutorialMode()) {
        // No trip during a fever: it would end there unspent. Travel is offered again after it.
        if (switchFarmLayer_ && switchFarmLayer_->isBoardShown())
            switchFarmLayer_->closeSwitchFarmBoard();
        backgroundLayer_->startFeverTime(sceneryLevel());
        feverLayer_->showFeverMeter();
        // Follows the closing of the travel board, because playing on after that board turns the
        // travel button on. In the other order the button could be pressed during the fever.
        backgroundLayer_->changeFarmMenuOff();
        if constexpr (kFarm != FarmCore::EDO)
            backgroundLayer_->notChangeFarmMenuOff();
        backgroundLayer_->changeFarmMenuInvisible();
        if constexpr (kFarm != FarmCore::EDO)
            backgroundLayer_->notChangeFarmMenuInvisible();
        else
            coinLayer_->hiddenLuckyMachine();
    }
    feverLayer_->startFeverTime();
}

template <class Play>
void FarmPlayScene<Play>::fastForward() {
    if (isTutorialMode() || !FarmCore::sharedFarmCore()->isOnline())
        return;
    // Remembered so the touch layer is given back only if it was on before. If an overlay, a board
    // or a level-up had it off, it stays off and whatever turned it off restores it.
    const bool touchWasOn = touchLayer_->isTouchEnabled();
    touchLayer_->touchOff();
    // The score and the field must go back to the same save. The catch-up rebuilds the field from
    // its record, so without the revert a coin collected after that save would be in the score and
    // on the field again.
    scoreLayer_->revert();
    fastForwardMakeCoin(FarmCore::sharedFarmCore()->getElapsedWillEnterForeground(kFarm));
    // After the catch-up, as in cameOnline, so the time away does not use up the reward's fever.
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

// Turns seconds away into production ticks, rebuilds the field with them and saves it. Zero
// seconds skips the fever part but still rebuilds and saves, with 0 ticks.
template <class Play>
void FarmPlayScene<Play>::fastForwardMakeCoin(int64_t seconds) {
    uint32_t ticks = 0;
    if (seconds != 0) {
        int64_t feverSeconds = 0;
        // Fever granted by a tweet just now was not running while the player was away.
        if (!twitterFeverGranted_ && feverLayer_->isFeverMode())
            feverSeconds = feverLayer_->consumeFeverTime(seconds);
        // The protection covers one absence. A later one takes its time out of the fever as usual;
        // a call with zero seconds leaves the mark in place.
        twitterFeverGranted_ = false;
        // The seconds that fell into a fever are passed separately. For 600 seconds away of which
        // 40 were fever, the arguments are 600 and 40; right after a tweet's grant they are 600
        // and 0.
        ticks = AwayTime::ticks(seconds, feverSeconds);
    }
    coinLayer_->cleanCoinFeild(static_cast<int>(ticks));
    // Saved after the field is rebuilt, so the new end time is stored with the coins earned up to
    // it and those seconds are not paid again.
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
    // If the core refuses the end time, the && skips scores and field. True is returned only if
    // all parts were staged and the commit succeeded.
    const bool staged = FarmCore::sharedFarmCore()->backup(kFarm) && saveScoresAndField();
    return save.commit().saved() && staged;
}

// Tries all three writes even if one fails, so the log names each failure, and only then combines
// the results. It opens no SavePoint of its own: saveFarm and touchEnded hold one around it.
template <class Play>
bool FarmPlayScene<Play>::saveScoresAndField() {
    const bool score = scoreLayer_->backupScore();
    const bool total = scoreLayer_->backupTotalScore();
    const bool field = saveField();
    if (!score || !total)
        ENGINE_LOGW(kTag, "farm %d: the score could not be saved", static_cast<int>(kFarm));
    return score && total && field;
}

// Writes only the coins. The callers here hold the SavePoint and first ask the core for the end
// time; a new caller should do the same.
template <class Play>
bool FarmPlayScene<Play>::saveField() {
    const bool saved = coinLayer_->backup();
    if (!saved)
        ENGINE_LOGW(kTag, "farm %d: the coins on the field could not be saved",
                    static_cast<int>(kFarm));
    return saved;
}

// Does nothing in the tutorial or without an accepted clock. travelTo calls it with its own
// SavePoint open, so the one in saveFarm is then nested inside that.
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
    // The coin field gets the first point and the moved ones, so a drag collects along its way.
    // The score layer gets only the first point.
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
    // A refusal also skips the reports below, so nothing is reported that was not first staged for
    // saving.
    if (!FarmCore::sharedFarmCore()->backup(kFarm))
        return;
    // touchBegan and touchMoved write nothing themselves: the whole gesture is saved once, when
    // the finger lifts, instead of once per coin.
    saveScoresAndField();
    static_cast<void>(save.commit());
    transmitGameCenter();
    scoreLayer_->transmitAchievement();
}

// The score is kept twice. This raises the counted value and earnedAtlas the displayed one, which
// describe reports as shownScore. They differ while a coin is still flying to the board.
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
    // Speaks of the shop only. The null check matters during init, where the shop is created after
    // the field.
    return shopLayer_ && shopLayer_->isOpen();
}

// The wider question: shop, travel board or a board of the farm's own. Code that gives back touch
// or menus should ask this, since isOpen is false while the travel board is up. The next-farm
// board is not counted.
template <class Play>
bool FarmPlayScene<Play>::isBoardOpen() const {
    return isOpen() || (switchFarmLayer_ && switchFarmLayer_->isBoardShown()) || isOwnBoardOpen();
}

template <class Play>
void FarmPlayScene<Play>::clickedShopButton() {
    Sound::pushButton();
    backgroundLayer_->twitterMenuOff();
    backgroundLayer_->gamecenterMenuOff();
    backgroundLayer_->changeFarmMenuOff();
    if constexpr (kFarm != FarmCore::EDO)
        backgroundLayer_->notChangeFarmMenuOff();
    backgroundLayer_->shopMenuOff();
    touchLayer_->touchOff();
    // Prices and affordability are brought up to date before the board appears, since the score
    // has changed since it was last open.
    shopLayer_->openRefresh(getFactoryManager(), scoreLayer_->getScore());
    shopLayer_->open();
    if (isTutorialMode())
        tutorialNextScenario();
}

// Runs once the board has opened. The back key moves from the scene to the shop, so that it closes
// the board; closedShopBoard gives it back to the scene.
template <class Play>
void FarmPlayScene<Play>::opendShopBoard() {
    if (isTutorialMode()) {
        tutorialNextScenario();
        if constexpr (kFarm == FarmCore::JAPAN)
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
    // Read before the purchase and kept, so the amount compared with the score is the amount
    // charged, whatever the manager asks for the next line.
    const long long price = manager->checkPrice(type);
    // The line count must be below its maximum, while the score may equal the price: a score of
    // 100 buys a line costing 100 and leaves 0. A refused purchase only unlocks the shop again.
    if (manager->checkLine(type) < manager->checkMaxLine(type) &&
        scoreLayer_->getScore() >= price) {
        Sound::buy();
        manager->buy(type);
        // Both copies of the score are lowered at once, since no coin flies for a purchase.
        scoreLayer_->scoreCountUp(-price);
        scoreLayer_->scoreCountUpAtlas(-price);
        if (!isTutorialMode()) {
            // Saved even before the time check: a purchase is never lost. The line, its price
            // and the field are one save point: a price paid without its line is never kept.
            SavePoint save("the purchase");
            if (!manager->backup(type)) {
                ENGINE_LOGW(kTag, "farm %d: the bought line could not be saved, nor its price",
                            static_cast<int>(kFarm));
            } else if (!scoreLayer_->backupScore()) {
                ENGINE_LOGW(kTag, "farm %d: the score after the purchase could not be saved",
                            static_cast<int>(kFarm));
            }
            // Without an accepted clock only the line and the score are saved; the end time and
            // the field keep their last record.
            if (FarmCore::sharedFarmCore()->backup(kFarm))
                saveField();
            static_cast<void>(save.commit());
        }
        // After the purchase the production figure, the bought row and the affordability of the
        // rows all change, so all three are refreshed from the manager.
        scoreLayer_->reloadOnceMakeMoneyAllFactory(manager->onceMakeMoneyAllFactory());
        shopLayer_->buyRefresh(manager, type);
        shopLayer_->openRefresh(manager, scoreLayer_->getScore());
        if (isTutorialMode()) {
            tutorialNextScenario();
            // The tutorial allows one purchase and then closes the shop itself. The scenario moves
            // on before the close, because closedShopBoard moves it on once more.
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
    // A held next-farm board takes the shop's place: the menus and touch stay off and the scene is
    // paused until its OK. The mark is cleared first so the board is shown once.
    if (helpBoardPending_) {
        helpBoardPending_ = false;
        backgroundLayer_->changeFarmMenuVisible();
        backgroundLayer_->notChangeFarmMenuInvisible();
        pauseNode(this);
        showNextFarmBoard();
        return;
    }
    // Without an accepted clock only the shop button comes back; cameOnline turns on the rest
    // later.
    if (FarmCore::sharedFarmCore()->isOnline()) {
        backgroundLayer_->twitterMenuOn();
        backgroundLayer_->gamecenterMenuOn();
        if (!feverLayer_->isFeverMode()) {
            // A fever that ended while the board was open left the menu hidden.
            backgroundLayer_->changeFarmMenuVisible();
            backgroundLayer_->changeFarmMenuOn();
        }
        touchLayer_->touchOn();
    }
    backgroundLayer_->shopMenuOn();
}

// --- level-up ---

template <class Play>
void FarmPlayScene<Play>::observedLevelUp(LEVELES level) {
    // Tells delegate_closedSwitchFarmBoard to leave the menus off if the travel board closes
    // during the level-up; finishLevelUp restores them.
    levelingUp_ = true;
    // Must come before the message is added: pauseNode reaches the children present at this
    // moment, so the message added below keeps running its actions.
    pauseNode(this);
    backgroundLayer_->shopMenuOff();
    backgroundLayer_->twitterMenuOff();
    backgroundLayer_->gamecenterMenuOff();
    backgroundLayer_->changeFarmMenuOff();
    if constexpr (kFarm != FarmCore::EDO)
        backgroundLayer_->notChangeFarmMenuOff();
    touchLayer_->touchOff();

    const engine::Size win = engine::Director::getInstance().getWinSize();
    if (engine::Sprite* message = engine::Sprite::create("message.png")) {
        message->setPosition(win.width * 0.5f,
                             (win.height - AppToolBox::getADynamicHeight()) * 0.5f);
        addChild(message, 0, kLevelUpMessageTag);
    }
    backgroundLayer_->changeCitySpaceBackground(level, true, feverLayer_->isFeverMode());
    // The second half of the level-up waits for this change: changedFactory goes on from there and
    // finishLevelUp ends it.
    coinLayer_->changeFactory(level, true);
    // The factory change runs on the field node itself: it alone goes on while the coins and
    // the rest of the scene hold still.
    coinLayer_->resumeSchedulerAndActions();
}

template <class Play>
void FarmPlayScene<Play>::changedFactory() {
    auto* message = dynamic_cast<engine::Sprite*>(getChildByTag(kLevelUpMessageTag));
    // Without the message there is nothing to time the delay on, so the level-up ends at once.
    // Otherwise the scene would stay paused.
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

// Ends the level-up in one of three ways: under an open board the scene only resumes, a due
// next-farm board keeps it paused, and otherwise menus, touch and timers all come back.
template <class Play>
void FarmPlayScene<Play>::finishLevelUp() {
    levelingUp_ = false;
    // Saved before the next step is chosen, so the new level is recorded in all three cases.
    saveFarm();
    removeChildByTag(kLevelUpMessageTag);
    // Under an open board the finger and the menus stay off, and the next-farm board waits:
    // closing the board turns them on or shows it.
    if (isBoardOpen()) {
        if (nextFarmBoardDue())
            helpBoardPending_ = true;
        resumeNode(this);
        return;
    }
    if (nextFarmBoardDue()) {
        // The scene stays paused until the board is closed.
        if (!feverLayer_->isFeverMode()) {
            backgroundLayer_->changeFarmMenuVisible();
            backgroundLayer_->notChangeFarmMenuInvisible();
        }
        showNextFarmBoard();
        return;
    }
    backgroundLayer_->shopMenuOn();
    backgroundLayer_->twitterMenuOn();
    backgroundLayer_->gamecenterMenuOn();
    // On the Edo farm the button stays off during a fever and observedScheduleFeverTimeEnd turns
    // it on. On the others it is turned on here but remains hidden, and clickedChangeFarmButton
    // refuses during a fever.
    if (kFarm != FarmCore::EDO || !feverLayer_->isFeverMode())
        backgroundLayer_->changeFarmMenuOn();
    touchLayer_->touchOn();
    resumeNode(this);
}

// Pauses the node and everything below it, since pausing a node does not reach its children. A
// child added afterwards is not affected, which the level-up message relies on.
template <class Play>
void FarmPlayScene<Play>::pauseNode(engine::Node* node) {
    for (engine::Node* child : node->getChildren())
        pauseNode(child);
    node->pauseSchedulerAndActions();
}

// The counterpart of pauseNode. It resumes the whole subtree without regard to who paused a node,
// so it belongs at the point where nothing else needs the scene to hold still.
template <class Play>
void FarmPlayScene<Play>::resumeNode(engine::Node* node) {
    for (engine::Node* child : node->getChildren())
        resumeNode(child);
    node->resumeSchedulerAndActions();
}

// --- leaderboard and review reward ---

template <class Play>
void FarmPlayScene<Play>::clickedGameCenterButton() {
    Sound::pushButton();
    NativeCodeLauncher::showRankings(kFarm);
}

// The core decides whether a report is due, so callers may ask after any change of score without
// counting reports themselves.
template <class Play>
void FarmPlayScene<Play>::transmitGameCenter() {
    if (FarmCore::sharedFarmCore()->checkTransmitGameCenter())
        scoreLayer_->transmitGameCenter();
}

// A record of 1 means a reward is waiting. The first call finds 1, writes 0, commits and returns
// true; the next finds 0 and returns false, so the two callers cannot both grant it.
template <class Play>
bool FarmPlayScene<Play>::checkReviewYes() {
    if (MGRecordIO::maxRecord(kReviewKey) != 1)
        return false;
    // Granted at most once: if the record cannot be cleared, the reward is not handed out.
    SavePoint save("the review reward");
    if (!MGRecordIO::write(kReviewKey, 0) || !save.commit().saved()) {
        ENGINE_LOGW(kTag, "could not clear %s; the review reward waits", kReviewKey);
        return false;
    }
    return true;
}

// --- what the simulator and tests read ---

namespace {

FarmSceneState::Menu menuState(const char* name, const engine::Menu* menu) {
    // A missing menu reads as off and hidden, so the reader needs no separate case for it.
    return {name, menu && menu->isEnabled(), menu && menu->isVisible()};
}

// The centre of a node's box on screen.
std::optional<engine::Vec2> centreOnScreen(const engine::Node* node) {
    if (!node)
        return std::nullopt;
    // The box is in the parent's coordinates, so the parent converts it; converting through the
    // node itself would add its position twice. A node without a parent is taken as already on
    // screen.
    const engine::Rect box = node->boundingBox();
    const engine::Vec2 centre(box.getMidX(), box.getMidY());
    return node->getParent() ? node->getParent()->convertToWorldSpace(centre) : centre;
}

// The one button of a play-screen menu.
const engine::Node* buttonOf(const engine::Menu* menu) {
    if (!menu || menu->getChildren().empty())
        return nullptr;
    return menu->getChildren().front();
}

}  // namespace

// Collects a snapshot from the layers and changes nothing. It needs a scene whose init succeeded,
// because the layers are used without null checks.
template <class Play>
FarmSceneState FarmPlayScene<Play>::describe() const {
    FarmSceneState s;
    s.farm = kFarm;
    s.scene = Play::kSceneName;
    s.score = scoreLayer_->getScore();
    s.total = scoreLayer_->getTotalScore();
    s.shownScore = scoreLayer_->getAtlasScore();
    s.shownTotal = scoreLayer_->getAtlasTotalScore();
    s.level = scoreLayer_->getLevel();
    const Manager* manager = getFactoryManager();
    s.production = manager->onceMakeMoneyAllFactory();
    s.fever = {feverLayer_->isFeverMode(), feverLayer_->getElapsedTicks(),
               feverLayer_->getTotalTicks()};
    // Goes through the types in numeric order, so an entry's index in the list equals its type;
    // the coin counters below keep the same rule.
    for (int type = 0; type < Manager::kFactoryTypes; ++type) {
        const auto t = static_cast<FactoryType>(type);
        s.factories.push_back(
            {type, manager->checkLine(t), manager->checkPrice(t), manager->checkMaxLine(t)});
    }
    const auto* counter = coinLayer_->getCoinCounter();
    using CounterType = std::remove_cvref_t<decltype(*counter)>;
    for (int type = 0; type < CounterType::kCoinTypes; ++type) {
        const auto t = static_cast<typename CounterType::CoinType>(type);
        s.counterCount.push_back(counter->getCount(t));
        s.counterVacuum.push_back(counter->getVacuumCount(t));
    }
    for (const engine::Node* node : coinLayer_->getCoinBatch()->getChildren()) {
        const auto* coin = dynamic_cast<const Money*>(node);
        // The batch may hold other nodes than coins; those are skipped, so the list can be shorter
        // than the batch's children.
        if (!coin)
            continue;
        s.coins.push_back({coin->getTag(), coin->getPositionX(), coin->getPositionY(),
                           coin->getZOrder(), coin->canTouch(), coin->getValue()});
    }
    s.menus = {menuState("shop", backgroundLayer_->shopMenu()),
               menuState("twitter", backgroundLayer_->twitterMenu()),
               menuState("gamecenter", backgroundLayer_->gamecenterMenu()),
               menuState("changeFarm", backgroundLayer_->changeFarmMenu()),
               menuState("notChangeFarm", backgroundLayer_->notChangeFarmMenu())};
    s.touch = touchLayer_->isTouchEnabled();
    s.shopOpen = isOpen();
    s.overlay = offlineLayer_->isOfflineShown() ? "offline"
                : offlineLayer_->isWaitShown()  ? "wait"
                                                : "none";
    s.tutorialMode = isTutorialMode();
    auto& textures = engine::TextureCache::getInstance();
    if (const auto* message =
            dynamic_cast<const engine::Sprite*>(getChildByTag(kLevelUpMessageTag))) {
        // The sprite does not store its picture's name, so its texture is compared with the cached
        // ones. After changedFactory has swapped the texture this gives "message_2.png".
        for (const char* picture : {"message.png", "message_2.png"}) {
            if (message->getTexture() == textures.textureForKey(picture))
                s.levelUpMessage = picture;
        }
    }
    // Reads the level from the picture on screen, not from the score, so a factory change still
    // under way can be noticed. Each level's file name is built from the farm's pattern and its
    // texture compared.
    if (const engine::Sprite* factory = coinLayer_->getFactorySprite()) {
        for (int level = LEVEL_1; level <= LEVEL_6; ++level) {
            char picture[64];
            std::snprintf(picture, sizeof picture, Play::FieldTable::kFactoryPicture, level);
            if (factory->getTexture() == textures.textureForKey(picture))
                s.factoryLevel = level;
        }
    }
    s.paused = isSchedulerAndActionsPaused();
    s.helpBoardPending = helpBoardPending_;
    s.backKey = isKeypadEnabled();
    describeFlows(s);
    return s;
}

template <class Play>
std::optional<engine::Vec2> FarmPlayScene<Play>::controlCentre(const std::string& name) {
    if (name == "shop")
        return centreOnScreen(buttonOf(backgroundLayer_->shopMenu()));
    if (name == "leaderboard")
        return centreOnScreen(buttonOf(backgroundLayer_->gamecenterMenu()));
    if (name == "shop-back")
        return centreOnScreen(shopLayer_->getBackButton());
    // Names unknown to this method go to the flows and then to the base class, so a name handled
    // earlier hides the same name further down.
    if (auto flow = flowControlCentre(name))
        return flow;
    return FarmScene::controlCentre(name);
}

template <class Play>
std::optional<engine::Vec2> FarmPlayScene<Play>::buyButtonCentre(int factoryType) {
    // Valid rows run from 0 to getRowCount() - 1; with six rows, 5 is accepted and 6 gives no
    // position.
    if (factoryType < 0 || factoryType >= shopLayer_->getRowCount())
        return std::nullopt;
    // The row is brought into view before its position is read, so the point returned is one that
    // can be pressed. This is why the method is not const.
    shopLayer_->showRow(factoryType);
    return shopLayer_->getBuyButtonPosition(factoryType);
}

// --- tweet and bonus balloon ---

template <class Play>
void FarmPlayScene<Play>::clickedTwitterButton() {
    backgroundLayer_->twitterMenuOff();
    // Opens a pair: postedTweet and cancelPostedTweet both answer it with twittered.
    scoreLayer_->twitter();
    Sound::pushButton();
    // The picture shows the farm, not the bonus balloon.
    const bool hideBalloon = twitterBalloon_ && twitterBalloon_->getScaleX() > 0;
    // Hidden through visibility rather than scale, so a pop-in or shrink still running keeps its
    // state and goes on when the balloon is visible again.
    if (hideBalloon)
        twitterBalloon_->setVisible(false);
    // A failed shot leaves no picture of that name behind, so no older picture is posted.
    static_cast<void>(AppToolBox::screenShot(kTweetPicture));
    NativeCodeLauncher::tweet(scoreLayer_->getTotalScoreForTwitterMessage(),
                              AppToolBox::filePathTempScreenShot(kTweetPicture), kFarm);
    if (hideBalloon)
        twitterBalloon_->setVisible(true);
    backgroundLayer_->twitterMenuOn();
}

template <class Play>
void FarmPlayScene<Play>::postedTweet() {
    scoreLayer_->twittered();
    // The balloon goes after any posted tweet, bonus or not. Its running action is stopped first,
    // or it would scale the balloon up again.
    if (twitterBalloon_) {
        twitterBalloon_->stopAllActions();
        twitterBalloon_->setScale(0);
    }
    if (FarmCore::sharedFarmCore()->possibleTwitterBonus()) {
        // The return to the foreground that follows the tweet sheet must not eat this fever.
        twitterFeverGranted_ = true;
        // The mark is set before the fever is granted, so a catch-up that follows finds the fever
        // already protected.
        inPreparationFeverTime(kBonusFeverTicks);
    }
}

template <class Play>
void FarmPlayScene<Play>::cancelPostedTweet() {
    scoreLayer_->twittered();
}

template <class Play>
void FarmPlayScene<Play>::delegate_unlockTwitterTimer() {
    showTwitterMessage();
}

template <class Play>
void FarmPlayScene<Play>::delegate_timeupTwitterBonusTime() {
    if (!twitterBalloon_)
        return;
    // A pop-in still running would fight the shrink over the scale. Starting from full size makes
    // the shrink look the same wherever the pop-in had got to.
    twitterBalloon_->stopAllActions();
    twitterBalloon_->setScale(1.0f);
    twitterBalloon_->runAction(engine::ScaleTo::create(kBalloonSeconds, 0));
}

template <class Play>
void FarmPlayScene<Play>::showTwitterMessage() {
    if (!twitterBalloon_ || !FarmCore::sharedFarmCore()->possibleShowTwitterBalloon())
        return;
    // Japan pops the balloon in again; the other farms leave a shown balloon alone.
    if (kFarm != FarmCore::JAPAN && twitterBalloon_->getScaleX() != 0)
        return;
    twitterBalloon_->stopAllActions();
    twitterBalloon_->setScale(0);
    twitterBalloon_->runAction(engine::ScaleTo::create(kBalloonSeconds, 1.0f));
}

// --- travel ---

template <class Play>
void FarmPlayScene<Play>::addTravelBoard() {
    // The board may be missing without failing init: the travel button then does nothing, and the
    // other uses check the pointer.
    switchFarmLayer_ = SwitchFarmLayer::create(this, kFarm);
    if (switchFarmLayer_)
        addChild(switchFarmLayer_, 0);
}

template <class Play>
void FarmPlayScene<Play>::clickedChangeFarmButton() {
    // Checked here as well as through the menus, since the button can be on while the clock is not
    // accepted or a fever runs.
    if (!switchFarmLayer_ || !FarmCore::sharedFarmCore()->isOnline() || feverLayer_->isFeverMode())
        return;
    // The scene gives up the back key while the board is up; delegate_closedSwitchFarmBoard takes
    // it back in every case, even during a level-up.
    setKeypadEnabled(false);
    Sound::pushButton();
    backgroundLayer_->twitterMenuOff();
    backgroundLayer_->gamecenterMenuOff();
    backgroundLayer_->changeFarmMenuOff();
    backgroundLayer_->notChangeFarmMenuOff();
    backgroundLayer_->shopMenuOff();
    touchLayer_->touchOff();
    switchFarmLayer_->showSwitchFarmBoard();
}

template <class Play>
void FarmPlayScene<Play>::delegate_closedSwitchFarmBoard() {
    setKeypadEnabled(true);
    // finishLevelUp is still to come and restores the menus, so turning them on here would let the
    // player act while the scene is paused.
    if (levelingUp_)
        return;
    if (helpBoardPending_) {
        // A level-up under the board reached the maximum level.
        helpBoardPending_ = false;
        backgroundLayer_->changeFarmMenuVisible();
        backgroundLayer_->notChangeFarmMenuInvisible();
        pauseNode(this);
        showNextFarmBoard();
        return;
    }
    playOnAfterOwnBoard();
}

// Gives the screen back after the travel board or a farm's own board. It does not resume the
// scene, so it suits boards that did not pause it.
template <class Play>
void FarmPlayScene<Play>::playOnAfterOwnBoard() {
    backgroundLayer_->twitterMenuOn();
    backgroundLayer_->gamecenterMenuOn();
    // A fever that ended while the board was open left the travel button hidden.
    if (!feverLayer_->isFeverMode())
        backgroundLayer_->changeFarmMenuVisible();
    backgroundLayer_->changeFarmMenuOn();
    backgroundLayer_->shopMenuOn();
    touchLayer_->touchOn();
}

template <class Play>
void FarmPlayScene<Play>::clickedNotChangeFarmButton() {
    if constexpr (kFarm == FarmCore::JAPAN)
        NativeCodeLauncher::showZimbabweHelpAlert();
    else if constexpr (kFarm == FarmCore::ZIMBABWE)
        NativeCodeLauncher::showEdoHelpAlert();
}

// The scene's own farm is compiled out here and in the two methods below: choosing the farm the
// player is on does nothing.
template <class Play>
void FarmPlayScene<Play>::delegate_goJapan() {
    if constexpr (kFarm != FarmCore::JAPAN)
        travelTo(FarmCore::JAPAN);
}

template <class Play>
void FarmPlayScene<Play>::delegate_goZimbabwe() {
    if constexpr (kFarm != FarmCore::ZIMBABWE)
        travelTo(FarmCore::ZIMBABWE);
}

template <class Play>
void FarmPlayScene<Play>::delegate_goEdo() {
    if constexpr (kFarm != FarmCore::EDO)
        travelTo(FarmCore::EDO);
}

template <class Play>
void FarmPlayScene<Play>::travelTo(FarmCore::FARM_TYPE farm) {
    FarmCore* core = FarmCore::sharedFarmCore();
    // The choice and this farm's save are one save point: a kill keeps both or neither.
    SavePoint save("the trip");
    bool visitSaved = farm == FarmCore::JAPAN      ? core->visitJapan()
                      : farm == FarmCore::ZIMBABWE ? core->visitZimbabwe()
                                                   : core->visitEdo();
    backup();
    // The commit stands first so that it runs even when the visit was not staged; with the
    // operands swapped, a failed visit would also skip this farm's save.
    visitSaved = save.commit().saved() && visitSaved;
    // Built after the commit, because the new scene's init saves its own catch-up and takes over
    // as the core's delegate. Neither should happen while this farm's save is still pending.
    engine::Scene* next = farm == FarmCore::JAPAN      ? GameScene::scene()
                          : farm == FarmCore::ZIMBABWE ? ZGameScene::scene()
                                                       : EdoGameScene::scene();
    // The trip goes on: a later start then reopens this farm, saved just now.
    if (!visitSaved)
        ENGINE_LOGW(kTag, "the visit to farm %d could not be saved", static_cast<int>(farm));
    if (!next) {
        // The player stays here: this farm is the one visited again, and the travel board
        // closes so the key and the buttons come back instead of a board nothing can press.
        ENGINE_LOGE(kTag, "farm %d: the scene could not be built", static_cast<int>(farm));
        // Takes back the choice committed above. Without it the next start would open the farm
        // whose scene could not be built.
        const bool back = kFarm == FarmCore::JAPAN      ? core->visitJapan()
                          : kFarm == FarmCore::ZIMBABWE ? core->visitZimbabwe()
                                                        : core->visitEdo();
        if (!back)
            ENGINE_LOGW(kTag, "the return to farm %d could not be saved", static_cast<int>(kFarm));
        if (switchFarmLayer_ && switchFarmLayer_->isBoardShown())
            switchFarmLayer_->closeSwitchFarmBoard();
        return;
    }
    // Nothing more of this farm runs while it fades away.
    endMainSchedule();
    touchLayer_->touchOff();
    engine::Director::getInstance().replaceScene(next, kTravelFade);
}

// --- next-farm board ---

template <class Play>
void FarmPlayScene<Play>::openNextFarmBoard(const char* picture, engine::MenuItem::Callback ok) {
    // One board at a time: a second request is ignored along with its callback, and helpBoard_
    // keeps pointing at the board on screen.
    if (helpBoard_)
        return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    engine::Sprite* board = engine::Sprite::create(picture);
    board->setPosition(win.width * 0.5f, (win.height - AppToolBox::getADynamicHeight()) * 0.5f +
                                             WindowUtility::resizeHeightOnDisplayType(54));
    engine::MenuItemSprite* button = AppToolBox::geneartorMenuItem("btn_ok.png", 0, std::move(ok));
    // Given in the board's own coordinates: centred, with its lower edge a small margin above the
    // board's bottom. For a board 600 wide and a button 80 high, x is 300 and y is the margin plus
    // 40.
    button->setPosition(
        board->getContentSize().width * 0.5f,
        WindowUtility::resizeHeightOnDisplayType(14) + button->getContentSize().height * 0.5f);
    engine::Menu* menu = engine::Menu::create(button);
    // At the origin the menu adds no offset, so the button's position above counts from the
    // board's corner.
    menu->setPosition(0, 0);
    board->addChild(menu);
    addChild(board);
    helpBoard_ = board;
}

template <class Play>
void FarmPlayScene<Play>::closeNextFarmBoard() {
    if (!helpBoard_)
        return;
    helpBoard_->removeFromParent();
    // The parent has let go of the board, so the pointer is cleared at once; describeFlows and a
    // second OK test it.
    helpBoard_ = nullptr;
    menusOnAfterBoard();
}

// Ends the pause that began before the next-farm board was shown. During a fever the travel button
// stays off, and the fever's end brings it back.
template <class Play>
void FarmPlayScene<Play>::menusOnAfterBoard() {
    if (!feverLayer_->isFeverMode()) {
        backgroundLayer_->changeFarmMenuVisible();
        backgroundLayer_->notChangeFarmMenuInvisible();
        backgroundLayer_->changeFarmMenuOn();
    }
    backgroundLayer_->shopMenuOn();
    backgroundLayer_->twitterMenuOn();
    backgroundLayer_->gamecenterMenuOn();
    touchLayer_->touchOn();
    resumeNode(this);
}

// --- tutorial hooks (the Japan scene has the tutorial) ---

template <class Play>
void FarmPlayScene<Play>::tutorialNextScenario() {}

// --- what the simulator and tests read of the flows ---

template <class Play>
void FarmPlayScene<Play>::describeFlows(FarmSceneState& s) const {
    if (switchFarmLayer_) {
        s.travel.open = switchFarmLayer_->isBoardShown();
        // Left comes first, so the reader can tell the sides apart by index.
        for (auto side : {SwitchFarmLayer::LEFT, SwitchFarmLayer::RIGHT}) {
            s.travel.slots.push_back({static_cast<int>(switchFarmLayer_->slotFarm(side)),
                                      switchFarmLayer_->isSlotOn(side)});
        }
    }
    if (twitterBalloon_)
        s.balloon = {twitterBalloon_->getScaleX(), twitterBalloon_->isVisible()};
    if (helpBoard_)
        s.helpBoard = kFarm == FarmCore::JAPAN ? "help_7.png" : "help_8.png";
}

template <class Play>
std::optional<engine::Vec2> FarmPlayScene<Play>::flowControlCentre(const std::string& name) {
    if (name == "twitter")
        return centreOnScreen(buttonOf(backgroundLayer_->twitterMenu()));
    if (name == "travel")
        return centreOnScreen(buttonOf(backgroundLayer_->changeFarmMenu()));
    if (name == "travel-help")
        return centreOnScreen(buttonOf(backgroundLayer_->notChangeFarmMenu()));
    // Relies on openNextFarmBoard adding the menu as the board's first child; a child added before
    // it would make this cast wrong.
    if (name == "ok" && helpBoard_ && !helpBoard_->getChildren().empty())
        return centreOnScreen(buttonOf(static_cast<engine::Menu*>(helpBoard_->getChildren()[0])));
    // The names below belong to the travel board, so they give no position unless it is up.
    if (!switchFarmLayer_ || !switchFarmLayer_->isBoardShown())
        return std::nullopt;
    if (name == "travel-close")
        return centreOnScreen(switchFarmLayer_->closeButton());
    for (auto side : {SwitchFarmLayer::LEFT, SwitchFarmLayer::RIGHT}) {
        // The names carry the farm's number, not the side. If the left slot holds farm 2 and is
        // on, "travel-go 2" finds its button, while "travel-off 2" finds nothing.
        const std::string farm = std::to_string(switchFarmLayer_->slotFarm(side));
        const bool on = switchFarmLayer_->isSlotOn(side);
        // travel-go N presses the farm's on button; travel-off its off button, or the first
        // off button shown.
        if (on && name == "travel-go " + farm)
            return centreOnScreen(switchFarmLayer_->onButton(side));
        if (!on && (name == "travel-off" || name == "travel-off " + farm))
            return centreOnScreen(switchFarmLayer_->offButton(side));
    }
    return std::nullopt;
}

// The method bodies exist only in this source file, so each farm must be instantiated here. A new
// Play struct without its own line would compile against the header and then fail to link.
template class FarmPlayScene<JapanPlay>;
template class FarmPlayScene<ZimbabwePlay>;
template class FarmPlayScene<EdoPlay>;
