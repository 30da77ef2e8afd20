#pragma once

#include "game/core/FarmCore.h"
#include "game/economy/ZFactoryManager.h"
#include "game/farms/ZimbabweSheet.h"
#include "game/play/ZCoinLayer.h"
#include "game/shop/ZShopLayer.h"

// The classes the Zimbabwe farm's scene is built from, its sheet and the few operations only it
// knows. FarmPlayScene is the scene of every farm, given these.
struct ZimbabwePlay {
    using FieldTable = ZimbabweField;
    static constexpr FarmCore::FARM_TYPE kFarm = FarmCore::ZIMBABWE;
    static constexpr const char* kSceneName = "ZGameScene";
    // The help the not-change-farm button asks for.
    static void showNextFarmHelp();
    static constexpr const FarmSheet& kSheet = kZimbabweSheet;
    using CoinField = ZCoinLayer;
    using CoinFieldDelegate = ZCoinLayerDelegate;
    using Shop = ZShopLayer;
    using ShopDelegate = ZShopLayerDelegate;
    using Manager = ZFactoryManager;
    using FactoryType = ZDOLLAR_FACTORY_TYPE;
};
