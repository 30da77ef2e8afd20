/*
 * Checks the content pack from three sides: the names the game asks for resolve to files and stand
 * in the manifest, the textures load at their manifest sizes, and those sizes fit the screen
 * layouts. pictureNames() joins the fixed name lists with names built per farm level and feeds the
 * first two tests. The layout tests work from manifest sizes alone, so they speak for the real
 * pictures only while the texture loading test passes as well. The number atlas test reads the
 * texels themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/res/FileUtils.h"
#include "engine/res/TextureCache.h"
#include "tests/content/ContentFixture.h"
#include "tests/content/Pixels.h"
#include "tests/support/PictureFixtures.h"
#include "tools/assetgen/ContentNames.h"

using namespace assetgen;

namespace {

// Names the layers form from a farm level with "%d" (levels 1 to 6).
std::vector<std::string> levelledNames() {
    // Gives 36 names, six for each level; level 3 yields bg_3.png, bg_e_3.png, bg_edo_stage3.png,
    // factory_3.png, factory_3z.png and factory_e_3.png.
    std::vector<std::string> names;
    for (int level = 1; level <= 6; ++level) {
        std::string n = std::to_string(level);
        for (const std::string& name :
             {"bg_" + n + ".png", "bg_e_" + n + ".png", "bg_edo_stage" + n + ".png",
              "factory_" + n + ".png", "factory_" + n + "z.png", "factory_e_" + n + ".png"}) {
            names.push_back(name);
        }
    }
    return names;
}

// Every picture the game loads by file name.
std::vector<std::string> pictureNames() {
    // Duplicates between the lists are kept; callers only look each name up, so a repeat costs
    // time but changes no result.
    std::vector<std::string> names(std::begin(kPreloadedTextures), std::end(kPreloadedTextures));
    names.insert(names.end(), std::begin(kUnpreloadedPictures), std::end(kUnpreloadedPictures));
    for (const std::string& n : levelledNames())
        names.push_back(n);
    for (const auto& atlas : kNumberAtlases)
        names.push_back(atlas.file);
    return names;
}

// gtest builds a new fixture object for each test, so manifest_ is read afresh and a test that
// changes it affects no other.
class ContentPackTest : public ContentFixture {};

TEST_F(ContentPackTest, EveryNameTheGameAsksForResolvesUnderTheContentRoot) {
    std::vector<std::string> names = pictureNames();
    for (const SheetNames& sheet : kSheets) {
        names.push_back(sheet.plist);
        names.push_back(sheet.texture);
    }
    names.insert(names.end(), std::begin(kSoundEffects), std::end(kSoundEffects));
    const auto& files = engine::FileUtils::getInstance();
    for (const std::string& name : names) {
        std::string path = files.fullPathForFilename(name);
        EXPECT_FALSE(path.empty()) << name << " does not resolve";
        // rfind with position 0 can match only at the start, which makes this a prefix test. An
        // empty path gives npos and fails here too.
        EXPECT_EQ(path.rfind(contentRoot(), 0), 0u) << name << " resolved outside: " << path;
    }
}

TEST_F(ContentPackTest, TheManifestListsEveryNameWithASize) {
    // Pins the length of the list: adding or dropping a preloaded texture means changing this
    // number as well.
    EXPECT_EQ(countOf(kPreloadedTextures), 179u);
    for (const std::string& name : pictureNames()) {
        auto it = manifest_.pictures.find(imagePath(name));
        ASSERT_NE(it, manifest_.pictures.end()) << name;
        EXPECT_GT(it->second.width, 1) << name;
        EXPECT_GT(it->second.height, 1) << name;
    }
    for (const SheetNames& sheet : kSheets) {
        auto it = manifest_.sheets.find(imagePath(sheet.plist));
        ASSERT_NE(it, manifest_.sheets.end()) << sheet.plist;
        EXPECT_EQ(it->second.texture, imagePath(sheet.texture));
    }
    for (const char* sound : kSoundEffects)
        EXPECT_EQ(manifest_.sounds.count(sound), 1u) << sound;
}

TEST_F(ContentPackTest, EveryTextureLoadsWithItsManifestSize) {
    // Must exist before the first load, since every line it captures is reported as a failure at
    // the end.
    testsupport::LogCapture logs;
    auto& cache = engine::TextureCache::getInstance();
    auto check = [&](const std::string& path, PackManifest::Size size) {
        // Manifest keys start with "images/", while the lookup already searches that directory, so
        // "images/bg.png" is loaded as "bg.png".
        engine::Texture* t = cache.addImage(path.substr(std::string("images/").size()));
        // Inside the lambda a fatal check leaves only the lambda, so the loops below go on to the
        // next picture.
        ASSERT_NE(t, nullptr);
        // Getting the cache's empty texture counts as a failed load, which the null check alone
        // would let through.
        EXPECT_NE(t, cache.emptyTexture()) << path;
        EXPECT_EQ(t->getPixelsWide(), size.width) << path;
        EXPECT_EQ(t->getPixelsHigh(), size.height) << path;
    };
    for (const auto& [path, size] : manifest_.pictures)
        check(path, size);
    for (const auto& [plist, sheet] : manifest_.sheets)
        check(sheet.texture, sheet.size);
    for (const std::string& line : logs.lines())
        ADD_FAILURE() << "logged: " << line;
}

// The sizes the layouts rely on: full-screen pictures fill the 640 x 1136 design, the shop
// rows all share the height the list scrolls by.
TEST_F(ContentPackTest, ScreensFillTheDesignAndShopRowsShareOneHeight) {
    for (const char* name : {"bg.png", "bg_z.png", "bg_e.png", "bg_shop_landscape.png",
                             "bg_shop_landscape_z.png", "bg_shop_landscape_edo.png"}) {
        EXPECT_EQ(manifest_.pictures[imagePath(name)], (PackManifest::Size{640, 1136})) << name;
    }
    const PackManifest::Size row = manifest_.pictures[imagePath("bg_item1null.png")];
    for (const auto& [path, size] : manifest_.pictures) {
        // Both are prefix tests on the full manifest path. The reference row bg_item1null.png
        // matches the second one and is compared with itself.
        bool rowPicture =
            path.rfind("images/item_", 0) == 0 || path.rfind("images/bg_item", 0) == 0;
        if (rowPicture) {
            EXPECT_EQ(size, row) << path;
        }
    }
}

// Where the layers hang the strips of the farm screen (640 x 1136, advert band 100): city and
// fever pictures from the top, Edo stages a level's offset lower, both ending behind the upper
// fence (792 up to its top at 840); factories stand at 824 and stay under the advert band.
TEST_F(ContentPackTest, FarmScreenStripsEndBehindTheUpperFence) {
    const int fenceLine = 1136 - 100 - 244;
    const int fenceTop = fenceLine + manifest_.pictures[imagePath("fence2.png")].height;
    const int stageOffset[] = {239, 257, 239, 233, 209, 209};
    for (int level = 1; level <= 6; ++level) {
        std::string n = std::to_string(level);
        struct Strip {
            std::string name;
            int top;  // how far below the screen's top edge the picture hangs
        } strips[] = {{"bg_" + n + ".png", 0},
                      {"bg_e_" + n + ".png", 0},
                      {"bg_edo_stage" + n + ".png", stageOffset[level - 1]}};
        for (const Strip& strip : strips) {
            // Heights count upward from the screen's bottom edge. For the level 1 Edo stage, 1136
            // - 239 leaves 897, so with a fence 48 high (792 to 840) its picture may be 57 to 105
            // high.
            int bottom = 1136 - strip.top - manifest_.pictures[imagePath(strip.name)].height;
            EXPECT_GE(bottom, fenceLine) << strip.name << " reaches into the field";
            EXPECT_LE(bottom, fenceTop) << strip.name << " leaves a gap above the fence";
        }
        for (const std::string& factory :
             {"factory_" + n + ".png", "factory_" + n + "z.png", "factory_e_" + n + ".png"}) {
            // The base is 1136 - 100 - 212 = 824 and the limit 1036, so a factory may be at most
            // 212 high.
            int top = 1136 - 100 - 212 + manifest_.pictures[imagePath(factory)].height;
            EXPECT_LE(top, 1136 - 100) << factory << " reaches into the advert band";
        }
    }
}

// Alpha-weighted left-right mirror difference of one atlas cell: near 0 for '+', large for '/'.
double mirrorAsymmetry(const engine::Texture* t, int cellX, int cw, int ch) {
    // Each texel is compared with its mirror in the same row, so every pair counts twice and the
    // result runs from 0 to 2. A row with alphas 255 and 0 gives 510 / 255 = 2; 255 and 255 gives
    // 0.
    double diff = 0, total = 0;
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            int a = texel(t, cellX + x, y).a;
            int b = texel(t, cellX + cw - 1 - x, y).a;
            diff += std::abs(a - b);
            total += a;
        }
    }
    // A fully transparent cell would divide by zero, so it scores 1, which is not taken for
    // symmetric.
    return total > 0 ? diff / total : 1;
}

TEST_F(ContentPackTest, NumberAtlasesHoldTwelveCellsOfTheLabelGlyphSize) {
    auto& cache = engine::TextureCache::getInstance();
    for (const auto& atlas : kNumberAtlases) {
        SCOPED_TRACE(atlas.file);
        engine::Texture* t = cache.addImage(atlas.file);
        // The size checks are fatal because the loops below read texels up to the right edge of
        // the last cell. A mismatch ends the whole test, leaving later atlases unchecked.
        ASSERT_EQ(t->getPixelsWide(), kAtlasCells * atlas.cellWidth);
        ASSERT_EQ(t->getPixelsHigh(), atlas.cellHeight);
        const engine::Size cell(static_cast<float>(atlas.cellWidth),
                                static_cast<float>(atlas.cellHeight));
        for (int i = 0; i < kAtlasCells; ++i) {
            engine::Rect here(static_cast<float>(i * atlas.cellWidth), 0, cell.width, cell.height);
            int inked = 0;
            for (int y = 0; y < atlas.cellHeight; ++y) {
                for (int x = 0; x < atlas.cellWidth; ++x) {
                    // The comparison adds 1 for each texel with alpha above 128, so faint edges
                    // alone do not make a cell count as drawn.
                    inked += texel(t, i * atlas.cellWidth + x, y).a > 128;
                }
            }
            EXPECT_GT(inked, 0) << "cell '" << kAtlasChars[i] << "' is empty";
            // Every digit cell looks different from the one before it.
            if (i > 2) {
                // The rectangle one cell to the left: with cells 20 wide, cell 3 covers x 60 to 80
                // and is compared with 40 to 60.
                engine::Rect before(here.origin.x - cell.width, 0, cell.width, cell.height);
                EXPECT_GT(differingTexels(t, here, t, before), 0) << "cell " << kAtlasChars[i];
            }
        }
        // The coin-value popup draws "/" as its plus sign; elsewhere the cell holds a slash.
        double asymmetry = mirrorAsymmetry(t, atlas.cellWidth, atlas.cellWidth, atlas.cellHeight);
        if (std::string(atlas.file) == "count_number_get.png") {
            // The two limits leave a gap, so a shape scoring between 0.2 and 0.5 fails in either
            // branch.
            EXPECT_LT(asymmetry, 0.2);
        } else {
            EXPECT_GT(asymmetry, 0.5);
        }
    }
}

}  // namespace
