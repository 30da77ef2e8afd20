#pragma once

#include "engine/scene/MenuItem.h"
#include "game/core/FarmCore.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class SwitchFarmLayer;

template <class Play>
class FarmPlayScene;

// The flows a farm scene runs beside its play: the tweet and its bonus balloon, the travel board
// and the trip to another farm, and the board that announces the next farm. The scene owns one,
// keeps the delegate operations the layers call and forwards them here; the flows reach the
// layers through the scene's getters and set the menus through its PlayMenus.
template <class Play>
class FarmFlows {
public:
    static constexpr FarmCore::FARM_TYPE kFarm = Play::kFarm;
    static constexpr float kTravelFade = 0.6f;

    explicit FarmFlows(FarmPlayScene<Play>& scene) : scene_(scene) {}
    FarmFlows(const FarmFlows&) = delete;
    FarmFlows& operator=(const FarmFlows&) = delete;

    // Built in the scene's init: the travel board (after the touch layer), then the balloon.
    void addTravelBoard();
    void addTwitterBalloon();

    // --- tweet and bonus balloon ---
    void clickedTwitterButton();
    void postedTweet();
    void cancelPostedTweet();
    void unlockTwitterTimer() { showTwitterMessage(); }
    void timeupTwitterBonusTime();
    void showTwitterMessage();
    // A posted tweet granted fever just now: the coming fast-forward must not spend it. Cleared
    // by every fast-forward.
    bool isTwitterFeverGranted() const { return twitterFeverGranted_; }
    void clearTwitterFeverGrant() { twitterFeverGranted_ = false; }

    // --- travel ---
    void clickedChangeFarmButton();
    void clickedNotChangeFarmButton();
    void closedSwitchFarmBoard();
    // Closes the travel board if it is up (a fever starts: no trip during one).
    void closeTravelBoard();
    // Saves this farm and fades to the scene of another (built already online, it catches up
    // its own farm's time).
    void travelTo(FarmCore::FARM_TYPE farm);

    // --- next-farm board ---
    // The board is due but a board is open: it is shown when that board closes.
    void holdNextFarmBoard() { helpBoardPending_ = true; }
    // Shows a held board (the menus set for it, the scene paused); false when none was held.
    bool showHeldNextFarmBoard();
    // Pauses the scene and shows the board now.
    void showNextFarmBoardPaused();
    // What the farms' next-farm boards share: the picture with an OK button calling ok, once.
    void openNextFarmBoard(const char* picture, engine::MenuItem::Callback ok);
    // Their OK: the board goes and the farm plays on.
    void closeNextFarmBoard();

    SwitchFarmLayer* switchFarmLayer() const { return switchFarmLayer_; }
    engine::Sprite* twitterBalloon() const { return twitterBalloon_; }
    engine::Node* helpBoard() const { return helpBoard_; }
    bool isHelpBoardPending() const { return helpBoardPending_; }

private:
    FarmPlayScene<Play>& scene_;
    SwitchFarmLayer* switchFarmLayer_ = nullptr;  // children of the scene
    engine::Sprite* twitterBalloon_ = nullptr;
    engine::Node* helpBoard_ = nullptr;
    bool twitterFeverGranted_ = false;
    bool helpBoardPending_ = false;
};
