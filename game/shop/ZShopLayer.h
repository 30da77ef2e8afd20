#pragma once

#include "game/economy/ZFactoryManager.h"
#include "game/shop/FarmShopLayer.h"
#include "game/shop/ShopLayerDelegate.h"

// The Zimbabwe farm's shop board.
class ZShopLayer final : public FarmShopLayerOf<ZFactoryManager, ZShopLayerDelegate> {
public:
    // Built from the manager's factories, hidden below the screen and locked.
    static ZShopLayer* create(ZShopLayerDelegate* delegate, ZFactoryManager* manager);

private:
    ZShopLayer() = default;
    void reportBuy(int type) override;
};
