#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/scene/AtlasLabel.h"
#include "engine/scene/Sprite.h"
#include "tests/support/SheetFixture.h"

using namespace engine;

namespace {

// A small scene drawn headless into a frame of another aspect than its design: the picture is not
// blank and the letterbox bands are black.
TEST(Screenshot, ASmallSceneDrawsHeadlessWithBlackBands) {
    testsupport::SheetFixture sheet;
    Node* scene = Node::create();
    Sprite* board = Sprite::create("other.png");  // red 16 x 16
    board->setScale(4);
    board->setPosition(32, 32);
    scene->addChild(board);
    Sprite* coin = Sprite::createWithSpriteFrameName("note.png");  // white
    coin->setPosition(32, 100);
    scene->addChild(coin);

    DrawList list;
    scene->visit(list, AffineTransform::identity());
    SurfaceRenderer target(128, 64);  // design 64 x 128 shown at half size, bands left and right
    target.render(list, Viewport::showAll(target.getFrameSize(), Size(64, 128)));
    ASSERT_TRUE(target.savePNG((sheet.dir().path() / "shot.png").string()));

    int lit = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            Color4B c = target.readPixel(x, y);
            bool black = c.r == 0 && c.g == 0 && c.b == 0;
            if (x < 48 || x >= 80) {
                ASSERT_TRUE(black) << "band pixel " << x << "," << y;
            } else if (!black) {
                ++lit;
            }
        }
    }
    EXPECT_GT(lit, 32 * 64 / 3);
    Color4B red = target.readPixel(64, 48);  // the board, near the bottom
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
    Color4B white = target.readPixel(64, 14);  // the note, higher up
    EXPECT_EQ(white.g, 255);
}

}  // namespace
