/*
 * Sizes a new root node to the director's window, read once in init().
 */
#include "engine/scene/Scene.h"

#include "engine/base/Create.h"
#include "engine/director/Director.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene();
    return finishCreate(scene, scene->init());
}

bool Scene::init() {
    if (!Node::init())
        return false;
    // Keeps the position at the bottom-left corner although the anchor is the centre.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

}  // namespace engine
