#pragma once

#include "game/core/FarmCore.h"
#include "game/economy/EdoFactoryManager.h"
#include "game/farms/EdoSheet.h"
#include "game/play/EdoCoinLayer.h"
#include "game/shop/EdoShopLayer.h"

// The classes the Edo farm's scene is built from, its sheet and the few operations only it
// knows. FarmPlayScene is the scene of every farm, given these.
struct EdoPlay {
    using FieldTable = EdoField;
    static constexpr FarmCore::FARM_TYPE kFarm = FarmCore::EDO;
    static constexpr const char* kSceneName = "EdoGameScene";
    // The help the not-change-farm button asks for.
    static void showNextFarmHelp();
    static constexpr const FarmSheet& kSheet = kEdoSheet;
    using CoinField = EdoCoinLayer;
    using CoinFieldDelegate = EdoCoinLayerDelegate;
    using Shop = EdoShopLayer;
    using ShopDelegate = EdoShopLayerDelegate;
    using Manager = EdoFactoryManager;
    using FactoryType = EDO_FACTORY_TYPE;
};
