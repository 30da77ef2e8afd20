#pragma once

#include "game/core/FarmCore.h"
#include "game/economy/EdoFactoryManager.h"
#include "game/economy/FactoryManager.h"
#include "game/economy/FactoryType.h"
#include "game/economy/ZFactoryManager.h"
#include "game/play/CoinLayer.h"
#include "game/play/EdoCoinLayer.h"
#include "game/play/PlayMenus.h"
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
    static constexpr MenuRules kMenuRules{};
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
    static constexpr MenuRules kMenuRules{.offlineTurnsNotChangeFarmOff = false};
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
    static constexpr MenuRules kMenuRules{.notChangeFarmMenu = false,
                                          .offlineTurnsNotChangeFarmOff = false,
                                          .travelOnAfterLevelUpInFever = false};
    using CoinField = EdoCoinLayer;
    using CoinFieldDelegate = EdoCoinLayerDelegate;
    using Shop = EdoShopLayer;
    using ShopDelegate = EdoShopLayerDelegate;
    using Manager = EdoFactoryManager;
    using FactoryType = EDO_FACTORY_TYPE;
};
