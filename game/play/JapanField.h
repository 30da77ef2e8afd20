#pragma once

#include "game/core/FarmCore.h"
#include "game/economy/CoinCounter.h"
#include "game/economy/FactoryManager.h"
#include "game/economy/Yen.h"
#include "game/play/CoinLayerDelegate.h"

// What a coin field needs to know of the Japan farm: its table, coin family, manager, counter and
// delegate, and the pictures and rules in which the fields differ.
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
