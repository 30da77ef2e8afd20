#pragma once

#include <array>

#include "game/economy/CoinType.h"
#include "game/economy/FactoryType.h"
#include "game/economy/MoneyMath.h"
#include "game/economy/TableRows.h"
#include "game/util/FarmType.h"

// The Edo farm: mon coins, dried sea goods, silver and gold pieces, oval gold coins, and the
// lucky lot machine's prize.
struct EdoTable {
    using CoinType = EDO_COIN_TYPE;
    static constexpr FarmType::FARM_TYPE kFarm = FarmType::EDO;
    using FactoryType = EDO_FACTORY_TYPE;

    static constexpr long long kPriceLimit = MoneyMath::kWideCap;
    static constexpr long long kFieldLimit = MoneyMath::kWideCap;
    static constexpr long long kLuckyLotItemLimit = MoneyMath::kWideCap;
    static constexpr long long kRebuildCap = 200000000000000LL;
    static constexpr long long kFullRebuildCap = kRebuildCap;
    // Coin types 0 .. kFixedValueCoins - 1 have a face value: change-making and the field
    // total use exactly these.
    static constexpr int kFixedValueCoins = 18;
    static constexpr const char* kCoinSheet = "sheet_edo_coin.png";

    static constexpr int kNeverMerges = 99999;

    // clang-format off
    static constexpr std::array<CoinRow, 19> kCoins{{
        specialCoin(1, "coin_1.png", "coin_1_s.png", 4, EDO_MON4),
        specialCoin(4, "coin_4.png", "coin_4_s.png", kNeverMerges, -1),
        mergingCoin(10, "coin_10.png", "coin_10_s.png", 10, EDO_MON100),
        mergingCoin(100, "coin_100.png", "coin_100_s.png", 5, EDO_NAMAKO),
        mergingCoin(500, "namako.png", "namako_s.png", 5, EDO_AWABI),
        mergingCoin(2500, "awabi.png", "awabi_s.png", 4, EDO_HUKAHIRE),
        mergingCoin(10000, "fukahire.png", "fukahire_s.png", 5, EDO_SILVER1),
        mergingCoin(50000, "gin1.png", "gin1_s.png", 2, EDO_SILVER2),
        mergingCoin(100000, "gin2.png", "gin2_s.png", 2, EDO_GOLD1),
        mergingCoin(200000, "kin1.png", "kin1_s.png", 2, EDO_GOLD2),
        mergingCoin(400000, "kin2.png", "kin2_s.png", 5, EDO_HARI),
        mergingCoin(2000000, "hari.png", "hari_s.png", 5, EDO_RURI),
        mergingCoin(10000000, "ruri.png", "ruri_s.png", 5, EDO_SANGO),
        mergingCoin(50000000, "sango.png", "sango_s.png", 6, EDO_KOHAKU),
        mergingCoin(300000000, "kohaku.png", "kohaku_s.png", 6, EDO_KOBAN),
        mergingCoin(2000000000, "coin_s.png", "coin_s_s.png", 7, EDO_GORYOUBAN),
        mergingCoin(14000000000, "coin_m.png", "coin_m_s.png", 7, EDO_OOBAN),
        countedCoin(100000000000, "coin_l.png", "coin_l_s.png", 10, 0),
        // The prize carries the amount it was made with; it is counted, never summed here.
        countedCoin(0, "syachihoko.png", "syachihoko_s.png", 10, 0),
    }};

    static constexpr std::array<FactoryRow, 18> kFactories{{
        {EDO_MON1, 10, 99},
        {EDO_MON4, 50, 98},
        {EDO_MON10, 200, 95},
        {EDO_MON100, 3000, 88},
        {EDO_NAMAKO, 25000, 83},
        {EDO_AWABI, 200000, 78},
        {EDO_HUKAHIRE, 1500000, 73},
        {EDO_SILVER1, 10000000, 68},
        {EDO_SILVER2, 30000000, 66},
        {EDO_GOLD1, 100000000, 63},
        {EDO_GOLD2, 300000000, 60},
        {EDO_HARI, 2000000000, 55},
        {EDO_RURI, 15000000000, 50},
        {EDO_SANGO, 100000000000, 46},
        {EDO_KOHAKU, 1000000000000, 40},
        {EDO_KOBAN, 10000000000000, 34},
        {EDO_GORYOUBAN, 100000000000000, 29},
        {EDO_OOBAN, 1000000000000000, 23},
    }};

    // Two mon 1 and two mon 4 make a mon 10; twenty-five mon 4 jump to a mon 100.
    static constexpr std::array<SpecialPair, 1> kSpecialPairs{{
        {EDO_MON1, EDO_MON4, EDO_MON10, 2, 2, EDO_MON100, 25},
    }};
    // clang-format on

    // The shop: the board's own pictures, then one row picture per factory type, the last one
    // shown closed until every other factory is owned. The taller Edo back sits lower.
    static constexpr const char* kCurrencyUnitPicture = "count_unit_mon.png";
    static constexpr const char* kShopLandscape = "bg_shop_landscape_edo.png";
    static constexpr const char* kShopBack = "bg_shop_e.png";
    static constexpr float kShopBackDrop = 86;  // design height the back sits lower
    static constexpr const char* kShopRoof = "bg_shop_roof_e.png";
    // clang-format off
    static constexpr std::array<const char*, 18> kShopItems{{
        "item_e_coin_1.png", "item_e_coin_4.png", "item_e_coin_10.png", "item_e_coin_100.png",
        "item_e_namako.png", "item_e_awabi.png", "item_e_fukahire.png", "item_e_gin1.png",
        "item_e_gin2.png", "item_e_kin1.png", "item_e_kin2.png", "item_e_hari.png",
        "item_e_ruri.png", "item_e_sango.png", "item_e_kohaku.png", "item_e_coin_s.png",
        "item_e_coin_m.png", "item_item_e_coin_l_off.png",
    }};
    // clang-format on
    static constexpr const char* kShopLastItemOpened = "item_e_coin_l.png";
};
