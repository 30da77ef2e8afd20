#pragma once

#include "game/core/FarmCore.h"
#include "game/economy/EdoCoinCounter.h"
#include "game/economy/EdoFactoryManager.h"
#include "game/economy/Mon.h"
#include "game/play/CoinLayerDelegate.h"

// What a coin field needs to know of the Edo farm: its table, coin family, manager, counter and
// delegate, and the pictures and rules in which the fields differ.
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
