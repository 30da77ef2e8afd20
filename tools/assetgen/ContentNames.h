#pragma once

// Every content name the game asks for: pictures it loads by file name, frames it looks up in the
// four sprite sheets, the glyph atlases with their cell sizes and the sound effects. The generator
// draws exactly these and the content tests load exactly these, so the two cannot drift apart.

#include <cstddef>

#include "game/app/LaunchList.h"

namespace assetgen {

// A coin's two pictures: while it flies onto the field and once it lies there with its shadow.
struct CoinLooks {
    const char* flying;
    const char* landed;
};

// A landed coin is its flying picture plus this many pixels right and below for its shadow.
inline constexpr int kShadowMargin = 6;

// Indexed by COIN_TYPE, ZDOLLAR_COIN_TYPE and EDO_COIN_TYPE.
inline constexpr CoinLooks kJapanCoins[] = {
    {"yen_1.png", "yen_1s.png"},
    {"yen_5.png", "yen_5s.png"},
    {"yen_10.png", "yen_10s.png"},
    {"yen_50.png", "yen_50s.png"},
    {"yen_100.png", "yen_100s.png"},
    {"yen_500.png", "yen_500s.png"},
    {"yen_1000.png", "yen_1000s.png"},
    {"yen_5000.png", "yen_5000s.png"},
    {"yen_10000.png", "yen_10000s.png"},
    {"copper.png", "copper_s.png"},
    {"silver.png", "silver_s.png"},
    {"gold.png", "gold_s.png"},
    {"platinum.png", "platinum_s.png"},
    {"emerald.png", "emerald_s.png"},
    {"sapphire.png", "sapphire_s.png"},
    {"ruby.png", "ruby_s.png"},
    {"diamond.png", "diamond_s.png"},
    {"mythril.png", "mythril_s.png"},
    {"orichalcum.png", "orichalcum_s.png"},
    {"adamantite.png", "adamantite_s.png"},
    {"adamantite_silver.png", "adamantite_silver_s.png"},
    {"adamantite_gold.png", "adamantite_gold_s.png"},
    {"dark_matter.png", "dark_matter_0.png"},
};

inline constexpr CoinLooks kZimbabweCoins[] = {
    {"zd_1.png", "zd_1_s.png"},
    {"zd_5.png", "zd_5_s.png"},
    {"zd_10.png", "zd_10_s.png"},
    {"zd_20.png", "zd_20_s.png"},
    {"zd_100.png", "zd_100_s.png"},
    {"zd_500.png", "zd_500_s.png"},
    {"zd_1000.png", "zd_1000_s.png"},
    {"zd_10000.png", "zd_10000_s.png"},
    {"zd_20000.png", "zd_20000_s.png"},
    {"zd_50000.png", "zd_50000_s.png"},
    {"zd_100000.png", "zd_100000_s.png"},
    {"zd_500000.png", "zd_500000_s.png"},
    {"zd_1000000.png", "zd_1000000_s.png"},
    {"zd_10000000.png", "zd_10000000_s.png"},
    {"zd_50000000.png", "zd_50000000_s.png"},
    {"zd_100000000.png", "zd_100000000_s.png"},
    {"zd_200000000.png", "zd_200000000_s.png"},
    {"zd_500000000.png", "zd_500000000_s.png"},
    {"zd_1000000000.png", "zd_1000000000_s.png"},
    {"zd_5000000000.png", "zd_5000000000_s.png"},
    {"zd_10000000000.png", "zd_10000000000_s.png"},
    {"zd_20000000000.png", "zd_20000000000_s.png"},
    {"zd_50000000000.png", "zd_50000000000_s.png"},
    {"zd_500oku_s.png", "zd_500oku_s_s.png"},
    {"zd_500oku_m.png", "zd_500oku_m_s.png"},
    {"zd_500oku_l.png", "zd_500oku_l_s.png"},
    {"zd_10000000000000.png", "zd_10000000000000_s.png"},
    {"zd_20000000000000.png", "zd_20000000000000_s.png"},
    {"zd_50000000000000.png", "zd_50000000000000_s.png"},
    {"zd_100000000000000.png", "zd_100000000000000_s.png"},
    {"zd_100cho_s.png", "zd_100cho_s_s.png"},
    {"zd_100cho_m.png", "zd_100cho_m_s.png"},
    {"zd_100cho_l.png", "zd_100cho_l_s.png"},
};

inline constexpr CoinLooks kEdoCoins[] = {
    {"coin_1.png", "coin_1_s.png"},
    {"coin_4.png", "coin_4_s.png"},
    {"coin_10.png", "coin_10_s.png"},
    {"coin_100.png", "coin_100_s.png"},
    {"namako.png", "namako_s.png"},
    {"awabi.png", "awabi_s.png"},
    {"fukahire.png", "fukahire_s.png"},
    {"gin1.png", "gin1_s.png"},
    {"gin2.png", "gin2_s.png"},
    {"kin1.png", "kin1_s.png"},
    {"kin2.png", "kin2_s.png"},
    {"hari.png", "hari_s.png"},
    {"ruri.png", "ruri_s.png"},
    {"sango.png", "sango_s.png"},
    {"kohaku.png", "kohaku_s.png"},
    {"coin_s.png", "coin_s_s.png"},
    {"coin_m.png", "coin_m_s.png"},
    {"coin_l.png", "coin_l_s.png"},
    {"syachihoko.png", "syachihoko_s.png"},
};

// The dark matter's place in kJapanCoins; its landed look cycles through these ten frames.
inline constexpr int kDarkMatterCoin = 22;
inline constexpr const char* kDarkMatterFrames[] = {
    "dark_matter_0.png", "dark_matter_1.png", "dark_matter_2.png", "dark_matter_3.png",
    "dark_matter_4.png", "dark_matter_5.png", "dark_matter_6.png", "dark_matter_7.png",
    "dark_matter_8.png", "dark_matter_9.png",
};

// The lucky lot machine's pictures, all frames of its own sheet; the paper unrolls through
// a_lot_paper_0 to a_lot_paper_4.
inline constexpr const char* kLuckyLotFrames[] = {
    "a_lot.png",
    "a_lot_paper_0.png",
    "a_lot_paper_1.png",
    "a_lot_paper_2.png",
    "a_lot_paper_3.png",
    "a_lot_paper_4.png",
    "bg_a_lot_shop.png",
    "bg_a_lot_money.png",
    "bg_a_lot_money_dummy.png",
    "btn_a_lot_push.png",
    "btn_a_lot_help.png",
    "btn_a_lot_total.png",
    "btn_a_lot_close.png",
    "text_class_red.png",
    "text_class_gold.png",
    "text_multiply_red.png",
    "text_multiply_gold.png",
    "text_double_red.png",
    "text_double_gold.png",
    "text_right_red.png",
    "text_right_gold.png",
    "text_miss.png",
    "text_challenge_again.png",
};

// The sheets and the preloaded pictures are the game's own launch list.
using SheetNames = LaunchSheet;

inline constexpr SheetNames kCoinSheet = LaunchList::kJapanCoinSheet;
inline constexpr SheetNames kZimbabweCoinSheet = LaunchList::kZimbabweCoinSheet;
inline constexpr SheetNames kEdoCoinSheet = LaunchList::kEdoCoinSheet;
inline constexpr SheetNames kLuckyLotSheet = LaunchList::kLuckyLotSheet;
inline constexpr const auto& kSheets = LaunchList::kSheets;

// Pictures loaded by file name, in the order the launch preloads them.
inline constexpr const auto& kPreloadedTextures = LaunchList::kPictures;

// Pictures the game can name from a level (bg_edo_stage%d, factory_e_%d) that the launch does
// not preload: the Edo farm skips level 5, but a damaged level record may still ask for it.
inline constexpr const char* kUnpreloadedPictures[] = {
    "bg_edo_stage5.png",
    "factory_e_5.png",
};

// A bitmap-number image: fixed cells for '.', '/', '0' ... '9' in one row, in character order.
struct NumberAtlasNames {
    const char* file;
    int cellWidth;
    int cellHeight;
};

inline constexpr char kAtlasFirstChar = '.';
inline constexpr const char* kAtlasChars = "./0123456789";
inline constexpr int kAtlasCells = 12;

inline constexpr NumberAtlasNames kNumberAtlases[] = {
    {"count_number_game.png", 26, 42},
    {"count_number_lv_shop.png", 18, 26},
    {"count_number_shop.png", 16, 22},
    {"number_a_lot_gold.png", 40, 70},
    {"number_a_lot_red.png", 40, 70},
    {"count_number_get.png", 16, 24},  // its '/' cell carries a plus sign
};

// The five effects, named as the game plays them (relative to the content root).
inline constexpr const char* kSoundEffects[] = {
    "sounds/cursor27.ogg", "sounds/freeze00.ogg", "sounds/cursor21.ogg",
    "sounds/coin06.ogg",   "sounds/eco00_r.ogg",
};

template <typename T, std::size_t N>
constexpr std::size_t countOf(const T (&)[N]) {
    return N;
}

}  // namespace assetgen
