/*
 * Checks how AtlasLabel maps characters to cells of a glyph image and lays them out. The fixture
 * writes two blank sheets, and the tests create labels with cells of 16 x 24 and '.' as the first
 * character and draw them into a DrawList. Reading that list back shows which cells were cut
 * (source) and where they landed (corners). A character outside the sheet gives no quad but still
 * takes up the width of a cell.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/AtlasLabel.h"
#include "tests/support/SheetFixture.h"

using namespace engine;

namespace {

class AtlasLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // '.' to '9' in one row of 12 cells of 16 x 24, and the same in a 4-column grid.
        testsupport::writeSolidPng((sheet_.dir().path() / "images/digits.png").string(), 192, 24,
                                   {255, 255, 255, 255});
        // At 16 x 24 a cell, 64 x 72 gives 3 rows, so the fifth character starts the second row.
        testsupport::writeSolidPng((sheet_.dir().path() / "images/grid.png").string(), 64, 72,
                                   {255, 255, 255, 255});
    }
    // Draws the label once into a list of its own and returns the part of the texture each quad
    // shows, in drawing order; a character without a cell leaves no entry.
    static std::vector<Rect> sources(AtlasLabel* label) {
        DrawList list;
        label->visit(list, AffineTransform::identity());
        std::vector<Rect> out;
        for (const DrawQuad& q : list.quads())
            out.push_back(q.source);
        return out;
    }

    testsupport::SheetFixture sheet_;
};

TEST_F(AtlasLabelTest, ContentSizeIsOneCellPerCharacter) {
    AtlasLabel* label = AtlasLabel::create("0", "digits.png", 16, 24, '.');
    ASSERT_NE(label, nullptr);
    struct Case {
        const char* text;
        Size size;
    };
    const Case cases[] = {
        {"0", Size(16, 24)},  {"", Size(0, 24)},     {"9000000000000000000", Size(19 * 16, 24)},
        {"/5", Size(32, 24)}, {"1 2", Size(48, 24)},  // the blank keeps its cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label->setString(c.text);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(label->getContentSize(), c.size);
    }
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 0));
}

TEST_F(AtlasLabelTest, GlyphsAreCutInCharacterOrderFromTheFirstCharacter) {
    struct Case {
        const char* what;
        const char* file;
        const char* text;
        std::vector<Rect> sources;
    };
    // A cell's index is the character code less that of '.': '7' is 55 - 46 = 9, which is x = 144
    // in the single row, and column 1, row 2, so (16, 48), in the grid.
    const Case cases[] = {
        {"one row",
         "digits.png",
         "/05",
         {Rect(16, 0, 16, 24), Rect(32, 0, 16, 24), Rect(112, 0, 16, 24)}},
        {"first and last cell", "digits.png", ".9", {Rect(0, 0, 16, 24), Rect(176, 0, 16, 24)}},
        {"outside the atlas", "digits.png", "-A:7", {Rect(144, 0, 16, 24)}},
        {"grid rows",
         "grid.png",
         ".3479",
         {Rect(0, 0, 16, 24), Rect(16, 24, 16, 24), Rect(32, 24, 16, 24), Rect(16, 48, 16, 24),
          Rect(48, 48, 16, 24)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AtlasLabel* label = AtlasLabel::create(c.text, c.file, 16, 24, '.');
        EXPECT_EQ(sources(label), c.sources);
    }
}

TEST_F(AtlasLabelTest, CharactersOutsideTheAtlasKeepTheirCell) {
    AtlasLabel* label = AtlasLabel::create("1x2", "digits.png", 16, 24, '.');
    label->setPosition(100, 10);
    DrawList list;
    label->visit(list, AffineTransform::identity());
    ASSERT_EQ(list.quads().size(), 2u);
    EXPECT_EQ(list.quads()[0].corners[0], Vec2(100, 10));
    // The x gives no quad but is counted, so the 2 starts at 100 + 2 * 16 = 132.
    EXPECT_EQ(list.quads()[1].corners[0], Vec2(132, 10));  // third cell
    EXPECT_EQ(list.quads()[1].corners[2], Vec2(148, 34));
}

TEST_F(AtlasLabelTest, AMissingGlyphImageDrawsNothingButKeepsTheLayout) {
    testsupport::LogCapture log;
    AtlasLabel* label = AtlasLabel::create("123", "no_digits.png", 16, 24, '.');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(48, 24));
    EXPECT_TRUE(sources(label).empty());
    // Creating and drawing the label together report the missing image once.
    EXPECT_EQ(log.count("no_digits.png"), 1u);
}

}  // namespace
