#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Compositor.h"
#include "engine/render/OffscreenRenderer.h"

namespace engine {

// Draws into offscreen pixels of its own through the compositor: no window or video subsystem
// needed, so the sim, tests and render textures can take pictures headless. The native
// OffscreenRenderer.
class SurfaceRenderer : public OffscreenRenderer {
public:
    SurfaceRenderer(int width, int height);
    ~SurfaceRenderer() override;
    SurfaceRenderer(const SurfaceRenderer&) = delete;
    SurfaceRenderer& operator=(const SurfaceRenderer&) = delete;

    // False when the pixels could not be made (then nothing draws).
    bool isValid() const { return !pixels_.empty(); }
    // New pixels of another size; the picture is lost.
    void resize(int width, int height);
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    Size getFrameSize() const {
        return Size(static_cast<float>(width_), static_cast<float>(height_));
    }

    void render(const DrawList& list, const Viewport& viewport) override;

    // The last frame as RGBA (every alpha 255 once a frame is drawn).
    Image image() const;
    Image readImage() const override { return image(); }
    // The pixels the compositor draws into, for a host that draws beside them.
    FrameBuffer frameBuffer() const;
    // The pixel at (x, y), y downwards from the top row; transparent black outside the picture.
    Color4B readPixel(int x, int y) const;
    bool savePNG(const std::string& path) const;
    bool saveJPG(const std::string& path, int quality = 90) const;

    // How many textures have pictures made for this target now (for tests of the reload path).
    size_t uploadedTextureCount() const { return compositor_.uploadedTextureCount(); }
    // Drops every picture made; they are made again as they are drawn.
    void dropUploadedTextures() { compositor_.dropUploadedTextures(); }

private:
    void make(int width, int height);

    Compositor compositor_;
    std::vector<uint32_t> pixels_;  // 0xAARRGGBB words, rows top to bottom
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
