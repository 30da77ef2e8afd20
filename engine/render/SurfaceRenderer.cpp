#include "engine/render/SurfaceRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr const char* kTag = "SurfaceRenderer";
}

SurfaceRenderer::SurfaceRenderer(int width, int height) {
    make(width, height);
}

SurfaceRenderer::~SurfaceRenderer() {
    compositor_.detach();  // it draws into the surface: it lets go first
    if (surface_)
        SDL_FreeSurface(surface_);
}

void SurfaceRenderer::make(int width, int height) {
    compositor_.detach();
    if (surface_)
        SDL_FreeSurface(surface_);
    surface_ = nullptr;
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        ENGINE_LOGE(kTag, "cannot make a %dx%d surface: %s", width_, height_, SDL_GetError());
    }
}

void SurfaceRenderer::resize(int width, int height) {
    if (width == width_ && height == height_ && isValid())
        return;
    make(width, height);
}

void SurfaceRenderer::render(const DrawList& list, const Viewport& viewport) {
    if (!isValid())
        return;
    compositor_.draw(list, viewport, surface_);
}

Color4B SurfaceRenderer::readPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h)
        return {0, 0, 0, 0};
    uint32_t pixel = 0;
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    std::memcpy(&pixel, row + x * 4, sizeof pixel);
    Color4B c;
    SDL_GetRGBA(pixel, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool SurfaceRenderer::savePNG(const std::string& path) const {
    if (!surface_ || IMG_SavePNG(surface_, path.c_str()) != 0) {
        ENGINE_LOGE(kTag, "cannot write \"%s\": %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

bool SurfaceRenderer::saveJPG(const std::string& path, int quality) const {
    if (!surface_ || IMG_SaveJPG(surface_, path.c_str(), quality) != 0) {
        ENGINE_LOGE(kTag, "cannot write \"%s\": %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
