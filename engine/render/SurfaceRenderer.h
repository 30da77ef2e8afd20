#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Compositor.h"
#include "engine/render/Renderer.h"

struct SDL_Surface;

namespace engine {

// Draws into an offscreen software surface through the compositor: no window or video
// subsystem needed, so the sim, tests and render textures can take pictures headless.
class SurfaceRenderer : public Renderer {
public:
    SurfaceRenderer(int width, int height);
    ~SurfaceRenderer() override;
    SurfaceRenderer(const SurfaceRenderer&) = delete;
    SurfaceRenderer& operator=(const SurfaceRenderer&) = delete;

    // False when the surface could not be made (then nothing draws).
    bool isValid() const { return surface_ != nullptr; }
    // A new surface of another size; the picture is lost.
    void resize(int width, int height);
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    Size getFrameSize() const {
        return Size(static_cast<float>(width_), static_cast<float>(height_));
    }

    void render(const DrawList& list, const Viewport& viewport) override;

    SDL_Surface* getSurface() const { return surface_; }
    // The pixel at (x, y), y downwards from the top row; transparent black outside the surface.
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
    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
