#pragma once

#include "engine/base/Geometry.h"

// What the tutorial asks of the Japan farm scene: where to point, and the actions that belong
// to the scene. Rectangles are in screen coordinates, (x, y) their lower left corner.
class TutorialLayerDelegate {
public:
    virtual ~TutorialLayerDelegate() = default;
    virtual engine::Rect tutorialGetRectTotalMoneyBoard() = 0;
    virtual engine::Rect tutorialGetRectShopButton() = 0;
    virtual engine::Vec2 tutorialGetPositionItemBuyButonArrow() = 0;
    virtual void tutorialUnlockShopButton() = 0;
    // Starts a short fever so that coins pile up on the field.
    virtual void tutorialMakeCoinFastForward() = 0;
    // Lets the player swipe and reports back once the field is empty.
    virtual void tutorialChallengeSwipe() = 0;
    // Marks the tutorial complete, removes the tutorial layer, saves and starts normal play.
    virtual void tutorialEnd() = 0;
};
