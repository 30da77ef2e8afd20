#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what is on screen. Its bottom-left corner sits at its position and its content
// size is the design size.
class Scene : public Node {
public:
    // An empty scene the size of the window, to be run by the director.
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine
