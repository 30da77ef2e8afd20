#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Viewport.h"

namespace engine {

// Rasterises a frame's draw list onto a target (a window, or an offscreen software surface).
class Renderer {
public:
    virtual ~Renderer() = default;
    // Clears the target (letterbox bands black), draws every quad through the viewport, and
    // shows the result where the target has a screen.
    virtual void render(const DrawList& list, const Viewport& viewport) = 0;
};

}  // namespace engine
