#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/render/Viewport.h"
#include "tests/game/shop/ShopFixture.h"

using engine::Vec2;

namespace {

// Open boards of the three farms, drawn offscreen at the top and the bottom of their lists and
// left in the build tree for a look.
class ShopScreenshotTest : public ShopTest {
protected:
    // Draws the running scene and checks the picture is not nearly blank.
    void shoot(const std::string& name) {
        engine::SurfaceRenderer target(static_cast<int>(kWidth), static_cast<int>(kHeight));
        ASSERT_TRUE(target.isValid());
        engine::DrawList list;
        scene_->visit(list, engine::AffineTransform::identity());
        target.render(
            list, engine::Viewport::showAll(target.getFrameSize(), engine::Size(kWidth, kHeight)));
        EXPECT_TRUE(target.savePNG(PLUMVALE_BINARY_DIR "/tests/shop_" + name + ".png"));
        std::set<uint32_t> colours;
        for (int y = 0; y < kHeight; y += 4) {
            for (int x = 0; x < kWidth; x += 4) {
                engine::Color4B c = target.readPixel(x, y);
                colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
            }
        }
        EXPECT_GT(colours.size(), 100u) << name << " is nearly blank";
    }

    // Opens the board the way the scene does and shoots it at both ends of its list.
    template <class Board, class Manager>
    void shootBoard(Board* board, Manager* manager, long long score, const std::string& farm) {
        board->openRefresh(manager, score);
        board->open();
        slide();
        board->unlock();
        runFrames(2);
        shoot(farm + "_top");
        board->getScrollView()->setContentOffset(board->getScrollView()->maxContainerOffset());
        runFrames(2);
        shoot(farm + "_bottom");
    }
};

TEST_F(ShopScreenshotTest, JapanBoard) {
    auto manager = newManager<FactoryManager>();
    buyLines(*manager, FACTORY_YEN1, FACTORY_YEN1, 9);
    buyLines(*manager, FACTORY_YEN5, FACTORY_YEN5, manager->checkMaxLine(FACTORY_YEN5));
    buyLines(*manager, FACTORY_YEN10, FACTORY_ADAMANTITE);
    ShopLayer* board = show(ShopLayer::create(&delegate_, manager.get()));
    shootBoard(board, manager.get(), 123456789012LL, "japan");
}

TEST_F(ShopScreenshotTest, ZimbabweBoard) {
    auto manager = newManager<ZFactoryManager>();
    buyLines(*manager, ZDOLLAR_FACTORY_1, ZDOLLAR_FACTORY_10, 12);
    ZShopLayer* board = show(ZShopLayer::create(&delegate_, manager.get()));
    shootBoard(board, manager.get(), 9000000000000000000LL, "zimbabwe");
}

TEST_F(ShopScreenshotTest, EdoBoard) {
    auto manager = newManager<EdoFactoryManager>();
    buyLines(*manager, EDO_FACTORY_MON1, EDO_FACTORY_MON4, 3);
    EdoShopLayer* board = show(EdoShopLayer::create(&delegate_, manager.get()));
    shootBoard(board, manager.get(), 4321, "edo");
}

}  // namespace
