/*
 * Checks the throw action on a bare node in a running scene. The node follows an arc to its target
 * while its scale changes, and the callback given to create() runs once, when the flight ends.
 * Time advances by frames, sixty to a second.
 */
#include "game/play/CoinThrow.h"

#include <gtest/gtest.h>

#include "engine/action/Move.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFrames.h"

using engine::Vec2;

namespace {

class CoinThrowTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        director().runWithScene(scene);
        coin = engine::Node::create();
        coin->setPosition(100, 800);
        coin->setScale(0.7f);
        scene->addChild(coin);
    }
    engine::Node* coin = nullptr;
    int landings = 0;
};

TEST_F(CoinThrowTest, ArcsToTheTargetScalingBackAndLandsOnceAtTheEnd) {
    coin->runAction(CoinThrow::create(0.8f, Vec2(300, 400), 150, 1.0f, [this](engine::Node* node) {
        EXPECT_EQ(node, coin);
        EXPECT_EQ(node->getPosition(), Vec2(300, 400));
        ++landings;
    }));
    // Half of the 48 frames: x is midway between 100 and 300, y is the midpoint 600 raised by the
    // full arc height of 150, and the scale is midway between 0.7 and 1.0.
    runFrames(24);
    EXPECT_NEAR(coin->getPositionX(), 200, 1e-3f);
    EXPECT_NEAR(coin->getPositionY(), 600 + 150, 1e-3f);
    EXPECT_NEAR(coin->getScale(), 0.85f, 1e-5f);
    EXPECT_EQ(landings, 0);
    runFrames(24);
    EXPECT_EQ(landings, 1);
    EXPECT_FLOAT_EQ(coin->getScale(), 1.0f);
    runFrames(10);
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(coin->getNumberOfRunningActions(), 0u);
}

TEST_F(CoinThrowTest, AMoveMadeMeanwhileIsCarriedAlongAndACopyThrowsTheSame) {
    CoinThrow* first = CoinThrow::create(1.0f, Vec2(300, 800), 0, 0.7f, nullptr);
    engine::RefPtr<CoinThrow> copy = first->copy();  // outlives the frames below
    EXPECT_EQ(first->reverse(), nullptr);
    coin->runAction(first);
    coin->runAction(engine::MoveBy::create(1.0f, Vec2(0, -100)));
    runFrames(60);
    // The throw adds 200 to x and the move takes 100 from y, so neither action overwrites the
    // other's progress.
    EXPECT_NEAR(coin->getPositionX(), 300, 1e-3f);
    EXPECT_NEAR(coin->getPositionY(), 700, 1e-3f);
    coin->setPosition(100, 800);
    coin->runAction(copy.get());
    runFrames(60);
    EXPECT_EQ(coin->getPosition(), Vec2(300, 800));
}

}  // namespace
