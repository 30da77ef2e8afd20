#pragma once

#include "game/play/FarmPlayScene.h"

namespace engine {
class Scene;
}

// The Japan farm's scene. Only this farm has the tutorial: until it is completed the scene
// starts with the first factory's price as money and the tutorial keeps control of the screen.
class GameScene : public FarmPlayScene<JapanPlay> {
public:
    // An engine scene holding a new GameScene as its only child; none when it cannot be built.
    static engine::Scene* scene();
    static GameScene* create();

    void clickedItemBuyButton(FACTORY_TYPE type) override;

    bool isTutorialMode() const override { return tutorialMode_; }

protected:
    GameScene();

    bool nextFarmBoardDue() const override;
    void tutorialFeverTick(int slot) override;

private:
    bool tutorialMode_ = false;
};
