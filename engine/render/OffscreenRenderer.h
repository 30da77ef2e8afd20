#pragma once

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/res/Image.h"

namespace engine {

// A renderer that draws into a picture of its own, with no window: what render textures draw
// into. Natively the compositor's software surface; on the web a framebuffer object.
class OffscreenRenderer : public Renderer {
public:
    // The last frame drawn, as RGBA rows top to bottom (black before any).
    virtual Image readImage() const = 0;

    // A width x height target for the platform the engine was built for; null when it cannot be
    // made.
    static std::unique_ptr<OffscreenRenderer> create(int width, int height);
};

}  // namespace engine
