/*
 * Holds the Japan farm's numbers and picture names as compile-time constants, looked up by index.
 * A coin type is the index into kCoins, and a factory type the index into kFactories and
 * kShopItems, so a row moved or inserted without its enum changes the meaning of the rows around
 * it. Merge results chain the coins upwards: five 1-yen coins become a 5-yen coin. Some merges
 * gain value, as four platinum coins of 810,000 (3,240,000) become an emerald of 3,300,000.
 */
#pragma once

#include <array>

#include "game/economy/CoinType.h"
#include "game/economy/FactoryType.h"
#include "game/economy/MoneyMath.h"
#include "game/economy/TableRows.h"
#include "game/util/FarmType.h"

// The Japan farm: yen coins and notes, then metals, gems and dark matter.
struct JapanTable {
    using CoinType = COIN_TYPE;
    static constexpr FarmType::FARM_TYPE kFarm = FarmType::JAPAN;
    using FactoryType = FACTORY_TYPE;

    // Two amounts at this cap add up to about 2 * 10^18, still well inside 64 bits; a growth step
    // of 1.5 from the cap is clamped back to it.
    static constexpr long long kPriceLimit = MoneyMath::kJapanCap;
    static constexpr long long kFieldLimit = MoneyMath::kJapanCap;
    // What a rebuilt field may hold, before and after every factory is owned.
    static constexpr long long kRebuildCap = 836985000000000LL;
    // Equals kDarkMatterLimit units of dark matter: 1,000,000 * 150,000,000,000. A change to that
    // limit or to the coin's value breaks this match.
    static constexpr long long kFullRebuildCap = 150000000000000000LL;
    // Coin types 0 .. kFixedValueCoins - 1 have a face value: change-making and the field
    // total use exactly these.
    static constexpr int kFixedValueCoins = 23;
    static constexpr const char* kCoinSheet = "sheet_coin.png";

    // The countLimit of the adamantite gold row: 20,000 coins of 27,000,000,000,000 make
    // 540,000,000,000,000,000, which stays under kFieldLimit. Gold has no merge result, so merging
    // never brings its count down.
    static constexpr int kAdamantiteGoldLimit = 20000;
    // The countLimit of the dark matter row. Adamantite leads here once every factory is owned:
    // five coins of 30,000,000,000 become one unit of 150,000,000,000, while before that thirty
    // become one adamantite silver.
    static constexpr int kDarkMatterLimit = 1000000;

    // clang-format off
    static constexpr std::array<CoinRow, 23> kCoins{{
        mergingCoin(1, "yen_1.png", "yen_1s.png", 5, COIN_YEN5),
        mergingCoin(5, "yen_5.png", "yen_5s.png", 2, COIN_YEN10),
        mergingCoin(10, "yen_10.png", "yen_10s.png", 5, COIN_YEN50),
        mergingCoin(50, "yen_50.png", "yen_50s.png", 2, COIN_YEN100),
        mergingCoin(100, "yen_100.png", "yen_100s.png", 5, COIN_YEN500),
        mergingCoin(500, "yen_500.png", "yen_500s.png", 2, COIN_YEN1000),
        mergingCoin(1000, "yen_1000.png", "yen_1000s.png", 5, COIN_YEN5000),
        mergingCoin(5000, "yen_5000.png", "yen_5000s.png", 2, COIN_YEN10000),
        mergingCoin(10000, "yen_10000.png", "yen_10000s.png", 3, COIN_COPPER),
        mergingCoin(30000, "copper.png", "copper_s.png", 3, COIN_SILVER),
        mergingCoin(90000, "silver.png", "silver_s.png", 3, COIN_GOLD),
        mergingCoin(270000, "gold.png", "gold_s.png", 3, COIN_PLATINUM),
        mergingCoin(810000, "platinum.png", "platinum_s.png", 4, COIN_EMERALD),
        mergingCoin(3300000, "emerald.png", "emerald_s.png", 4, COIN_SAPPHIRE),
        mergingCoin(14000000, "sapphire.png", "sapphire_s.png", 4, COIN_RUBY),
        mergingCoin(56000000, "ruby.png", "ruby_s.png", 4, COIN_DIAMOND),
        mergingCoin(230000000, "diamond.png", "diamond_s.png", 5, COIN_MYTHRIL),
        mergingCoin(1200000000, "mythril.png", "mythril_s.png", 5, COIN_ORICHALCUM),
        mergingCoin(6000000000, "orichalcum.png", "orichalcum_s.png", 5, COIN_ADAMANTITE),
        {30000000000, "adamantite.png", "adamantite_s.png", CountRule::Merges,
         30, COIN_ADAMANTITE_SILVER, 5, COIN_DARK_MATTER, 0},
        mergingCoin(900000000000, "adamantite_silver.png", "adamantite_silver_s.png", 30,
                    COIN_ADAMANTITE_GOLD),
        countedCoin(27000000000000, "adamantite_gold.png", "adamantite_gold_s.png", 30,
                    kAdamantiteGoldLimit),
        countedCoin(150000000000, "dark_matter.png", "dark_matter_0.png", 30, kDarkMatterLimit),
    }};

    static constexpr std::array<FactoryRow, 21> kFactories{{
        {COIN_YEN1, 10, 97},
        {COIN_YEN5, 20, 95},
        {COIN_YEN10, 100, 91},
        {COIN_YEN50, 500, 87},
        {COIN_YEN100, 2000, 84},
        {COIN_YEN500, 15000, 79},
        {COIN_YEN1000, 50000, 76},
        {COIN_YEN5000, 500000, 70},
        {COIN_YEN10000, 2500000, 66},
        {COIN_COPPER, 20000000, 61},
        {COIN_SILVER, 100000000, 57},
        {COIN_GOLD, 700000000, 52},
        {COIN_PLATINUM, 3000000000, 49},
        {COIN_EMERALD, 12000000000, 45},
        {COIN_SAPPHIRE, 60000000000, 42},
        {COIN_RUBY, 300000000000, 38},
        {COIN_DIAMOND, 1500000000000, 34},
        {COIN_MYTHRIL, 8000000000000, 29},
        {COIN_ORICHALCUM, 45000000000000, 25},
        {COIN_ADAMANTITE, 250000000000000, 21},
        {COIN_DARK_MATTER, 1500000000000000, 17},
    }};
    // clang-format on

    static constexpr std::array<SpecialPair, 0> kSpecialPairs{};

    // The shop: the board's own pictures, then one row picture per factory type, the last one
    // shown closed until every other factory is owned.
    static constexpr const char* kCurrencyUnitPicture = "count_unit_yen.png";
    static constexpr const char* kShopLandscape = "bg_shop_landscape.png";
    static constexpr const char* kShopBack = "bg_shop.png";
    static constexpr float kShopBackDrop = 0;  // design height the back sits lower
    static constexpr const char* kShopRoof = "bg_shop_roof.png";
    // clang-format off
    static constexpr std::array<const char*, 21> kShopItems{{
        "item_yen_1.png", "item_yen_5.png", "item_yen_10.png", "item_yen_50.png",
        "item_yen_100.png", "item_yen_500.png", "item_yen_1000.png", "item_yen_5000.png",
        "item_yen_10000.png", "item_copper.png", "item_silver.png", "item_gold.png",
        "item_platinum.png", "item_emerald.png", "item_sapphire.png", "item_ruby.png",
        "item_diamond.png", "item_mythril.png", "item_orichalcum.png", "item_adamantite.png",
        "item_dark_matter_off.png",
    }};
    // clang-format on
    static constexpr const char* kShopLastItemOpened = "item_dark_matter.png";
};
