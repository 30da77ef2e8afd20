#pragma once

#include "game/core/FarmCore.h"
#include "game/economy/CoinCounter.h"
#include "game/economy/EdoCoinCounter.h"
#include "game/economy/EdoFactoryManager.h"
#include "game/economy/FactoryManager.h"
#include "game/economy/Mon.h"
#include "game/economy/Yen.h"
#include "game/economy/ZCoinCounter.h"
#include "game/economy/ZDollar.h"
#include "game/economy/ZFactoryManager.h"
#include "game/play/CoinLayerDelegate.h"

// What a coin field needs to know of its farm: the farm's table, coin family, manager, counter
// and delegate, and the pictures and rules in which the three fields differ.

struct JapanField {
    using Table = JapanTable;
    using Coin = Yen;
    using Manager = FactoryManager;
    using ManagerDelegate = FactoryManagerDelegate;
    using Counter = CoinCounter;
    using CounterDelegate = ::CoinCounterDelegate;
    using Delegate = CoinLayerDelegate;

    static constexpr FarmCore::FARM_TYPE kFarm = FarmCore::JAPAN;
    static constexpr const char* kUpperFence = "fence2.png";
    static constexpr const char* kLowerFence = "fence.png";
    static constexpr const char* kFactoryPicture = "factory_%d.png";
    // The level 4 and 6 factories stand a little further right.
    static constexpr bool kShiftsWideFactories = true;
    // The factory bumps and sounds on every tick, even with nothing bought.
    static constexpr bool kBumpsWithoutIncome = true;

    static void make(Manager& manager, long long amount, bool animate) {
        manager.make(amount, animate);
    }
};

struct ZimbabweField {
    using Table = ZimbabweTable;
    using Coin = ZDollar;
    using Manager = ZFactoryManager;
    using ManagerDelegate = ZFactoryManagerDelegate;
    using Counter = ZCoinCounter;
    using CounterDelegate = ZCoinCounterDelegate;
    using Delegate = ZCoinLayerDelegate;

    static constexpr FarmCore::FARM_TYPE kFarm = FarmCore::ZIMBABWE;
    static constexpr const char* kUpperFence = "fence2_z.png";
    static constexpr const char* kLowerFence = "fence_z.png";
    static constexpr const char* kFactoryPicture = "factory_%dz.png";
    static constexpr bool kShiftsWideFactories = true;
    static constexpr bool kBumpsWithoutIncome = false;

    static void make(Manager& manager, long long amount, bool animate) {
        manager.make(amount, animate);
    }
};

struct EdoField {
    using Table = EdoTable;
    using Coin = Mon;
    using Manager = EdoFactoryManager;
    using ManagerDelegate = EdoFactoryManagerDelegate;
    using Counter = EdoCoinCounter;
    using CounterDelegate = EdoCoinCounterDelegate;
    using Delegate = EdoCoinLayerDelegate;

    static constexpr FarmCore::FARM_TYPE kFarm = FarmCore::EDO;
    static constexpr const char* kUpperFence = "fence_e.png";
    static constexpr const char* kLowerFence = "fence2_e.png";
    static constexpr const char* kFactoryPicture = "factory_e_%d.png";
    static constexpr bool kShiftsWideFactories = false;
    static constexpr bool kBumpsWithoutIncome = false;

    // Production and the rebuild throw from the factory.
    static void make(Manager& manager, long long amount, bool animate) {
        manager.make(amount, animate, MAKE_POINT_FACTORY);
    }
};
