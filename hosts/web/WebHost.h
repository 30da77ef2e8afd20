#pragma once

#include <memory>

#include "PageEvents.h"
#include "WebShell.h"

namespace engine {
class Renderer;
}

// The web page's host: one frame per animation frame of the browser (emscripten's main loop),
// each taking the page's events first (pointer events to the director's touches in design
// coordinates, the back key, hidden and visible as the background and foreground hooks, a new
// canvas size, the prompts' answers), then the shell's queued answers, then the director's frame.
// While the page is hidden the browser gives no animation frames: events queued then are taken
// at once between the browser's tasks, never while a frame is running.
class WebHost {
public:
    // The renderer draws into the page's canvas; not owned.
    explicit WebHost(engine::Renderer* renderer);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Installs the shell and the store's listener, launches the game on a frame of
    // width x height pixels and starts the browser's frame loop. Returns at once.
    void start(int width, int height);
    void frame();
    // The events only (while hidden, when no frame runs).
    void takeEvents();

private:
    void handle(const PageEvent& event);
    void enterBackground();
    void enterForeground();

    engine::Renderer* renderer_;
    std::unique_ptr<WebShell> shell_;
    bool inBackground_ = false;
    bool left_ = false;
    double lastFrameMs_ = 0;
};
