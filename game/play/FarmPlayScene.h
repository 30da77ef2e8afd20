#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/scene/MenuItem.h"
#include "game/core/FarmCoreDelegate.h"
#include "game/features/SwitchFarmLayer.h"
#include "game/play/BackgroundLayer.h"
#include "game/play/FarmPlay.h"
#include "game/play/FarmScene.h"
#include "game/play/FeverLayer.h"
#include "game/play/OfflineLayer.h"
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
    static constexpr float kMainScheduleInterval = 3.0f;
    static constexpr int kLevelUpMessageTag = 50;
    static constexpr float kLevelUpMessageDelay = 1.0f;
    static constexpr float kTravelFade = 0.6f;
    // Fever ticks granted by a posted tweet or an agreed review.
    static constexpr int kBonusFeverTicks = 60;

    ~FarmPlayScene() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void keyBackClicked() override;

    FarmCore::FARM_TYPE farmType() const override { return kFarm; }
    void backup() override;
    void fastForward() override;
    FarmSceneState describe() const override;
    std::optional<engine::Vec2> controlCentre(const std::string& name) override;
    std::optional<engine::Vec2> buyButtonCentre(int factoryType) override;

    void fastForwardMakeCoin(int64_t seconds);
    void startMainSchedule();
    void endMainSchedule();
    void inPreparationFeverTime(int ticks);
    // Pauses or resumes the timers and actions of a node and everything under it, children first.
    static void pauseNode(engine::Node* node);
    static void resumeNode(engine::Node* node);
    bool isOpen() const;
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

    // --- flows (tweet, travel, next-farm board, tutorial) ---
    void clickedTwitterButton() override;
    void clickedChangeFarmButton() override;
    void clickedNotChangeFarmButton() override;
    void postedTweet() override;
    void cancelPostedTweet() override;
    void delegate_unlockTwitterTimer() override;
    void delegate_timeupTwitterBonusTime() override;
    void delegate_lostTrustedClock() override;
    virtual void showTwitterMessage();
    // --- SwitchFarmLayerDelegate: travel to another farm, or the board closed ---
    void delegate_goJapan() override;
    void delegate_goZimbabwe() override;
    void delegate_goEdo() override;
    void delegate_closedSwitchFarmBoard() override;

    BackgroundLayer* getBackgroundLayer() const { return backgroundLayer_; }
    ScoreLayer* getScoreLayer() const { return scoreLayer_; }
    FeverLayer* getFeverLayer() const { return feverLayer_; }
    CoinField* getCoinLayer() const { return coinLayer_; }
    TouchLayer* getTouchLayer() const { return touchLayer_; }
    Shop* getShopLayer() const { return shopLayer_; }
    OfflineLayer* getOfflineLayer() const { return offlineLayer_; }
    Manager* getFactoryManager() const;
    bool isTwitterFeverGranted() const { return twitterFeverGranted_; }
    bool isHelpBoardPending() const { return helpBoardPending_; }
    SwitchFarmLayer* getSwitchFarmLayer() const { return switchFarmLayer_; }
    engine::Sprite* getTwitterBalloon() const { return twitterBalloon_; }
    engine::Node* getHelpBoard() const { return helpBoard_; }

protected:
    FarmPlayScene() = default;

    void cameOnline(int64_t elapsed) override;
    void showOffline() override;
    void showWaiting() override;

    // A shop purchase of one factory line, as every farm's board asks for it.
    void buyFactory(FactoryType type);

    // --- where the farms differ ---
    virtual bool isTutorialMode() const { return false; }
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
    virtual void addTravelBoard();
    // The board that announces the next farm (the Japan scene's showZimbabweBoard, the
    // Zimbabwe scene's showEdoBoard); the scene stays paused until it is closed. Edo has none.
    virtual void showNextFarmBoard() {}
    // What those boards share: shows the picture with an OK button calling ok, once.
    void openNextFarmBoard(const char* picture, engine::MenuItem::Callback ok);
    // Their OK: the board goes and the farm plays on.
    void closeNextFarmBoard();
    // The tutorial's layer (added last) and its script's next step.
    virtual void addTutorialLayer() {}
    virtual void tutorialNextScenario();
    // A fever tick while the tutorial runs (it drops its demonstration coins).
    virtual void tutorialFeverTick(int) {}

    // Saves end time, score, total and field; false (nothing else saved) while the clock is
    // not valid.
    bool saveFarm();
    // The score, total and field once the end time is written; false when a write failed.
    bool saveScoresAndField();
    // The coins on the field; logs and answers false when the write failed.
    bool saveField();
    void finishLevelUp();
    void menusOnAfterBoard();
    // The finger and the menus back to the farm when the travel board or the lucky lot
    // machine closes outside a level-up.
    void playOnAfterOwnBoard();
    // Saves this farm and fades to the scene of another (built already online, it catches up
    // its own farm's time).
    void travelTo(FarmCore::FARM_TYPE farm);
    // The boards' part of the state dump and the buttons the simulator presses by name.
    virtual void describeFlows(FarmSceneState& state) const;
    virtual std::optional<engine::Vec2> flowControlCentre(const std::string& name);

    BackgroundLayer* backgroundLayer_ = nullptr;
    ScoreLayer* scoreLayer_ = nullptr;
    FeverLayer* feverLayer_ = nullptr;
    CoinField* coinLayer_ = nullptr;
    TouchLayer* touchLayer_ = nullptr;
    Shop* shopLayer_ = nullptr;
    OfflineLayer* offlineLayer_ = nullptr;
    engine::Sprite* twitterBalloon_ = nullptr;
    engine::Node* helpBoard_ = nullptr;
    SwitchFarmLayer* switchFarmLayer_ = nullptr;
    bool twitterFeverGranted_ = false;
    bool helpBoardPending_ = false;
    // From the level-up's start to its end: a board closed meanwhile leaves the finger and the
    // menus to the level-up's end.
    bool levelingUp_ = false;
};

extern template class FarmPlayScene<JapanPlay>;
extern template class FarmPlayScene<ZimbabwePlay>;
extern template class FarmPlayScene<EdoPlay>;
