#pragma once

#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFrames.h"

// A director running one empty scene on a 720 x 1280 frame with a 640 x 1136 design.
class RunningSceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director().setFrameSize(engine::Size(720, 1280));
        director().setDesignResolutionSize(640, 1136);
        scene = engine::Scene::create();
        director().runWithScene(scene);
    }
    engine::Scene* scene = nullptr;
};

// The quads a node adds when visited at the world's origin.
inline engine::DrawList drawn(engine::Node* node) {
    engine::DrawList list;
    node->visit(list, engine::AffineTransform::identity());
    return list;
}
