/*
 * Draws one LayerColor inside another for a frame and checks the draw list: parent before child,
 * each in its own colour, and the child placed through the parent's position.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/scene/LayerColor.h"
#include "tests/engine/scene/SceneFixtures.h"

using namespace engine;

namespace {

using LayerColorTest = RunningSceneTest;

TEST_F(LayerColorTest, DrawsASolidQuadWithoutTintingItsChildren) {
    LayerColor* dim = LayerColor::create(Color4B{0, 0, 0, 160}, 300, 200);
    dim->setPosition(5, 6);
    // A bright colour shows the difference: multiplied by the parent's black it would come out as
    // 0, 0, 0.
    LayerColor* board = LayerColor::create(Color4B{200, 100, 50, 255}, 10, 10);
    dim->addChild(board);
    scene->addChild(dim);
    testsupport::EngineTest::runFrames(1);
    const auto& quads = director().getDrawList().quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].texture, nullptr);
    EXPECT_EQ(quads[0].color, (Color4B{0, 0, 0, 160}));
    EXPECT_EQ(quads[0].corners[0], Vec2(5, 6));
    EXPECT_EQ(quads[0].corners[2], Vec2(305, 206));
    EXPECT_EQ(quads[1].color, (Color4B{200, 100, 50, 255}));  // not darkened by the dim layer
    EXPECT_EQ(quads[1].corners[0], Vec2(5, 6));
}

}  // namespace
