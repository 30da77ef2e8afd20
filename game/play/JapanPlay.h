#pragma once

#include "game/core/FarmCore.h"
#include "game/economy/FactoryManager.h"
#include "game/economy/FactoryType.h"
#include "game/farms/JapanSheet.h"
#include "game/play/CoinLayer.h"
#include "game/shop/ShopLayer.h"

// The classes the Japan farm's scene is built from, its sheet and the few operations only it
// knows. FarmPlayScene is the scene of every farm, given these.
struct JapanPlay {
    using FieldTable = JapanField;
    static constexpr FarmCore::FARM_TYPE kFarm = FarmCore::JAPAN;
    static constexpr const char* kSceneName = "GameScene";
    // The help the not-change-farm button asks for.
    static void showNextFarmHelp();
    static constexpr const FarmSheet& kSheet = kJapanSheet;
    using CoinField = CoinLayer;
    using CoinFieldDelegate = CoinLayerDelegate;
    using Shop = ShopLayer;
    using ShopDelegate = ShopLayerDelegate;
    using Manager = FactoryManager;
    using FactoryType = FACTORY_TYPE;
};
