#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "HostOptions.h"
#include "engine/base/Geometry.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
class Application;
class WindowRenderer;
}  // namespace engine

// The desktop shell: one SDL window drawn by a WindowRenderer, the director's loop at its frame
// interval, mouse and fingers as design-coordinate touches, Escape / Android back as the back key,
// typed text to the focused edit box, and minimise / restore as background / foreground.
class DesktopHost {
public:
    explicit DesktopHost(HostOptions options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Opens the window and launches the application; false (logged) when it cannot.
    bool start(engine::Application& app);
    // Runs frames until the window is closed; the exit status.
    int run();

private:
    void handle(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    void updateFrameSize();
    void syncTextInput();
    engine::Vec2 windowToDesign(float x, float y) const;
    int touchIdForFinger(int64_t finger);

    HostOptions options_;
    engine::Application* app_ = nullptr;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::WindowRenderer> renderer_;
    bool running_ = false;
    bool minimised_ = false;
    bool mouseDown_ = false;
    std::map<int64_t, int> fingers_;
    int nextTouchId_ = 1;
};
