#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/scene/MenuItem.h"
#include "game/core/FarmCoreDelegate.h"
#include "game/features/SwitchFarmLayer.h"
#include "game/play/BackgroundLayer.h"
#include "game/play/FarmFlows.h"
#include "game/play/FarmScene.h"
#include "game/play/FeverLayer.h"
#include "game/play/OfflineLayer.h"
#include "game/play/PlayMenus.h"
#include "game/play/ScoreLayer.h"
#include "game/play/TouchLayer.h"

namespace engine {
class Sprite;
}

// One farm's scene: builds the farm's layers, is the delegate of each and carries all traffic
// between them. It runs the 3.0 s production schedule, turns time away into production, decides
// when the farm is saved, routes touches, drives the shop board and the level-up sequence.
// GameScene, ZGameScene and EdoGameScene are this with their farm's classes (Play) and the few
// rules in which the farms differ.
template <class Play>
class FarmPlayScene : public FarmScene,
                      public BackgroundLayerDelegate,
                      public Play::CoinFieldDelegate,
                      public ScoreLayerDelegate,
                      public TouchLayerDelegate,
                      public Play::ShopDelegate,
                      public FeverLayerDelegate,
                      public OfflineLayerDelegate,
                      public SwitchFarmLayerDelegate,
                      public FarmCoreDelegate {
public:
    using CoinField = typename Play::CoinField;
    using Shop = typename Play::Shop;
    using Manager = typename Play::Manager;
    using FactoryType = typename Play::FactoryType;

    static constexpr FarmCore::FARM_TYPE kFarm = Play::kFarm;
    static constexpr const char* kSceneName = Play::kSceneName;
    static constexpr const char* kFactoryPicture = Play::FieldTable::kFactoryPicture;
    static constexpr const char* kNextFarmBoardPicture = Play::kSheet.nextFarmBoard;
    static constexpr float kMainScheduleInterval = 3.0f;
    static constexpr int kLevelUpMessageTag = 50;
    static constexpr float kLevelUpMessageDelay = 1.0f;
    // Fever ticks granted by a posted tweet or an agreed review.
    static constexpr int kBonusFeverTicks = 60;

    ~FarmPlayScene() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void keyBackClicked() override;

    FarmCore::FARM_TYPE farmType() const override { return kFarm; }
    void backup() override;
    void fastForward() override;

    void fastForwardMakeCoin(int64_t seconds);
    void startMainSchedule();
    void endMainSchedule();
    void inPreparationFeverTime(int ticks);
    // pauseNode and resumeNode (a node and everything under it, children first): FarmScene's.
    bool isOpen() const;
    virtual bool isTutorialMode() const { return false; }
    // Whether any board over the farm holds the finger and the menus: the shop, the travel board
    // or a farm's own (Edo's machine). The board's closing gives them back.
    bool isBoardOpen() const;

    // --- BackgroundLayerDelegate ---
    void clickedShopButton() override;
    void clickedGameCenterButton() override;
    // --- coin field ---
    void earned(long long value) override;
    void earnedAtlas(long long value) override;
    void changedFactory() override;
    // --- ScoreLayerDelegate ---
    void observedLevelUp(LEVELES level) override;
    // --- TouchLayerDelegate ---
    void touchBegan(engine::Vec2 point) override;
    void touchMoved(engine::Vec2 point) override;
    void touchEnded(engine::Vec2 point) override;
    // --- shop board ---
    void opendShopBoard() override;
    void closedShopBoard() override;
    // --- FeverLayerDelegate ---
    void observedScheduleFeverTimeOnce(int elapsedTicks) override;
    void observedScheduleFeverTimeEnd() override;

    // The leaderboard report, at most once a minute of game-clock time.
    void transmitGameCenter();
    // Whether the player agreed to review since the last look; the answer is used up.
    static bool checkReviewYes();

    // --- flows (tweet, travel, next-farm board): forwarded to FarmFlows ---
    void clickedTwitterButton() override { flows_.clickedTwitterButton(); }
    void clickedChangeFarmButton() override { flows_.clickedChangeFarmButton(); }
    void clickedNotChangeFarmButton() override { flows_.clickedNotChangeFarmButton(); }
    void postedTweet() override { flows_.postedTweet(); }
    void cancelPostedTweet() override { flows_.cancelPostedTweet(); }
    void delegate_unlockTwitterTimer() override { flows_.unlockTwitterTimer(); }
    void delegate_timeupTwitterBonusTime() override { flows_.timeupTwitterBonusTime(); }
    // The uptime went back or vanished: what was earned since the last save goes back.
    void delegate_lostTrustedClock() override;
    virtual void showTwitterMessage() { flows_.showTwitterMessage(); }
    // --- SwitchFarmLayerDelegate: travel to another farm, or the board closed ---
    void delegate_goJapan() override { travelTo(FarmCore::JAPAN); }
    void delegate_goZimbabwe() override { travelTo(FarmCore::ZIMBABWE); }
    void delegate_goEdo() override { travelTo(FarmCore::EDO); }
    void delegate_closedSwitchFarmBoard() override { flows_.closedSwitchFarmBoard(); }

    BackgroundLayer* getBackgroundLayer() const { return backgroundLayer_; }
    ScoreLayer* getScoreLayer() const { return scoreLayer_; }
    FeverLayer* getFeverLayer() const { return feverLayer_; }
    CoinField* getCoinLayer() const { return coinLayer_; }
    TouchLayer* getTouchLayer() const { return touchLayer_; }
    Shop* getShopLayer() const { return shopLayer_; }
    OfflineLayer* getOfflineLayer() const { return offlineLayer_; }
    Manager* getFactoryManager() const;
    bool isTwitterFeverGranted() const { return flows_.isTwitterFeverGranted(); }
    bool isHelpBoardPending() const { return flows_.isHelpBoardPending(); }
    SwitchFarmLayer* getSwitchFarmLayer() const { return flows_.switchFarmLayer(); }
    engine::Sprite* getTwitterBalloon() const { return flows_.twitterBalloon(); }
    engine::Node* getHelpBoard() const { return flows_.helpBoard(); }
    // The menus in their named states, for the flows and the farms' own boards.
    PlayMenus& menus() { return menus_; }
    // From the level-up's start to its end: a board closed meanwhile leaves the finger and the
    // menus to the level-up's end.
    bool isLevelingUp() const { return levelingUp_; }
    // The finger and the menus back to the farm when the travel board or the lucky lot
    // machine closes outside a level-up.
    void playOnAfterOwnBoard();
    // The board that announces the next farm (the Japan scene's showZimbabweBoard, the
    // Zimbabwe scene's showEdoBoard); the scene stays paused until it is closed. Edo has none.
    virtual void showNextFarmBoard() {}

protected:
    FarmPlayScene() = default;

    void cameOnline(int64_t elapsed) override;
    void showOffline() override;
    void showWaiting() override;

    // A shop purchase of one factory line, as every farm's board asks for it.
    void buyFactory(FactoryType type);

    // --- where the farms differ ---
    // The farm level the city and the fever pictures show.
    virtual int sceneryLevel() const;
    // Whether a board announcing the next farm is due (at the maximum level, not shown yet).
    virtual bool nextFarmBoardDue() const { return false; }
    // Builds the layers that come between the coin field and the touch layer (Edo's machine).
    virtual void addLayersOverField() {}
    // Whether a board of the farm's own (beside the shop and travel boards) is open.
    virtual bool isOwnBoardOpen() const { return false; }

    // --- flows hooks, filled in by the tweet, travel and tutorial flows ---
    // The travel board between the farms, added after the touch layer.
    virtual void addTravelBoard() { flows_.addTravelBoard(); }
    // What the next-farm boards share (FarmFlows): shows the picture with an OK button, once.
    void openNextFarmBoard(const char* picture, engine::MenuItem::Callback ok) {
        flows_.openNextFarmBoard(picture, std::move(ok));
    }
    // Their OK: the board goes and the farm plays on.
    void closeNextFarmBoard() { flows_.closeNextFarmBoard(); }
    // The tutorial's layer (added last) and its script's next step.
    virtual void addTutorialLayer() {}
    virtual void tutorialNextScenario() {}
    // A fever tick while the tutorial runs (it drops its demonstration coins).
    virtual void tutorialFeverTick(int) {}
    // Writes what a flow's refused save point left owed to the next save of the score (the
    // finished tutorial); false when it was refused again.
    [[nodiscard]] virtual bool saveOwedFlowRecords() { return true; }

    // Saves end time, score, total and field; false (nothing else saved) while the clock is
    // not valid.
    bool saveFarm();
    // The score, total and field once the end time is written; false when a write failed.
    bool saveScoresAndField();
    // The coins on the field; logs and answers false when the write failed.
    bool saveField();
    void finishLevelUp();
    // A trip to another farm; none to this one.
    void travelTo(FarmCore::FARM_TYPE farm) {
        if (farm != kFarm)
            flows_.travelTo(farm);
    }

    BackgroundLayer* backgroundLayer_ = nullptr;
    ScoreLayer* scoreLayer_ = nullptr;
    FeverLayer* feverLayer_ = nullptr;
    CoinField* coinLayer_ = nullptr;
    TouchLayer* touchLayer_ = nullptr;
    Shop* shopLayer_ = nullptr;
    OfflineLayer* offlineLayer_ = nullptr;
    bool levelingUp_ = false;
    PlayMenus menus_;
    FarmFlows<Play> flows_{*this};
};

// Instantiated by each farm's scene unit (FarmPlaySceneImpl.h); its header declares the instance.
