/*
 * Draws a farm screen twice off screen, once with five coins and once without, and judges the
 * result by its pixels. The coin sheet's frames are registered before the test body, farm() then
 * builds the node tree, and shoot() flattens that tree into a draw list for the renderer. The test
 * counts colours, samples two places and compares both pictures where the coins lie. Scene places
 * use 640 x 1136 with y going up, while the pictures are 320 x 568 with y going down, so a place
 * is halved and flipped before it is read.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/render/Viewport.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/scene/AtlasLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatch.h"
#include "tests/content/ContentFixture.h"
#include "tools/assetgen/ContentNames.h"

using namespace engine;

namespace {

// The factory and the upper fence are measured down from a line kBand below the top edge, 1136 -
// 100 = 1036: their feet stand at 1036 - 212 = 824 and 1036 - 244 = 792.
constexpr float kW = 640, kH = 1136, kBand = 100;

// A farm screen put together from the pack the way the layers place it: background and city,
// the factory on the upper fence, coins in a batch over their sheet, the lower fence and the
// score board with its digits.
class FarmScreenshotTest : public ContentFixture {
protected:
    // A fatal failure here keeps the test body from running, so farm() can count on finding the
    // coins' frames by name.
    void SetUp() override {
        ContentFixture::SetUp();
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(
            assetgen::kCoinSheet.plist, assetgen::kCoinSheet.texture));
    }

    // The batch node is added in both cases, so two scenes built with true and false differ in
    // nothing but the coins.
    Scene* farm(bool withCoins) {
        Scene* scene = Scene::create();
        Sprite* background = Sprite::create("bg.png");
        background->setAnchorPoint(Vec2(0.5f, 1));
        background->setPosition(kW / 2, kH);
        Sprite* city = Sprite::create("bg_1.png");
        city->setAnchorPoint(Vec2(0.5f, 1));
        // The city is a child of the background, so it is placed in the background's own space:
        // its top centre meets the background's top centre.
        city->setPosition(background->getContentSize().width / 2,
                          background->getContentSize().height);
        background->addChild(city);
        scene->addChild(background);

        Sprite* factory = Sprite::create("factory_1.png");
        factory->setAnchorPoint(Vec2(0.5f, 0));
        factory->setPosition(80, kH - kBand - 212);
        scene->addChild(factory);
        Sprite* upper = Sprite::create("fence2.png");
        upper->setAnchorPoint(Vec2(0.5f, 0));
        upper->setPosition(kW / 2, kH - kBand - 244);
        scene->addChild(upper);

        SpriteBatch* coins = SpriteBatch::create(assetgen::kCoinSheet.texture);
        if (withCoins) {
            // Indices into kJapanCoins, which therefore needs at least 16 entries.
            const int types[] = {0, 5, 8, 11, 15};
            for (int i = 0; i < 5; ++i) {
                Sprite* coin =
                    Sprite::createWithSpriteFrameName(assetgen::kJapanCoins[types[i]].landed);
                // The coins stand at x = 160, 240, 320, 400 and 480. The test works out the same
                // places again for its comparison, so change both together.
                coin->setPosition(160 + 80.0f * i, 480);
                coins->addChild(coin);
            }
        }
        scene->addChild(coins);
        Sprite* lower = Sprite::create("fence.png");
        lower->setAnchorPoint(Vec2(0.5f, 1));
        lower->setPosition(kW / 2, 180);
        scene->addChild(lower);

        Sprite* board = Sprite::create("bg_money.png");
        board->setPosition(kW / 2, 10 + board->getContentSize().height / 2);
        AtlasLabel* score = AtlasLabel::create("123456", "count_number_game.png", 26, 42, '.');
        // Anchored at its right edge, the number keeps its last digit 38 from the board's right
        // side and grows to the left.
        score->setAnchorPoint(Vec2(1, 0.5f));
        score->setPosition(board->getContentSize().width - 38,
                           board->getContentSize().height / 2 + 6);
        board->addChild(score);
        scene->addChild(board);
        return scene;
    }

    void shoot(Scene* scene, SurfaceRenderer& target) {
        DrawList list;
        scene->visit(list, AffineTransform::identity());
        // 320 / 640 and 568 / 1136 are both 0.5, so the whole design area fills the picture
        // without borders.
        target.render(list, Viewport::showAll(target.getFrameSize(), Size(kW, kH)));
    }
};

TEST_F(FarmScreenshotTest, AFarmBuiltFromThePackIsNotBlankAndShowsItsCoins) {
    SurfaceRenderer withCoins(320, 568), without(320, 568);
    ASSERT_TRUE(withCoins.isValid());
    shoot(farm(true), withCoins);
    shoot(farm(false), without);
    // Left in the build tree for a look at the placeholder art.
    EXPECT_TRUE(withCoins.savePNG(PLUMVALE_BINARY_DIR "/tests/content_farm_screenshot.png"));

    // Alpha is left out and every second pixel is read each way, which gives 160 x 284 samples.
    std::set<uint32_t> colours;
    for (int y = 0; y < 568; y += 2) {
        for (int x = 0; x < 320; x += 2) {
            Color4B c = withCoins.readPixel(x, y);
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    }
    EXPECT_GT(colours.size(), 200u) << "the screenshot is nearly blank";

    // Sky at the top is blue, the field green; each coin changes the pixels where it lies.
    Color4B sky = withCoins.readPixel(160, 40);
    EXPECT_GT(sky.b, sky.r);
    // This pixel is x = 60, y = 1136 - 640 = 496 in the scene: about as high as the coins, but
    // left of the first one at 160.
    Color4B field = withCoins.readPixel(30, 320);
    EXPECT_GT(field.g, field.r);
    for (int i = 0; i < 5; ++i) {
        // Coin 0 at (160, 480) is read at pixel (80, 328), coin 4 at (240, 328).
        int x = (160 + 80 * i) / 2, y = (1136 - 480) / 2;
        Color4B a = withCoins.readPixel(x, y), b = without.readPixel(x, y);
        EXPECT_TRUE(a.r != b.r || a.g != b.g || a.b != b.b) << "coin " << i << " does not show";
    }
}

}  // namespace
