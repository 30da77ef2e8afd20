#pragma once

#include "game/core/FarmCore.h"
#include "game/economy/EdoFactoryManager.h"
#include "game/economy/FactoryManager.h"
#include "game/economy/FactoryType.h"
#include "game/economy/ZFactoryManager.h"
#include "game/farms/EdoSheet.h"
#include "game/farms/JapanSheet.h"
#include "game/farms/ZimbabweSheet.h"
#include "game/play/CoinLayer.h"
#include "game/play/EdoCoinLayer.h"
#include "game/play/ZCoinLayer.h"
#include "game/shop/EdoShopLayer.h"
#include "game/shop/ShopLayer.h"
#include "game/shop/ZShopLayer.h"

// The classes one farm's scene is built from. The three scenes share FarmPlayScene and differ
// in these and in the few rules their own classes override.
struct JapanPlay {
    using FieldTable = JapanField;
    static constexpr FarmCore::FARM_TYPE kFarm = FarmCore::JAPAN;
    static constexpr const char* kSceneName = "GameScene";
    // Records that the next-farm board was shown; the help the not-change-farm button asks for.
    [[nodiscard]] static bool recordNextFarmBoardShown();
    static void showNextFarmHelp();
    static constexpr const FarmSheet& kSheet = kJapanSheet;
    using CoinField = CoinLayer;
    using CoinFieldDelegate = CoinLayerDelegate;
    using Shop = ShopLayer;
    using ShopDelegate = ShopLayerDelegate;
    using Manager = FactoryManager;
    using FactoryType = FACTORY_TYPE;
};

struct ZimbabwePlay {
    using FieldTable = ZimbabweField;
    static constexpr FarmCore::FARM_TYPE kFarm = FarmCore::ZIMBABWE;
    static constexpr const char* kSceneName = "ZGameScene";
    // Records that the next-farm board was shown; the help the not-change-farm button asks for.
    [[nodiscard]] static bool recordNextFarmBoardShown();
    static void showNextFarmHelp();
    static constexpr const FarmSheet& kSheet = kZimbabweSheet;
    using CoinField = ZCoinLayer;
    using CoinFieldDelegate = ZCoinLayerDelegate;
    using Shop = ZShopLayer;
    using ShopDelegate = ZShopLayerDelegate;
    using Manager = ZFactoryManager;
    using FactoryType = ZDOLLAR_FACTORY_TYPE;
};

struct EdoPlay {
    using FieldTable = EdoField;
    static constexpr FarmCore::FARM_TYPE kFarm = FarmCore::EDO;
    static constexpr const char* kSceneName = "EdoGameScene";
    // Records that the next-farm board was shown; the help the not-change-farm button asks for.
    [[nodiscard]] static bool recordNextFarmBoardShown();
    static void showNextFarmHelp();
    static constexpr const FarmSheet& kSheet = kEdoSheet;
    using CoinField = EdoCoinLayer;
    using CoinFieldDelegate = EdoCoinLayerDelegate;
    using Shop = EdoShopLayer;
    using ShopDelegate = EdoShopLayerDelegate;
    using Manager = EdoFactoryManager;
    using FactoryType = EDO_FACTORY_TYPE;
};
