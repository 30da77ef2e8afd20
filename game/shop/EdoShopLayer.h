#pragma once

#include "game/economy/EdoFactoryManager.h"
#include "game/shop/FarmShopLayer.h"
#include "game/shop/ShopLayerDelegate.h"

// The Edo farm's shop board; its taller back sits lower than the other farms'.
class EdoShopLayer final : public FarmShopLayerOf<EdoFactoryManager, EdoShopLayerDelegate> {
public:
    // Built from the manager's factories, hidden below the screen and locked.
    static EdoShopLayer* create(EdoShopLayerDelegate* delegate, EdoFactoryManager* manager);

private:
    EdoShopLayer() = default;
    void reportBuy(int type) override;
};
