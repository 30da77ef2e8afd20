#pragma once

#include "engine/render/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

// SDL's own software renderer over a 32-bit surface it does not own: how every frame was drawn
// before the compositor. The compositor hands it the quads it does not copy itself (turned or
// sheared quads, partial texels, solid fills), and tests hold frames against it.
class SdlSurfaceRenderer : public SdlRenderer {
public:
    explicit SdlSurfaceRenderer(SDL_Surface* target);

    bool isValid() const { return getSdlRenderer() != nullptr; }
    SDL_Surface* getTarget() const { return target_; }

    // Clears, draws every quad and flushes into the surface.
    void render(const DrawList& list, const Viewport& viewport) override;
    // Draws quads [first, last) over the surface's pixels and flushes.
    void renderRange(const DrawList& list, const Viewport& viewport, size_t first, size_t last);
    using SdlRenderer::finishFrame;

private:
    SDL_Surface* target_;
};

}  // namespace engine
