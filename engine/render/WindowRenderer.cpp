#include "engine/render/WindowRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr const char* kTag = "WindowRenderer";
}

WindowRenderer::WindowRenderer(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        ENGINE_LOGW(kTag, "no accelerated renderer (%s); drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        ENGINE_LOGE(kTag, "cannot make a renderer: %s", SDL_GetError());
        return;
    }
    setSdlRenderer(renderer);
}

Size WindowRenderer::getFrameSize() const {
    int w = 0, h = 0;
    if (getSdlRenderer())
        SDL_GetRendererOutputSize(getSdlRenderer(), &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

void WindowRenderer::render(const DrawList& list, const Viewport& viewport) {
    if (!isValid())
        return;
    drawList(list, viewport);
    if (overlay_)
        overlay_(getSdlRenderer(), viewport);
    if (!capturePath_.empty())
        capture();
    SDL_RenderPresent(getSdlRenderer());
}

void WindowRenderer::capture() {
    std::string path;
    path.swap(capturePath_);
    Size size = getFrameSize();
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.width),
                                       static_cast<int>(size.height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot)
        return;
    // Written beside and renamed, so a reader never sees half a picture.
    const std::string partial = path + ".partial";
    bool ok = SDL_RenderReadPixels(getSdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                   shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, partial.c_str()) == 0 &&
              std::rename(partial.c_str(), path.c_str()) == 0;
    if (!ok)
        ENGINE_LOGE(kTag, "cannot capture the frame to \"%s\": %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(shot);
}

}  // namespace engine
