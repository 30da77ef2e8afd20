/*
 * Keeps a block of 32-bit pixels and has the compositor draw frames into it, then converts them
 * for readers and encoders. An empty pixel vector is the one sign that the target is unusable, and
 * drawing and reading both test it. The compositor works on the vector's own storage, so it is
 * detached before that storage is replaced or destroyed.
 */
#include "engine/render/SurfaceRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <new>

#include "engine/base/Log.h"
#include "engine/res/ImageEncoder.h"

namespace engine {

namespace {
constexpr const char* kTag = "SurfaceRenderer";
}

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(int width, int height) {
    auto target = std::make_unique<SurfaceRenderer>(width, height);
    if (!target->isValid())
        return nullptr;
    return target;
}

SurfaceRenderer::SurfaceRenderer(int width, int height) {
    make(width, height);
}

SurfaceRenderer::~SurfaceRenderer() {
    compositor_.detach();  // it draws into the pixels: it lets go first
}

void SurfaceRenderer::make(int width, int height) {
    compositor_.detach();
    pixels_.clear();
    // Gives the old block back before the new one is requested, so that a resize need not hold
    // both pictures at once.
    pixels_.shrink_to_fit();
    // A zero or negative size becomes 1, so the vector is empty only when allocation failed.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    try {
        // Black with no alpha until the first frame, as a fresh surface was.
        pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
    } catch (const std::bad_alloc&) {
        ENGINE_LOGE(kTag, "cannot make a %dx%d picture", width_, height_);
    }
}

void SurfaceRenderer::resize(int width, int height) {
    if (width == width_ && height == height_ && isValid())
        return;
    make(width, height);
}

FrameBuffer SurfaceRenderer::frameBuffer() const {
    FrameBuffer fb;
    if (!isValid())
        return fb;
    // The pointer is writable although the method is const, and it holds only until the next make,
    // which frees this storage.
    fb.pixels = const_cast<uint32_t*>(pixels_.data());
    fb.width = width_;
    fb.height = height_;
    fb.pitch = width_ * 4;
    fb.format = FrameBuffer::Format::ARGB8888;
    return fb;
}

void SurfaceRenderer::render(const DrawList& list, const Viewport& viewport) {
    if (!isValid())
        return;
    compositor_.draw(list, viewport, frameBuffer());
}

Image SurfaceRenderer::image() const {
    if (!isValid())
        return Image();
    // RGBA32 names a byte order, not a word layout, so the bytes come out as R, G, B, A on either
    // endianness.
    Image out(width_, height_);
    // SDL's own swizzle, as the render texture's copy was made before.
    if (SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), width_ * 4,
                          SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                          static_cast<int>(out.stride())) != 0) {
        ENGINE_LOGE(kTag, "cannot read the picture back: %s", SDL_GetError());
        return Image();
    }
    return out;
}

Color4B SurfaceRenderer::readPixel(int x, int y) const {
    if (!isValid() || x < 0 || y < 0 || x >= width_ || y >= height_)
        return {0, 0, 0, 0};
    // The word 0x80FF2010 gives red 0xFF, green 0x20, blue 0x10 and alpha 0x80, as each cast keeps
    // the low byte of its shift.
    const uint32_t px = pixels_[static_cast<size_t>(y) * width_ + x];
    return Color4B{static_cast<uint8_t>(px >> 16), static_cast<uint8_t>(px >> 8),
                   static_cast<uint8_t>(px), static_cast<uint8_t>(px >> 24)};
}

bool SurfaceRenderer::savePNG(const std::string& path) const {
    std::string why;
    if (!encodePNG(image(), path, &why)) {
        ENGINE_LOGE(kTag, "cannot write \"%s\": %s", path.c_str(), why.c_str());
        return false;
    }
    return true;
}

bool SurfaceRenderer::saveJPG(const std::string& path, int quality) const {
    std::string why;
    if (!encodeJPG(image(), path, quality, &why)) {
        ENGINE_LOGE(kTag, "cannot write \"%s\": %s", path.c_str(), why.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
