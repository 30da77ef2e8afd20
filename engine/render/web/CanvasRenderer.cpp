/*
 * Draws the page's canvas by making its WebGL context current in each call and handing the draw
 * list to one GlFrame. The restoration count noted when that GlFrame was made shows render, by a
 * mismatch, that its GL names are stale and that it must be rebuilt before drawing.
 */
#include "engine/render/web/CanvasRenderer.h"

#include <GLES2/gl2.h>

namespace engine {

std::unique_ptr<CanvasRenderer> CanvasRenderer::create(const char* canvasSelector) {
    const webgl::Context context = webgl::canvasContext(canvasSelector);
    if (!context)
        return nullptr;
    return std::unique_ptr<CanvasRenderer>(new CanvasRenderer(context));
}

CanvasRenderer::CanvasRenderer(webgl::Context context) : context_(context) {
    webgl::CurrentContext current(context_);
    if (current.ok()) {
        frame_ = std::make_unique<GlFrame>();
        madeAt_ = webgl::restorations(context_);
    }
}

CanvasRenderer::~CanvasRenderer() {
    // GlFrame's destructor deletes GL objects, so their context has to be current first.
    webgl::CurrentContext current(context_);
    frame_.reset();
}

void CanvasRenderer::render(const DrawList& list, const Viewport& viewport) {
    webgl::CurrentContext current(context_);
    if (!current.ok())
        return;
    if (webgl::isLost(context_))
        return;
    // A frame_ the constructor could not make is made here too.
    if (!frame_ || madeAt_ != webgl::restorations(context_)) {
        // What the lost context held is gone: made again, every texture uploaded again.
        if (frame_)
            frame_->abandon();
        frame_.reset();
        frame_ = std::make_unique<GlFrame>();
        madeAt_ = webgl::restorations(context_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    frame_->draw(list, viewport);
}

}  // namespace engine
