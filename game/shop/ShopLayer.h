#pragma once

#include "engine/base/Geometry.h"
#include "game/economy/FactoryManager.h"
#include "game/shop/FarmShopLayer.h"
#include "game/shop/ShopLayerDelegate.h"

// The Japan farm's shop board. It alone takes part in the tutorial's purchase step.
class ShopLayer final : public FarmShopLayerOf<FactoryManager, ShopLayerDelegate> {
public:
    // Built from the manager's factories, hidden below the screen and locked.
    static ShopLayer* create(ShopLayerDelegate* delegate, FactoryManager* manager);

    // Only the rows' buy buttons take touches; the scroll view and the back button stay locked.
    void tutorialUnlock();
    // Where the tutorial points at the first row's buy button.
    engine::Vec2 getPositionTutorialArrowItemBuyButton() const;

private:
    ShopLayer() = default;
    void reportBuy(int type) override;
};
