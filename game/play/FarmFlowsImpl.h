#pragma once

// The definitions of FarmFlows, included only by each farm's scene unit, which instantiates them
// for its own farm.
#include "game/play/FarmFlows.h"

#include "engine/action/Scale.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/bridge/NativeCodeLauncher.h"
#include "game/features/SwitchFarmLayer.h"
#include "game/play/FarmPlayScene.h"
#include "game/play/FarmScenes.h"
#include "game/store/BackupFileManager.h"
#include "game/store/SavePoint.h"
#include "game/util/AppToolBox.h"
#include "game/util/Sound.h"
#include "game/util/WindowUtility.h"

namespace farm_flows {

inline constexpr const char* kTag = "FarmFlows";
inline constexpr const char* kTweetPicture = "plumvale_image.jpg";
inline constexpr float kBalloonSeconds = 1.0f;

}  // namespace farm_flows

template <class Play>
void FarmFlows<Play>::addTravelBoard() {
    switchFarmLayer_ = SwitchFarmLayer::create(&scene_, Play::kSheet);
    if (switchFarmLayer_)
        scene_.addChild(switchFarmLayer_, 0);
}

template <class Play>
void FarmFlows<Play>::addTwitterBalloon() {
    // Over the tweet button, hidden (scale 0) until a bonus window opens.
    twitterBalloon_ = engine::Sprite::create("twitter.png");
    if (!twitterBalloon_)
        return;
    const engine::Rect box = scene_.getBackgroundLayer()->getTwitterMenuBoundingBox();
    twitterBalloon_->setAnchorPoint(engine::Vec2(1, 0));
    twitterBalloon_->setPosition(box.origin.x + box.size.width * 0.75f,
                                 box.origin.y + box.size.height);
    twitterBalloon_->setScale(0);
    scene_.addChild(twitterBalloon_);
}

// --- tweet and bonus balloon ---

template <class Play>
void FarmFlows<Play>::clickedTwitterButton() {
    BackgroundLayer* background = scene_.getBackgroundLayer();
    ScoreLayer* score = scene_.getScoreLayer();
    background->twitterMenuOff();
    score->twitter();
    Sound::pushButton();
    // The picture shows the farm, not the bonus balloon.
    const bool hideBalloon = twitterBalloon_ && twitterBalloon_->getScaleX() > 0;
    if (hideBalloon)
        twitterBalloon_->setVisible(false);
    // A failed shot leaves no picture of that name behind, so no older picture is posted.
    static_cast<void>(AppToolBox::screenShot(farm_flows::kTweetPicture));
    NativeCodeLauncher::tweet(score->getTotalScoreForTwitterMessage(),
                              AppToolBox::filePathTempScreenShot(farm_flows::kTweetPicture), kFarm);
    if (hideBalloon)
        twitterBalloon_->setVisible(true);
    background->twitterMenuOn();
}

template <class Play>
void FarmFlows<Play>::postedTweet() {
    scene_.getScoreLayer()->twittered();
    if (twitterBalloon_) {
        twitterBalloon_->stopAllActions();
        twitterBalloon_->setScale(0);
    }
    if (FarmCore::sharedFarmCore()->possibleTwitterBonus()) {
        // The return to the foreground that follows the tweet sheet must not eat this fever.
        twitterFeverGranted_ = true;
        scene_.inPreparationFeverTime(FarmPlayScene<Play>::kBonusFeverTicks);
    }
}

template <class Play>
void FarmFlows<Play>::cancelPostedTweet() {
    scene_.getScoreLayer()->twittered();
}

template <class Play>
void FarmFlows<Play>::timeupTwitterBonusTime() {
    if (!twitterBalloon_)
        return;
    twitterBalloon_->stopAllActions();
    twitterBalloon_->setScale(1.0f);
    twitterBalloon_->runAction(engine::ScaleTo::create(farm_flows::kBalloonSeconds, 0));
}

template <class Play>
void FarmFlows<Play>::showTwitterMessage() {
    if (!twitterBalloon_ || !FarmCore::sharedFarmCore()->possibleShowTwitterBalloon())
        return;
    // A farm whose balloon pops again restarts a shown one; the others leave it alone.
    if (!Play::kSheet.balloonPopsAgain && twitterBalloon_->getScaleX() != 0)
        return;
    twitterBalloon_->stopAllActions();
    twitterBalloon_->setScale(0);
    twitterBalloon_->runAction(engine::ScaleTo::create(farm_flows::kBalloonSeconds, 1.0f));
}

// --- travel ---

template <class Play>
void FarmFlows<Play>::clickedChangeFarmButton() {
    if (!switchFarmLayer_ || !FarmCore::sharedFarmCore()->isOnline() ||
        scene_.getFeverLayer()->isFeverMode())
        return;
    scene_.setKeypadEnabled(false);
    Sound::pushButton();
    scene_.menus().travelBoardOpen();
    switchFarmLayer_->showSwitchFarmBoard();
}

template <class Play>
void FarmFlows<Play>::closedSwitchFarmBoard() {
    scene_.setKeypadEnabled(true);
    if (scene_.isLevelingUp())
        return;
    // A level-up under the board reached the maximum level.
    if (showHeldNextFarmBoard())
        return;
    scene_.playOnAfterOwnBoard();
}

template <class Play>
void FarmFlows<Play>::closeTravelBoard() {
    if (switchFarmLayer_ && switchFarmLayer_->isBoardShown())
        switchFarmLayer_->closeSwitchFarmBoard();
}

template <class Play>
void FarmFlows<Play>::clickedNotChangeFarmButton() {
    Play::showNextFarmHelp();
}

template <class Play>
void FarmFlows<Play>::travelTo(FarmCore::FARM_TYPE farm) {
    FarmCore* core = FarmCore::sharedFarmCore();
    // The choice and this farm's save are one save point: a kill keeps both or neither.
    SavePoint save("the trip");
    bool visitSaved = FarmScenes::visit(*core, farm);
    scene_.backup();
    visitSaved = save.commit().saved() && visitSaved;
    engine::Scene* next = FarmScenes::build(farm);
    // The trip goes on: a later start then reopens this farm, saved just now.
    if (!visitSaved)
        ENGINE_LOGW(farm_flows::kTag, "the visit to farm %d could not be saved",
                    static_cast<int>(farm));
    if (!next) {
        // The player stays here: this farm is the one visited again, and the travel board
        // closes so the key and the buttons come back instead of a board nothing can press.
        ENGINE_LOGE(farm_flows::kTag, "farm %d: the scene could not be built",
                    static_cast<int>(farm));
        if (!FarmScenes::visit(*core, kFarm))
            ENGINE_LOGW(farm_flows::kTag, "the return to farm %d could not be saved",
                        static_cast<int>(kFarm));
        closeTravelBoard();
        return;
    }
    // Nothing more of this farm runs while it fades away.
    scene_.endMainSchedule();
    scene_.getTouchLayer()->touchOff();
    engine::Director::getInstance().replaceScene(next, kTravelFade);
}

// --- next-farm board ---

template <class Play>
bool FarmFlows<Play>::showHeldNextFarmBoard() {
    if (!helpBoardPending_)
        return false;
    helpBoardPending_ = false;
    showNextFarmBoardPaused();
    return true;
}

template <class Play>
void FarmFlows<Play>::showNextFarmBoardPaused() {
    scene_.menus().nextFarmBoardDue();
    FarmPlayScene<Play>::pauseNode(&scene_);
    scene_.showNextFarmBoard();
}

template <class Play>
void FarmFlows<Play>::openNextFarmBoard(const char* picture, engine::MenuItem::Callback ok) {
    if (helpBoard_)
        return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    engine::Sprite* board = engine::Sprite::create(picture);
    board->setPosition(win.width * 0.5f, (win.height - AppToolBox::getADynamicHeight()) * 0.5f +
                                             WindowUtility::resizeHeightOnDisplayType(54));
    engine::MenuItemSprite* button = AppToolBox::geneartorMenuItem("btn_ok.png", 0, std::move(ok));
    button->setPosition(
        board->getContentSize().width * 0.5f,
        WindowUtility::resizeHeightOnDisplayType(14) + button->getContentSize().height * 0.5f);
    engine::Menu* menu = engine::Menu::create(button);
    menu->setPosition(0, 0);
    board->addChild(menu);
    scene_.addChild(board);
    helpBoard_ = board;
}

template <class Play>
void FarmFlows<Play>::closeNextFarmBoard() {
    if (!helpBoard_)
        return;
    helpBoard_->removeFromParent();
    helpBoard_ = nullptr;
    scene_.menus().boardClosed(scene_.getFeverLayer()->isFeverMode());
    FarmPlayScene<Play>::resumeNode(&scene_);
}
