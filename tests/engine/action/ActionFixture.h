#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFrames.h"

// A running scene holding one node at (10, 20), ready to run actions on.
class ActionTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        node = engine::Node::create();
        node->setPosition(10, 20);
        scene->addChild(node);
        director().runWithScene(scene);
    }

    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;
};
