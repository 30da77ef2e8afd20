#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/SdlRenderer.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// Draws into a window (not owned) and presents each frame. Prefers an accelerated renderer with
// vsync and falls back to the software one.
class WindowRenderer : public SdlRenderer {
public:
    explicit WindowRenderer(SDL_Window* window);

    bool isValid() const { return getSdlRenderer() != nullptr; }
    // The drawable size in pixels (may exceed the window size on high-density screens).
    Size getFrameSize() const;

    void render(const DrawList& list, const Viewport& viewport) override;

    // Drawn over every frame after the scene, before capture and present: what the window's
    // own shell shows beside the game (the desktop's advert band).
    using Overlay = std::function<void(SDL_Renderer*, const Viewport&)>;
    void setOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

    // The next rendered frame is also written to this PNG file (read back before presenting).
    void captureNextFrame(const std::string& path) { capturePath_ = path; }

private:
    void capture();

    std::string capturePath_;
    Overlay overlay_;
};

}  // namespace engine
