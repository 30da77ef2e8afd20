#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/TouchRecorder.h"
#include "tests/support/EngineFrames.h"

using namespace engine;

class LayerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director().setFrameSize(Size(720, 1280));
        director().setDesignResolutionSize(640, 1136);
        scene = Scene::create();
        director().runWithScene(scene);
    }
    Scene* scene = nullptr;
};

TEST_F(LayerTest, CoversTheDesignSizeAndPlacesItsCornerAtItsPosition) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(640, 1136));
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->boundingBox(), Rect(10, 20, 640, 1136));
    EXPECT_EQ(scene->getContentSize(), Size(640, 1136));
}

TEST_F(LayerTest, TakesTouchesOnlyWhileRunningAndEnabled) {
    TouchDispatcher& touches = director().getTouchDispatcher();
    TouchRecorder* layer = TouchRecorder::create();
    EXPECT_FALSE(touches.isRegistered(layer));  // enabled but not running yet
    scene->addChild(layer);
    EXPECT_TRUE(touches.isRegistered(layer));
    EXPECT_EQ(touches.getPriority(layer), 0);
    layer->setTouchEnabled(false);
    EXPECT_FALSE(touches.isRegistered(layer));
    layer->setTouchEnabled(true);
    layer->setTouchPriority(-1);
    EXPECT_EQ(touches.getPriority(layer), -1);
    layer->removeFromParent();
    EXPECT_FALSE(touches.isRegistered(layer));
}

TEST_F(LayerTest, GetsTheBackKeyOnlyWhileRunningWithTheKeypadEnabled) {
    TouchRecorder* layer = TouchRecorder::create();
    layer->setKeypadEnabled(true);
    director().handleBackKey();
    EXPECT_TRUE(layer->log.empty());
    scene->addChild(layer);
    director().handleBackKey();
    layer->setKeypadEnabled(false);
    director().handleBackKey();
    EXPECT_EQ(layer->log, (std::vector<std::string>{"back"}));
}

TEST_F(LayerTest, ColourLayerDrawsASolidQuadWithoutTintingItsChildren) {
    LayerColor* dim = LayerColor::create(Color4B{0, 0, 0, 160}, 300, 200);
    dim->setPosition(5, 6);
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
