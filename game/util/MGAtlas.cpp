/*
 * Builds the labels that draw numbers from glyph pictures, each kind tied to its own picture and
 * cell size. The amount and level labels go through makeRoomyLabel, the lucky lot and coin labels
 * straight through makeLabel, which scales the cell and passes the first character for all of
 * them. The display scale must be set beforehand: its factors are 0 until then, and the cells
 * would come out 0 pixels wide and high.
 */
#include "game/util/MGAtlas.h"

#include "game/util/WindowUtility.h"

namespace {

// The factor is 1.0 or 0.5 once set, so a 26 x 42 design cell stays as it is or becomes 13 x 21.
int glyphWidth(float designWidth) {
    return static_cast<int>(WindowUtility::resizeWidthOnDisplayType(designWidth));
}

int glyphHeight(float designHeight) {
    return static_cast<int>(WindowUtility::resizeHeightOnDisplayType(designHeight));
}

// With the cells in character-code order from kFirstChar, a character's cell is the difference of
// the codes: '7' (55) less '.' (46) is cell 9. The pictures hold no '-' cell, so a negative value
// has no glyph for its sign.
engine::AtlasLabel* makeLabel(const std::string& text, const char* image, float designWidth,
                              float designHeight) {
    return engine::AtlasLabel::create(text, image, glyphWidth(designWidth),
                                      glyphHeight(designHeight), MGAtlas::kFirstChar);
}

// Made with the longest text first, so the label has room for it from the start, then set.
engine::AtlasLabel* makeRoomyLabel(const char* longest, const std::string& text, const char* image,
                                   float designWidth, float designHeight) {
    engine::AtlasLabel* label = makeLabel(longest, image, designWidth, designHeight);
    // A null label is handed on to the caller, who has to check for it.
    if (label)
        label->setString(text);
    return label;
}

}  // namespace

engine::AtlasLabel* MGAtlas::createGameSceneTotalGoldAtlas(long long value) {
    return makeRoomyLabel(kLongestAmountText, createGameSceneTotalGoldChar(value),
                          kGameSceneTotalGoldImage, kGameSceneTotalGoldGlyphWidth,
                          kGameSceneTotalGoldGlyphHeight);
}

engine::AtlasLabel* MGAtlas::createShopSceneLevelAtlas(int value) {
    return makeRoomyLabel(kLongestLevelText, createShopSceneLevelChar(value), kShopSceneLevelImage,
                          kShopSceneLevelGlyphWidth, kShopSceneLevelGlyphHeight);
}

engine::AtlasLabel* MGAtlas::createShopScenePriceAtlas(long long value) {
    return makeRoomyLabel(kLongestAmountText, createShopScenePriceChar(value), kShopScenePriceImage,
                          kShopScenePriceGlyphWidth, kShopScenePriceGlyphHeight);
}

engine::AtlasLabel* MGAtlas::createLuckyLotGoldFontAtlas(int value) {
    return makeLabel(std::to_string(value), kLuckyLotGoldImage, kLuckyLotGlyphWidth,
                     kLuckyLotGlyphHeight);
}

engine::AtlasLabel* MGAtlas::createLuckyLotRedFontAtlas(int value) {
    return makeLabel(std::to_string(value), kLuckyLotRedImage, kLuckyLotGlyphWidth,
                     kLuckyLotGlyphHeight);
}

engine::AtlasLabel* MGAtlas::createPlusCoinPriceString(long long value) {
    // Appended rather than "/" + text: GCC 12 at -O3 warns falsely about the latter (-Wrestrict).
    std::string text = "/";
    text += std::to_string(value);
    engine::AtlasLabel* label =
        makeLabel(text, kPlusCoinPriceImage, kPlusCoinPriceGlyphWidth, kPlusCoinPriceGlyphHeight);
    if (label)
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return label;
}

std::string MGAtlas::createGameSceneTotalGoldChar(long long value) {
    return std::to_string(value);
}

std::string MGAtlas::createShopSceneLevelChar(int value) {
    return std::to_string(value);
}

std::string MGAtlas::createShopScenePriceChar(long long value) {
    return std::to_string(value);
}
