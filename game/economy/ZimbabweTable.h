/*
 * Holds one farm's money rules as compile-time constants: coin rows, factory rows, the rules for
 * the special pairs, the amount limits and the shop pictures. A coin row names the group size that
 * merges and the type it becomes, and each merge keeps the value: five 1 notes make a 5. The
 * special types go through the pair rules too: one 10000 and two 20000 make 50000, and five 20000
 * make 100000. The arrays refer to each other by coin type and by position, so a note added to one
 * usually needs its entry in the others. Nothing here changes at run time.
 */
#pragma once

#include <array>

#include "game/economy/CoinType.h"
#include "game/economy/FactoryType.h"
#include "game/economy/MoneyMath.h"
#include "game/economy/TableRows.h"
#include "game/util/FarmType.h"

// The Zimbabwe farm: dollar notes of ever larger face value, with bundles of 10, 50 and 100.
struct ZimbabweTable {
    using CoinType = ZDOLLAR_COIN_TYPE;
    // The same farm value that kZimbabweSheet carries in its farm field, so the money rules and
    // the play-screen data name one farm.
    static constexpr FarmType::FARM_TYPE kFarm = FarmType::ZIMBABWE;
    using FactoryType = ZDOLLAR_FACTORY_TYPE;

    // Taken from the same constant as the sheet's score.maxAmount, so the price ceiling and the
    // largest amount the farm holds stay equal. Raise one alone and prices and holdings no longer
    // share a ceiling.
    static constexpr long long kPriceLimit = MoneyMath::kWideCap;
    // Equal to kPriceLimit today but named apart, because a field total and a price are different
    // amounts and either limit can be changed without touching the other.
    static constexpr long long kFieldLimit = MoneyMath::kWideCap;
    // 10^18, which still fits a signed 64-bit number (its maximum is about 9.2 * 10^18). It equals
    // 100 of the largest coin, the 10000000000000000 bundle, and also the large amount in the last
    // factory row.
    static constexpr long long kRebuildCap = 1000000000000000000LL;
    // Defined through kRebuildCap rather than by repeating the digits, so a change to that cap
    // carries over here.
    static constexpr long long kFullRebuildCap = kRebuildCap;
    // Coin types 0 .. kFixedValueCoins - 1 have a face value: change-making and the field
    // total use exactly these.
    static constexpr int kFixedValueCoins = 33;
    static constexpr const char* kCoinSheet = "sheet_z_coin.png";

    // The special high types never reach this group size; their pair's rules merge them.
    static constexpr int kNeverMerges = 99999;

    // clang-format off
    static constexpr std::array<CoinRow, 33> kCoins{{
        mergingCoin(1, "zd_1.png", "zd_1_s.png", 5, ZDOLLAR_5),
        mergingCoin(5, "zd_5.png", "zd_5_s.png", 2, ZDOLLAR_10),
        mergingCoin(10, "zd_10.png", "zd_10_s.png", 2, ZDOLLAR_20),
        mergingCoin(20, "zd_20.png", "zd_20_s.png", 5, ZDOLLAR_100),
        mergingCoin(100, "zd_100.png", "zd_100_s.png", 5, ZDOLLAR_500),
        mergingCoin(500, "zd_500.png", "zd_500_s.png", 2, ZDOLLAR_1000),
        mergingCoin(1000, "zd_1000.png", "zd_1000_s.png", 10, ZDOLLAR_10000),
        specialCoin(10000, "zd_10000.png", "zd_10000_s.png", 2, ZDOLLAR_20000),
        specialCoin(20000, "zd_20000.png", "zd_20000_s.png", kNeverMerges, -1),
        mergingCoin(50000, "zd_50000.png", "zd_50000_s.png", 2, ZDOLLAR_100000),
        mergingCoin(100000, "zd_100000.png", "zd_100000_s.png", 5, ZDOLLAR_500000),
        mergingCoin(500000, "zd_500000.png", "zd_500000_s.png", 2, ZDOLLAR_1000000),
        mergingCoin(1000000, "zd_1000000.png", "zd_1000000_s.png", 10, ZDOLLAR_10000000),
        mergingCoin(10000000, "zd_10000000.png", "zd_10000000_s.png", 5, ZDOLLAR_50000000),
        mergingCoin(50000000, "zd_50000000.png", "zd_50000000_s.png", 2, ZDOLLAR_100000000),
        specialCoin(100000000, "zd_100000000.png", "zd_100000000_s.png", 2, ZDOLLAR_200000000),
        specialCoin(200000000, "zd_200000000.png", "zd_200000000_s.png", kNeverMerges, -1),
        mergingCoin(500000000, "zd_500000000.png", "zd_500000000_s.png", 2, ZDOLLAR_1000000000),
        mergingCoin(1000000000, "zd_1000000000.png", "zd_1000000000_s.png", 5,
                    ZDOLLAR_5000000000),
        mergingCoin(5000000000, "zd_5000000000.png", "zd_5000000000_s.png", 2,
                    ZDOLLAR_10000000000),
        specialCoin(10000000000, "zd_10000000000.png", "zd_10000000000_s.png", 2,
                    ZDOLLAR_20000000000),
        specialCoin(20000000000, "zd_20000000000.png", "zd_20000000000_s.png", kNeverMerges, -1),
        mergingCoin(50000000000, "zd_50000000000.png", "zd_50000000000_s.png", 10,
                    ZDOLLAR_50000000000_X10),
        mergingCoin(500000000000, "zd_500oku_s.png", "zd_500oku_s_s.png", 5,
                    ZDOLLAR_50000000000_X50),
        mergingCoin(2500000000000, "zd_500oku_m.png", "zd_500oku_m_s.png", 2,
                    ZDOLLAR_50000000000_X100),
        mergingCoin(5000000000000, "zd_500oku_l.png", "zd_500oku_l_s.png", 2,
                    ZDOLLAR_10000000000000),
        specialCoin(10000000000000, "zd_10000000000000.png", "zd_10000000000000_s.png", 2,
                    ZDOLLAR_20000000000000),
        specialCoin(20000000000000, "zd_20000000000000.png", "zd_20000000000000_s.png",
                    kNeverMerges, -1),
        mergingCoin(50000000000000, "zd_50000000000000.png", "zd_50000000000000_s.png", 2,
                    ZDOLLAR_100000000000000),
        mergingCoin(100000000000000, "zd_100000000000000.png", "zd_100000000000000_s.png", 10,
                    ZDOLLAR_100000000000000_X10),
        mergingCoin(1000000000000000, "zd_100cho_s.png", "zd_100cho_s_s.png", 5,
                    ZDOLLAR_100000000000000_X50),
        mergingCoin(5000000000000000, "zd_100cho_m.png", "zd_100cho_m_s.png", 2,
                    ZDOLLAR_100000000000000_X100),
        countedCoin(10000000000000000, "zd_100cho_l.png", "zd_100cho_l_s.png", 0, 0),
    }};

    // The first column is the note type, and both numbers are ordered: the second rises from 10 to
    // 10^18 while the third falls from 99 to 6. The six bundle types have no row, so 33 coins
    // leave 27 factories and positions differ from kCoins after the 50000000000 note: the
    // 10000000000000 note is row 23 here but entry 26 there. Do not use an index of one array in
    // the other. kShopItems follows this order instead, so a row added or moved here needs its
    // picture at the same position there.
    static constexpr std::array<FactoryRow, 27> kFactories{{
        {ZDOLLAR_1, 10, 99},
        {ZDOLLAR_5, 20, 99},
        {ZDOLLAR_10, 100, 97},
        {ZDOLLAR_20, 250, 95},
        {ZDOLLAR_100, 2000, 89},
        {ZDOLLAR_500, 15000, 84},
        {ZDOLLAR_1000, 50000, 81},
        {ZDOLLAR_10000, 750000, 75},
        {ZDOLLAR_20000, 2000000, 72},
        {ZDOLLAR_50000, 7000000, 69},
        {ZDOLLAR_100000, 20000000, 67},
        {ZDOLLAR_500000, 150000000, 62},
        {ZDOLLAR_1000000, 500000000, 59},
        {ZDOLLAR_10000000, 8000000000, 52},
        {ZDOLLAR_50000000, 50000000000, 47},
        {ZDOLLAR_100000000, 150000000000, 45},
        {ZDOLLAR_200000000, 400000000000, 42},
        {ZDOLLAR_500000000, 1500000000000, 39},
        {ZDOLLAR_1000000000, 4000000000000, 37},
        {ZDOLLAR_5000000000, 25000000000000, 32},
        {ZDOLLAR_10000000000, 60000000000000, 30},
        {ZDOLLAR_20000000000, 150000000000000, 28},
        {ZDOLLAR_50000000000, 400000000000000, 25},
        {ZDOLLAR_10000000000000, 100000000000000000, 12},
        {ZDOLLAR_20000000000000, 200000000000000000, 10},
        {ZDOLLAR_50000000000000, 500000000000000000, 8},
        {ZDOLLAR_100000000000000, 1000000000000000000, 6},
    }};

    // One low note and two high notes make the note after them; a group of high notes jumps.
    static constexpr std::array<SpecialPair, 4> kSpecialPairs{{
        {ZDOLLAR_10000, ZDOLLAR_20000, ZDOLLAR_50000, 1, 2, ZDOLLAR_100000, 5},
        {ZDOLLAR_100000000, ZDOLLAR_200000000, ZDOLLAR_500000000, 1, 2, ZDOLLAR_1000000000, 5},
        {ZDOLLAR_10000000000, ZDOLLAR_20000000000, ZDOLLAR_50000000000, 1, 2,
         ZDOLLAR_50000000000_X10, 25},
        {ZDOLLAR_10000000000000, ZDOLLAR_20000000000000, ZDOLLAR_50000000000000, 1, 2,
         ZDOLLAR_100000000000000, 5},
    }};
    // clang-format on

    // The shop: the board's own pictures, then one row picture per factory type, the last one
    // shown closed until every other factory is owned.
    static constexpr const char* kCurrencyUnitPicture = "count_unit_zd.png";
    static constexpr const char* kShopLandscape = "bg_shop_landscape_z.png";
    static constexpr const char* kShopBack = "bg_shop.png";
    // Zero leaves the back at its normal height; a value of 10 would put it 10 design units lower.
    static constexpr float kShopBackDrop = 0;  // design height the back sits lower
    static constexpr const char* kShopRoof = "bg_shop_roof_z.png";
    // clang-format off
    static constexpr std::array<const char*, 27> kShopItems{{
        "item_zd_1.png", "item_zd_5.png", "item_zd_10.png", "item_zd_20.png",
        "item_zd_100.png", "item_zd_500.png", "item_zd_1000.png", "item_zd_10000.png",
        "item_zd_20000.png", "item_zd_50000.png", "item_zd_100000.png", "item_zd_500000.png",
        "item_zd_1000000.png", "item_zd_10000000.png", "item_zd_50000000.png",
        "item_zd_100000000.png", "item_zd_200000000.png", "item_zd_500000000.png",
        "item_zd_1000000000.png", "item_zd_5000000000.png", "item_zd_10000000000.png",
        "item_zd_20000000000.png", "item_zd_50000000000.png", "item_zd_10000000000000.png",
        "item_zd_20000000000000.png", "item_zd_50000000000000.png", "item_last_off.png",
    }};
    // clang-format on
    static constexpr const char* kShopLastItemOpened = "item_zd_100000000000000.png";
};
