#pragma once

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/web/GlFrame.h"
#include "engine/render/web/WebGlContext.h"

namespace engine {

// The renderer of the page's canvas: the draw list with WebGL into the canvas's drawing buffer,
// which is the frame (its size is the viewport's frame). A lost context draws nothing until the
// browser restores it; everything is then made and uploaded again.
class CanvasRenderer : public Renderer {
public:
    // Null when the canvas gives no WebGL.
    static std::unique_ptr<CanvasRenderer> create(const char* canvasSelector);
    ~CanvasRenderer() override;

    void render(const DrawList& list, const Viewport& viewport) override;

    const GlFrame* frame() const { return frame_.get(); }

private:
    explicit CanvasRenderer(webgl::Context context);

    webgl::Context context_;
    std::unique_ptr<GlFrame> frame_;
    unsigned madeAt_ = 0;  // the context's restorations when frame_ was made
};

}  // namespace engine
