#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

// Draws into an offscreen software surface: no window or video subsystem needed, so the sim,
// tests and render textures can take pictures headless.
class SurfaceRenderer : public SdlRenderer {
public:
    SurfaceRenderer(int width, int height);
    ~SurfaceRenderer() override;

    // False when the surface or the software renderer could not be made (then nothing draws).
    bool isValid() const { return surface_ != nullptr && getSdlRenderer() != nullptr; }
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

private:
    void make(int width, int height);

    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
