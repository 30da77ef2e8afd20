#pragma once

#include "game/economy/FactoryType.h"

// What each farm's shop board reports to: its farm scene, which buys and unlocks the board.
// The three farms' delegates differ only in the factory type of the buy press.

class ShopLayerDelegate {
public:
    virtual ~ShopLayerDelegate() = default;
    // The board has slid in; it stays locked until the scene unlocks it.
    virtual void opendShopBoard() = 0;
    // A counted buy press; the board is locked until the scene unlocks it.
    virtual void clickedItemBuyButton(FACTORY_TYPE type) = 0;
    // The board has slid out.
    virtual void closedShopBoard() = 0;
};

class ZShopLayerDelegate {
public:
    virtual ~ZShopLayerDelegate() = default;
    virtual void opendShopBoard() = 0;
    virtual void clickedItemBuyButtonForZimbabwe(ZDOLLAR_FACTORY_TYPE type) = 0;
    virtual void closedShopBoard() = 0;
};

class EdoShopLayerDelegate {
public:
    virtual ~EdoShopLayerDelegate() = default;
    virtual void opendShopBoard() = 0;
    virtual void clickedItemBuyButtonForEdo(EDO_FACTORY_TYPE type) = 0;
    virtual void closedShopBoard() = 0;
};
