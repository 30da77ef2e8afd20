#include "engine/render/SdlSurfaceRenderer.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

SdlSurfaceRenderer::SdlSurfaceRenderer(SDL_Surface* target) : target_(target) {
    if (!target_)
        return;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target_);
    if (!renderer) {
        ENGINE_LOGE("SdlSurfaceRenderer", "cannot make a software renderer: %s", SDL_GetError());
        return;
    }
    setSdlRenderer(renderer);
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
