#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "HostOptions.h"
#include "engine/base/Geometry.h"

struct SDL_Window;
union SDL_Event;

class DesktopShell;
class SessionRecorder;

namespace engine {
class StoreLock;
class WindowRenderer;
}  // namespace engine

// The desktop window: one SDL window drawn by a WindowRenderer, the director's loop at its frame
// interval, mouse and fingers as design-coordinate touches, Escape, Backspace and the mouse's
// back button as the back key, typed text to the focused edit box, minimise / restore as the
// background / foreground hooks, and a closed window saved on the way out. The game is started
// and reached only through its native entry points, as a phone shell would.
class DesktopHost {
public:
    explicit DesktopHost(HostOptions options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Opens the window, installs the desktop shell and launches the game; false (logged) when
    // it cannot.
    bool start();
    // Runs frames until the window is closed or the player leaves; the exit status.
    int run();

    DesktopShell* shell() { return shell_.get(); }

private:
    void handle(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    void backKey(bool repeated);
    void enterBackground();
    void enterForeground();
    void drawAdvertBand();
    void updateFrameSize();
    void syncTextInput();
    engine::Vec2 windowToDesign(float x, float y) const;
    int touchIdForFinger(int64_t finger);
    void recordStep(const std::string& line);
    void recordTouch(const char* phase, engine::Vec2 at);
    // Listens to the inputs a replay needs; false when the file cannot be written.
    bool startRecording();

    HostOptions options_;
    std::unique_ptr<DesktopShell> shell_;
    // Held while the game runs, so `plumvale --import` never replaces the save underneath it.
    std::unique_ptr<engine::StoreLock> storeLock_;
    std::unique_ptr<SessionRecorder> recorder_;  // with --record
    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::WindowRenderer> renderer_;
    bool running_ = false;
    bool minimised_ = false;
    bool inBackground_ = false;
    bool mouseDown_ = false;
    std::map<int64_t, int> fingers_;
    int nextTouchId_ = 1;
};
