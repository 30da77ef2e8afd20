#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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

    // For the test and bench pages: every frame steps the game by `seconds` (0: the time between
    // the browser's frames), and none runs past the director's frame `lastFrame` (0: no end),
    // so a picture of the canvas can be taken of one known frame.
    void setFixedStep(double seconds, uint64_t lastFrame);
    // How long the last frames took in the page's code, milliseconds, oldest first (at most
    // kKeptFrameTimes), and when the first frame was done (performance.now()).
    static constexpr size_t kKeptFrameTimes = 600;
    std::vector<double> frameTimes() const;
    double firstFrameDoneAt() const { return firstFrameDoneMs_; }
    static WebHost* running();
    engine::Renderer* renderer() const { return renderer_; }

private:
    void handle(const PageEvent& event);
    void enterBackground();
    void enterForeground();

    engine::Renderer* renderer_;
    std::unique_ptr<WebShell> shell_;
    bool inBackground_ = false;
    bool left_ = false;
    double lastFrameMs_ = 0;
    double fixedStep_ = 0;
    uint64_t lastFrame_ = 0;
    std::vector<double> frameTimes_;
    size_t nextFrameTime_ = 0;
    double firstFrameDoneMs_ = 0;
};
