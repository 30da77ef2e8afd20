#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/features/TutorialLayerDelegate.h"

// The first game's guide on the Japan farm: message cards over a dimmed screen, a bobbing arrow
// at the score board, the shop button and the first buy button, and a swiping hand, walked
// through a fixed script of 16 steps. Each step waits for OK, for a delay, or for the scene to
// report what the player did (the scene calls nextScenario()).
class TutorialLayer : public engine::Layer {
public:
    static constexpr int kLastStep = 16;
    // Steps 1 to 9 teach the score board and the shop; the rest the fever and the swipe.
    static constexpr int kLastShopStep = 9;

    static TutorialLayer* create(TutorialLayerDelegate* delegate);

    // Enters the next step; after the last one it does nothing.
    void nextScenario();
    void selector_clickedMessageButton(engine::Node* sender);
    void selector_finishedDelay(float dt);

    int getStep() const { return step_; }
    bool isDimmed() const { return dimLayer_->isVisible(); }
    // Which help_n.png the card shows (1 to 6).
    int getCard() const { return card_; }
    bool isOkTouchable() const { return okMenu_->isTouchEnabled(); }
    engine::MenuItem* okButton() const;
    engine::Sprite* getPointerArrow() const { return pointerArrow_; }
    engine::Sprite* getSwipeHand() const { return swipeHand_; }

private:
    void showShopStep();
    void showFieldStep();
    TutorialLayer() = default;
    bool init(TutorialLayerDelegate* delegate);
    void dim(bool on);
    void showCard(int n);
    void okOn();
    void after(float seconds);
    void bob(float height);
    void swipe();
    static void stopMotion(engine::Node* node);

    TutorialLayerDelegate* delegate_ = nullptr;
    int step_ = 0;
    int card_ = 1;
    engine::LayerColor* dimLayer_ = nullptr;
    engine::Sprite* messageCard_ = nullptr;
    engine::Menu* okMenu_ = nullptr;
    engine::Sprite* pointerArrow_ = nullptr;
    engine::Sprite* swipeHand_ = nullptr;
};
