#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Compositor.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class SdlRenderer;

// Draws into a window (not owned) and presents each frame, by whichever path draws faster on
// this machine: SDL's accelerated renderer on a real GPU, the compositor into the window's own
// surface (shared memory on X11) where there is none or OpenGL is itself drawn in software.
class WindowRenderer : public Renderer {
public:
    enum class Path { Automatic, Software, Accelerated };

    explicit WindowRenderer(SDL_Window* window, Path path = Path::Automatic);
    ~WindowRenderer() override;
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    bool isValid() const;
    bool isSoftware() const { return accelerated_ == nullptr; }
    // Which path draws and why, for the log.
    const std::string& describe() const { return description_; }
    // The drawable size in pixels (may exceed the window size on high-density screens).
    Size getFrameSize() const;
    // The SDL renderer that draws into the window now (the software path's draws into the
    // window surface); what an overlay draws with.
    SDL_Renderer* getSdlRenderer();

    void render(const DrawList& list, const Viewport& viewport) override;

    // Drawn over every frame after the scene, before capture and present: what the window's
    // own shell shows beside the game (the desktop's advert band).
    using Overlay = std::function<void(SDL_Renderer*, const Viewport&)>;
    void setOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

    // The next rendered frame is also written to this PNG file (read back before presenting).
    void captureNextFrame(const std::string& path) { capturePath_ = path; }

private:
    bool startSoftware();
    void capture();

    SDL_Window* window_;
    std::unique_ptr<SdlRenderer> accelerated_;
    Compositor compositor_;
    bool softwareReady_ = false;
    std::string description_;
    std::string capturePath_;
    Overlay overlay_;
};

}  // namespace engine
