/*
 * Checks the number labels made by MGAtlas and the strings used to change them later. A table
 * pairs a function that makes each label with the picture, cell size, text and anchor expected of
 * it. The display scale held by WindowUtility decides the cell size, so it must be set before a
 * label is made. The fixture sets it to 1.0 for each test and clears the texture cache and the
 * autorelease pool afterwards.
 */
#include "game/util/MGAtlas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/res/FileUtils.h"
#include "engine/res/TextureCache.h"
#include "game/util/WindowUtility.h"
#include "tests/support/EngineFrames.h"
#include "tests/support/LogCapture.h"

using engine::AtlasLabel;

namespace {

class MGAtlasTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance().setContentRoot(PLUMVALE_CONTENT_DIR);
        engine::FileUtils::getInstance().setSearchPaths({"images", "images/hd", "sounds"});
        // The first test ends with the scale at one half, and the 26-pixel width expected in the
        // second needs full scale, so each test sets it again.
        WindowUtility::calculateDisplayScale(640, 1136);
    }
    void TearDown() override {
        engine::TextureCache::getInstance().removeAll();
        engine::AutoreleasePool::getInstance().drain();
        engine::FileUtils::getInstance().setSearchPaths({});
        engine::FileUtils::getInstance().setContentRoot("");
        // The base class goes last, as its SetUp ran first.
        EngineTest::TearDown();
    }
};

struct LabelCase {
    const char* what;
    // A function and not a finished label, because the table is built before any test runs, while
    // a label must be made after the engine and the scale are set up.
    std::function<AtlasLabel*()> make;
    const char* image;
    int glyphWidth, glyphHeight;  // at display type 1.0
    std::string text;
    bool centred;
};

// The coin value is the odd one out: a '/' stands before the number, so 5 gives two characters,
// and its anchor is the centre and not the corner.
const LabelCase kLabels[] = {
    {"score board amount", [] { return MGAtlas::createGameSceneTotalGoldAtlas(0); },
     "count_number_game.png", 26, 42, "0", false},
    {"score board 19 digits",
     [] { return MGAtlas::createGameSceneTotalGoldAtlas(9000000000000000000LL); },
     "count_number_game.png", 26, 42, "9000000000000000000", false},
    {"shop level", [] { return MGAtlas::createShopSceneLevelAtlas(12); },
     "count_number_lv_shop.png", 18, 26, "12", false},
    {"shop price", [] { return MGAtlas::createShopScenePriceAtlas(1234567); },
     "count_number_shop.png", 16, 22, "1234567", false},
    {"lucky gold", [] { return MGAtlas::createLuckyLotGoldFontAtlas(100); },
     "number_a_lot_gold.png", 40, 70, "100", false},
    {"lucky red", [] { return MGAtlas::createLuckyLotRedFontAtlas(3); }, "number_a_lot_red.png", 40,
     70, "3", false},
    {"coin value", [] { return MGAtlas::createPlusCoinPriceString(5); }, "count_number_get.png", 16,
     24, "/5", true},
};

TEST_F(MGAtlasTest, EachKindHasItsPictureCellsTextAndAnchor) {
    LogCapture log;
    for (float scale : {1.0f, 0.5f}) {
        // A design smaller than the reference halves every length, truncated to whole pixels.
        WindowUtility::calculateDisplayScale(640 * scale, 1136 * scale);
        for (const LabelCase& c : kLabels) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << scale);
            AtlasLabel* label = c.make();
            ASSERT_NE(label, nullptr);
            // The pointers are compared, so the label must share the texture held by the cache and
            // not own a second copy.
            EXPECT_EQ(label->getTexture(), engine::TextureCache::getInstance().addImage(c.image));
            EXPECT_EQ(label->getItemWidth(), static_cast<int>(c.glyphWidth * scale));
            EXPECT_EQ(label->getItemHeight(), static_cast<int>(c.glyphHeight * scale));
            EXPECT_EQ(label->getString(), c.text);
            // The width is the character count times the cell width: 19 digits at 26 make 494 at
            // full scale, and 247 at half.
            EXPECT_EQ(label->getContentSize().width,
                      static_cast<float>(c.text.size()) * label->getItemWidth());
            EXPECT_EQ(label->getAnchorPoint(),
                      c.centred ? engine::Vec2(0.5f, 0.5f) : engine::Vec2(0, 0));
            // The smaller size comes from smaller cells, so the node's own scale stays 1.
            EXPECT_EQ(label->getScale(), 1.0f);
        }
    }
    // The message is built only when the check fails, so lines()[0] is read only if there is a
    // line.
    EXPECT_TRUE(log.lines().empty()) << "a glyph picture is missing: " << log.lines()[0].message;
}

TEST_F(MGAtlasTest, TextsForLaterChangesAreThePlainDecimalValue) {
    EXPECT_EQ(MGAtlas::createGameSceneTotalGoldChar(0), "0");
    EXPECT_EQ(MGAtlas::createGameSceneTotalGoldChar(9000000000000000000LL), "9000000000000000000");
    EXPECT_EQ(MGAtlas::createShopSceneLevelChar(9999), "9999");
    EXPECT_EQ(MGAtlas::createShopScenePriceChar(999999999999999999LL), "999999999999999999");

    // A label made for 0 takes the longest amount later as it is.
    AtlasLabel* label = MGAtlas::createGameSceneTotalGoldAtlas(0);
    // The label starts with one character and grows to 19, so its width must follow the new
    // string.
    label->setString(MGAtlas::createGameSceneTotalGoldChar(9000000000000000000LL));
    EXPECT_EQ(label->getContentSize().width, 19.0f * 26);
}

}  // namespace
