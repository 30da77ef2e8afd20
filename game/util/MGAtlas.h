#pragma once

#include <string>

#include "engine/scene/AtlasLabel.h"

// The game's bitmap-number labels. Each kind of number has its glyph picture, cell size and text
// format fixed here, so the layers that show numbers only place and scale them. Every glyph
// picture holds the cells '.', '/', '0' ... '9' in character-code order.
class MGAtlas {
public:
    static constexpr char kFirstChar = '.';
    // The longest amount any farm holds (9 x 10^18): labels of amounts are made with room for it.
    static constexpr const char* kLongestAmountText = "9000000000000000000";
    // The longest shop level a row shows.
    static constexpr const char* kLongestLevelText = "9999";

    static constexpr const char* kGameSceneTotalGoldImage = "count_number_game.png";
    static constexpr const char* kShopSceneLevelImage = "count_number_lv_shop.png";
    static constexpr const char* kShopScenePriceImage = "count_number_shop.png";
    static constexpr const char* kLuckyLotGoldImage = "number_a_lot_gold.png";
    static constexpr const char* kLuckyLotRedImage = "number_a_lot_red.png";
    static constexpr const char* kPlusCoinPriceImage = "count_number_get.png";

    // Design cell sizes, converted for the display and truncated to whole pixels.
    static constexpr float kGameSceneTotalGoldGlyphWidth = 26, kGameSceneTotalGoldGlyphHeight = 42;
    static constexpr float kShopSceneLevelGlyphWidth = 18, kShopSceneLevelGlyphHeight = 26;
    static constexpr float kShopScenePriceGlyphWidth = 16, kShopScenePriceGlyphHeight = 22;
    static constexpr float kLuckyLotGlyphWidth = 40, kLuckyLotGlyphHeight = 70;
    static constexpr float kPlusCoinPriceGlyphWidth = 16, kPlusCoinPriceGlyphHeight = 24;

    // Score, total and production of the score board; the score of the shop boards.
    static engine::AtlasLabel* createGameSceneTotalGoldAtlas(long long value);
    // The level of a shop row.
    static engine::AtlasLabel* createShopSceneLevelAtlas(int value);
    // The price of a shop row.
    static engine::AtlasLabel* createShopScenePriceAtlas(long long value);
    // Class and multiplier of the top lucky lot prize, and of the other prizes.
    static engine::AtlasLabel* createLuckyLotGoldFontAtlas(int value);
    static engine::AtlasLabel* createLuckyLotRedFontAtlas(int value);
    // The value popping up over a taken coin: the plus glyph (the '/' cell) and the digits,
    // centred on its position.
    static engine::AtlasLabel* createPlusCoinPriceString(long long value);

    // Texts for replacing a label's number later.
    static std::string createGameSceneTotalGoldChar(long long value);
    static std::string createShopSceneLevelChar(int value);
    static std::string createShopScenePriceChar(long long value);
};
