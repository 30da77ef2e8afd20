#pragma once

#include "game/core/FarmCore.h"
#include "game/economy/ZCoinCounter.h"
#include "game/economy/ZDollar.h"
#include "game/economy/ZFactoryManager.h"
#include "game/play/CoinLayerDelegate.h"

// What a coin field needs to know of the Zimbabwe farm: its table, coin family, manager, counter
// and delegate, and the pictures and rules in which the fields differ.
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
