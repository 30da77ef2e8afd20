#pragma once

#include <memory>

#include "engine/render/FrameBuffer.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

// SDL's own software renderer over 32-bit pixels it does not own: how every frame was drawn
// before the compositor. The compositor hands it the quads it does not copy itself (turned or
// sheared quads, partial texels, solid fills), and tests hold frames against it.
class SdlSurfaceRenderer : public SdlRenderer {
public:
    explicit SdlSurfaceRenderer(const FrameBuffer& target);
    ~SdlSurfaceRenderer() override;

    bool isValid() const { return getSdlRenderer() != nullptr; }
    const FrameBuffer& getTarget() const { return target_; }

    // Clears, draws every quad and flushes into the pixels.
    void render(const DrawList& list, const Viewport& viewport) override;
    // Draws quads [first, last) over the pixels and flushes.
    void renderRange(const DrawList& list, const Viewport& viewport, size_t first, size_t last);
    using SdlRenderer::finishFrame;

private:
    struct View;  // SDL's surface over the pixels
    FrameBuffer target_;
    std::unique_ptr<View> view_;
};

}  // namespace engine
