/*
 * Checks the sprite sheets against three sources: the manifest's frame sizes, the name tables of
 * the generator and the farm tables of the game. The fixture loads all sheets before each test,
 * after which frames are found by bare name and textures by sheet. Some tests compare names,
 * rectangles and texture pointers; others count texels in memory to prove that shadows, turning
 * frames and unrolling paper can really be seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "game/economy/EdoTable.h"
#include "game/economy/JapanTable.h"
#include "game/economy/ZimbabweTable.h"
#include "tests/content/ContentFixture.h"
#include "tests/content/Pixels.h"
#include "tests/support/PictureFixtures.h"
#include "tools/assetgen/ContentNames.h"

using namespace assetgen;

namespace {

// Ties a farm's sheet to its table of coin looks. The table is held as pointer and count so that
// tables of different lengths fit one array.
struct FarmCoins {
    const char* farm;
    SheetNames sheet;
    const CoinLooks* coins;
    std::size_t count;
};

// The order matters: the farm table test picks Japan, Zimbabwe and Edo by index 0, 1 and 2.
const FarmCoins kFarms[] = {
    {"Japan", kCoinSheet, kJapanCoins, countOf(kJapanCoins)},
    {"Zimbabwe", kZimbabweCoinSheet, kZimbabweCoins, countOf(kZimbabweCoins)},
    {"Edo", kEdoCoinSheet, kEdoCoins, countOf(kEdoCoins)},
};

// The comparisons are strict, so frames that merely share an edge do not overlap: with x ranges 0
// to 10 and 10 to 20, 10 < 10 fails.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// Counts texels that can be seen; an alpha of 20 or less counts as empty, which leaves out the
// faintest edges.
int covered(const engine::Texture* t, const engine::Rect& r) {
    int count = 0;
    for (int y = static_cast<int>(r.getMinY()); y < r.getMaxY(); ++y) {
        for (int x = static_cast<int>(r.getMinX()); x < r.getMaxX(); ++x) {
            count += texel(t, x, y).a > 20;
        }
    }
    return count;
}

// Counts texels that are nearly black and half transparent, with alpha from 41 to 159. The upper
// limit keeps opaque dark outlines of the picture itself out of the count.
int shadowTexels(const engine::Texture* t, const engine::Rect& r) {
    int count = 0;
    for (int y = static_cast<int>(r.getMinY()); y < r.getMaxY(); ++y) {
        for (int x = static_cast<int>(r.getMinX()); x < r.getMaxX(); ++x) {
            engine::Color4B c = texel(t, x, y);
            count += c.a > 40 && c.a < 160 && c.r < 40 && c.g < 40 && c.b < 40;
        }
    }
    return count;
}

class SpriteSheetTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        for (const SheetNames& sheet : kSheets) {
            ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(
                sheet.plist, sheet.texture))
                << sheet.plist;
        }
    }
    // Goes through the texture cache, so the result can be compared by pointer with the texture a
    // frame holds.
    static engine::Texture* texture(const SheetNames& sheet) {
        return engine::TextureCache::getInstance().addImage(sheet.texture);
    }
    static engine::SpriteFrame* frame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance().spriteFrameByName(name);
    }
};

TEST_F(SpriteSheetTest, EachSheetCutsItsListedFramesFromItsOneTextureWithoutOverlap) {
    for (const SheetNames& sheet : kSheets) {
        SCOPED_TRACE(sheet.plist);
        engine::Texture* t = texture(sheet);
        // operator[] makes an empty entry for a sheet the manifest does not list, and the next
        // line turns that into a failure instead of a loop that checks nothing.
        const auto& listed = manifest_.frames[imagePath(sheet.plist)];
        ASSERT_FALSE(listed.empty());
        std::vector<engine::Rect> rects;
        for (const auto& [name, size] : listed) {
            engine::SpriteFrame* f = frame(name);
            ASSERT_NE(f, nullptr) << name;
            EXPECT_EQ(f->getTexture(), t) << name;
            const engine::Rect& r = f->getRect();
            EXPECT_EQ(r.size.width, size.width) << name;
            EXPECT_EQ(r.size.height, size.height) << name;
            // No rotation, no offset and an original width equal to the cut one: the rectangle
            // holds the picture untrimmed and upright, so its texels can be read directly.
            EXPECT_FALSE(f->isRotated()) << name;
            EXPECT_EQ(f->getOffset().x, 0) << name;
            EXPECT_EQ(f->getOffset().y, 0) << name;
            EXPECT_EQ(f->getOriginalSize().width, size.width) << name;
            EXPECT_GE(r.getMinX(), 0) << name;
            EXPECT_GE(r.getMinY(), 0) << name;
            EXPECT_LE(r.getMaxX(), t->getPixelsWide()) << name;
            EXPECT_LE(r.getMaxY(), t->getPixelsHigh()) << name;
            // Each frame is held against those before it, so every pair is compared once.
            for (const engine::Rect& other : rects)
                EXPECT_FALSE(overlap(r, other)) << name;
            rects.push_back(r);
        }
    }
}

TEST_F(SpriteSheetTest, EveryCoinOfEveryFarmHasBothLooksInItsFarmsSheet) {
    // Starts after SetUp has loaded the sheets, so it catches what the lookups below log. Any line
    // it holds at the end fails the test.
    testsupport::LogCapture logs;
    for (const FarmCoins& farm : kFarms) {
        engine::Texture* sheet = texture(farm.sheet);
        for (std::size_t type = 0; type < farm.count; ++type) {
            SCOPED_TRACE(std::string(farm.farm) + " coin type " + std::to_string(type));
            engine::SpriteFrame* flying = frame(farm.coins[type].flying);
            engine::SpriteFrame* landed = frame(farm.coins[type].landed);
            ASSERT_NE(flying, nullptr);
            ASSERT_NE(landed, nullptr);
            // One batch draws a farm's coins, so both looks must come from its sheet.
            EXPECT_EQ(flying->getTexture(), sheet);
            EXPECT_EQ(landed->getTexture(), sheet);
            const engine::Rect& fr = flying->getRect();
            const engine::Rect& lr = landed->getRect();
            EXPECT_EQ(lr.size.width, fr.size.width + kShadowMargin);
            EXPECT_EQ(lr.size.height, fr.size.height + kShadowMargin);
            // The shadow: the landed look covers more ground than the flying one, and part of
            // what it adds is the half-transparent black of a shadow.
            int added = covered(sheet, lr) - covered(sheet, fr);
            // The limit grows with the coin's outline. A flying look of 60 x 60 must gain at least
            // (60 + 60) / 2 = 60 texels, and if it gains just 60, at least 60 / 4 = 15 of them
            // must look like shadow.
            EXPECT_GE(added, static_cast<int>(fr.size.width + fr.size.height) / 2);
            EXPECT_GE(shadowTexels(sheet, lr) - shadowTexels(sheet, fr), added / 4);
        }
    }
    for (const std::string& line : logs.lines())
        ADD_FAILURE() << "logged: " << line;
}

// The game's own farm tables name the pictures its coins show; they must be the ones drawn.
template <typename Table>
void expectFarmTableMatches(const FarmCoins& pack) {
    SCOPED_TRACE(pack.farm);
    // Compared as text, because the game and the generator each have their own constants.
    EXPECT_STREQ(Table::kCoinSheet, pack.sheet.texture);
    // Stops here on a different length, so the loop cannot read past the shorter table. It leaves
    // only this helper; the other farms are still checked.
    ASSERT_EQ(Table::kCoins.size(), pack.count);
    for (std::size_t type = 0; type < pack.count; ++type) {
        EXPECT_STREQ(Table::kCoins[type].flightPicture, pack.coins[type].flying) << type;
        EXPECT_STREQ(Table::kCoins[type].landedPicture, pack.coins[type].landed) << type;
    }
}

TEST_F(SpriteSheetTest, TheGamesFarmTablesNameThePicturesOfThePack) {
    expectFarmTableMatches<JapanTable>(kFarms[0]);
    expectFarmTableMatches<ZimbabweTable>(kFarms[1]);
    expectFarmTableMatches<EdoTable>(kFarms[2]);
}

TEST_F(SpriteSheetTest, DarkMatterFramesTurnVisiblyFromOneToTheNext) {
    engine::Texture* sheet = texture(kCoinSheet);
    // The turn has to begin with the very picture the coin shows when it has landed.
    EXPECT_STREQ(kDarkMatterFrames[0], kJapanCoins[kDarkMatterCoin].landed);
    for (std::size_t i = 0; i < countOf(kDarkMatterFrames); ++i) {
        engine::SpriteFrame* a = frame(kDarkMatterFrames[i]);
        // The index wraps round, so the last frame is also compared with the first, as in a loop.
        engine::SpriteFrame* b = frame(kDarkMatterFrames[(i + 1) % countOf(kDarkMatterFrames)]);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(a->getTexture(), sheet);
        // differingTexels takes width and height from the first rectangle alone, so both must be
        // the same size before it is called.
        ASSERT_EQ(a->getRect().size.width, b->getRect().size.width);
        ASSERT_EQ(a->getRect().size.height, b->getRect().size.height);
        int area = static_cast<int>(a->getRect().size.width * a->getRect().size.height);
        // More than a twentieth of the area must change: for a frame of 80 x 80, over 320 of 6400
        // texels.
        EXPECT_GT(differingTexels(sheet, a->getRect(), sheet, b->getRect()), area / 20)
            << kDarkMatterFrames[i] << " and the next frame look alike";
    }
}

TEST_F(SpriteSheetTest, TheLuckyLotMachineFindsEveryFrameInItsSheet) {
    engine::Texture* sheet = texture(kLuckyLotSheet);
    for (const char* name : kLuckyLotFrames) {
        engine::SpriteFrame* f = frame(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->getTexture(), sheet) << name;
    }
    // The paper unrolls: each frame of the animation shows more of the sheet than the last.
    int previous = -1;
    for (int k = 0; k <= 4; ++k) {
        engine::SpriteFrame* f = frame("a_lot_paper_" + std::to_string(k) + ".png");
        ASSERT_NE(f, nullptr);
        int inked = 0;
        const engine::Rect& r = f->getRect();
        for (int y = static_cast<int>(r.getMinY()); y < r.getMaxY(); ++y) {
            // Every fourth column is enough, since the counts are only compared with each other.
            for (int x = static_cast<int>(r.getMinX()); x < r.getMaxX(); x += 4) {
                inked += texel(sheet, x, y).a > 128;
            }
        }
        // The count starts from -1, so the first frame passes even with no ink at all; each later
        // one must show strictly more.
        EXPECT_GT(inked, previous) << "paper frame " << k;
        previous = inked;
    }
}

}  // namespace
