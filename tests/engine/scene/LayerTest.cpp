/*
 * Checks that a Layer covers the design size and is connected to touches and the back key only
 * while it is in a running scene with that input switched on. TouchRecorder layers log what
 * reaches them; entering the scene registers them with the touch dispatcher and leaving it removes
 * them.
 */
#include <gtest/gtest.h>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/SceneFixtures.h"
#include "tests/engine/scene/TouchRecorder.h"

using namespace engine;

using LayerTest = RunningSceneTest;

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
    // The layer is not in the scene yet, so this press must be lost; of the three only the second,
    // with the layer running and the keypad on, is logged.
    director().handleBackKey();
    EXPECT_TRUE(layer->log.empty());
    scene->addChild(layer);
    director().handleBackKey();
    layer->setKeypadEnabled(false);
    director().handleBackKey();
    EXPECT_EQ(layer->log, (std::vector<std::string>{"back"}));
}
