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
class PromptBoards;
class SessionRecorder;

namespace engine {
class LayerColor;
class Node;
class StoreLock;
class WindowRenderer;
}  // namespace engine

// The desktop window: one SDL window drawn by a WindowRenderer, the director's loop at its frame
// interval, mouse and fingers as design-coordinate touches, Escape, Backspace and the mouse's
// back button as the back key, typed text to the focused edit box, minimise / restore as the
// background / foreground hooks, and a closed window saved on the way out. The game is started
// and reached only through its native entry points, as a phone shell would. Over the game it
// draws, inside the same frame, the advert band and the shell's prompts (PromptBoards). While
// the window is minimised or hidden nothing is drawn: the loop sleeps until the next event.
class DesktopHost {
public:
    explicit DesktopHost(HostOptions options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Opens the window, installs the desktop shell and launches the game; false when it cannot,
    // with one line on stderr saying why (no display, no window).
    bool start();
    // Runs frames until the window is closed or the player leaves; the exit status.
    int run();

    DesktopShell* shell() { return shell_.get(); }
    // Frames drawn so far (none while minimised or hidden).
    uint64_t framesDrawn() const { return framesDrawn_; }

private:
    void handle(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    void backKey(bool repeated);
    void enterBackground();
    void enterForeground();
    void buildOverlay();
    void updateAdvertBand();
    void setWindowIcon();
    bool drawing() const { return !minimised_; }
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
    PromptBoards* boards_ = nullptr;            // owned by the shell; null when unattended
    engine::Node* overlay_ = nullptr;           // the director's overlay
    engine::LayerColor* advertBand_ = nullptr;  // child of overlay_
    uint64_t framesDrawn_ = 0;
    bool promptTouch_ = false;  // the touch being recorded began on an open prompt
    bool running_ = false;
    bool minimised_ = false;
    bool inBackground_ = false;
    bool mouseDown_ = false;
    std::map<int64_t, int> fingers_;
    int nextTouchId_ = 1;
};
