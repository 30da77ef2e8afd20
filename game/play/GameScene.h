#pragma once

#include "game/features/TutorialLayer.h"
#include "game/play/FarmPlayScene.h"

namespace engine {
class Scene;
}

// The Japan farm's scene. Only this farm has the tutorial: until it is completed the scene
// starts with the first factory's price as money and the tutorial keeps control of the screen.
class GameScene : public FarmPlayScene<JapanPlay>, public TutorialLayerDelegate {
public:
    // An engine scene holding a new GameScene as its only child; none when it cannot be built.
    static engine::Scene* scene();
    static GameScene* create();

    void clickedItemBuyButton(FACTORY_TYPE type) override;

    bool isTutorialMode() const override { return tutorialMode_; }

    // --- TutorialLayerDelegate ---
    engine::Rect tutorialGetRectTotalMoneyBoard() override;
    engine::Rect tutorialGetRectShopButton() override;
    engine::Vec2 tutorialGetPositionItemBuyButonArrow() override;
    void tutorialUnlockShopButton() override;
    void tutorialMakeCoinFastForward() override;
    void tutorialChallengeSwipe() override;
    void tutorialEnd() override;
    TutorialLayer* getTutorialLayer() const { return tutorialLayer_; }

    // The next-farm board of this farm announces the Zimbabwe farm; OK lets the farm play on.
    void showZimbabweBoard();
    void selector_clickedZimbabweBoard(engine::Node* sender);

protected:
    GameScene();

    bool nextFarmBoardDue() const override;
    void showNextFarmBoard() override { showZimbabweBoard(); }
    void tutorialFeverTick(int slot) override;
    void addTutorialLayer() override;
    void tutorialNextScenario() override;
    void describeFlows(FarmSceneState& state) const override;
    std::optional<engine::Vec2> flowControlCentre(const std::string& name) override;

private:
    bool tutorialMode_ = false;
    TutorialLayer* tutorialLayer_ = nullptr;  // a child while the tutorial runs
};
