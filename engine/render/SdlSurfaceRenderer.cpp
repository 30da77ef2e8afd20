/*
 * Puts SDL's software renderer on top of pixels that belong to the caller. The constructor wraps
 * them in an SDL surface without copying and hands a renderer for it to the base class, or leaves
 * the base's renderer null when any step fails. Both draw calls check for that null first, then
 * run the base's drawing code and flush, so the pixels must outlive this object.
 */
#include "engine/render/SdlSurfaceRenderer.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

struct SdlSurfaceRenderer::View {
    SDL_Surface* surface = nullptr;
    ~View() {
        if (surface)
            SDL_FreeSurface(surface);
    }
};

SdlSurfaceRenderer::SdlSurfaceRenderer(const FrameBuffer& target)
    : target_(target), view_(std::make_unique<View>()) {
    if (!target_.pixels || target_.format == FrameBuffer::Format::Other)
        return;
    view_->surface = SDL_CreateRGBSurfaceWithFormatFrom(
        target_.pixels, target_.width, target_.height, 32, target_.pitch,
        target_.format == FrameBuffer::Format::ARGB8888 ? SDL_PIXELFORMAT_ARGB8888
                                                        : SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = view_->surface ? SDL_CreateSoftwareRenderer(view_->surface) : nullptr;
    if (!renderer) {
        ENGINE_LOGE("SdlSurfaceRenderer", "cannot make a software renderer: %s", SDL_GetError());
        return;
    }
    setSdlRenderer(renderer);
}

// The base destructor releases the renderer as well, but it runs after view_ has already freed the
// surface, so the call has to be made here.
SdlSurfaceRenderer::~SdlSurfaceRenderer() {
    setSdlRenderer(nullptr);  // the renderer goes before the surface it draws into
}

void SdlSurfaceRenderer::render(const DrawList& list, const Viewport& viewport) {
    if (!isValid())
        return;
    drawList(list, viewport);
    SDL_RenderFlush(getSdlRenderer());
}

void SdlSurfaceRenderer::renderRange(const DrawList& list, const Viewport& viewport, size_t first,
                                     size_t last) {
    if (!isValid())
        return;
    drawRange(list, viewport, first, last);
    SDL_RenderFlush(getSdlRenderer());
}

}  // namespace engine
