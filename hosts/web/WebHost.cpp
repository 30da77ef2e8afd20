/*
 * Drives the game from the browser. Starting wires up the shell, the store's listener and the
 * renderer, launches the game and gives the browser a callback; each callback drains the page's
 * events, runs the queued shell answers and then steps the director. While the page is hidden, a
 * timer reaches the same draining step through an exported function and the file's host pointer.
 * Both stretches of game code raise the page's frameRunning flag, which keeps that timer out while
 * one is still unfinished.
 */
#include "WebHost.h"

#include <emscripten.h>

#include "engine/director/Director.h"
#include "engine/scene/EditBox.h"
#include "engine/store/UserDefault.h"
#include "game/app/NativeEntryPoints.h"

using engine::Director;

// The bodies are JavaScript, which clang-format would split (=== into == =).
// clang-format off
// Marks the frame as running so the page's hidden-time pump never enters it, and lets the page
// pump events while no animation frame comes.
EM_JS(void, page_frame_running, (int running), { PlumvalePage.frameRunning = !!running; });
EM_JS(void, page_install_hidden_pump, (), {
    PlumvalePage.setHiddenPump(function() {
        // One queued pump is enough, since it takes all the events waiting; the flag stays set
        // through the retries below.
        if (PlumvalePage.pumpQueued)
            return;
        PlumvalePage.pumpQueued = true;
        var pump = function() {
            if (PlumvalePage.frameRunning) {
                setTimeout(pump, 10);
                return;
            }
            // Lowered before the events are taken, so one that arrives meanwhile can queue a new
            // pump. If the page has been shown again by now, the next animation frame takes the
            // events instead.
            PlumvalePage.pumpQueued = false;
            if (document.visibilityState === 'hidden')
                Module._plumvale_web_take_events();
        };
        setTimeout(pump, 0);
    });
});
EM_JS(void, page_left, (),
      { PlumvalePage.shell.tell("Plumvale", "Your farm is saved. You can close this page."); });

namespace {

WebHost* runningHost = nullptr;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void plumvale_web_take_events() {
    if (runningHost)
        runningHost->takeEvents();
}

WebHost::WebHost(engine::Renderer* renderer) : renderer_(renderer) {}

WebHost::~WebHost() {
    if (runningHost == this)
        runningHost = nullptr;
    // Members are destroyed after this body, so the shell is uninstalled while shell_ still
    // exists.
    Shell::install(nullptr);
}

void WebHost::start(int width, int height) {
    runningHost = this;
    shell_ = std::make_unique<WebShell>(WebShell::Answers{
        [] { native::nativeReviewYes(); },
        [] { native::nativePostedTweet(); },
        [] { native::nativeCancelPostedTweet(); },
        [this] {
            native::nativeBeadExitBackup();
            // Set from the queued answers inside takeEvents(), so frame() sees it before its next
            // director step and cancels the loop.
            left_ = true;
            page_left();
        },
    });
    Shell::install(shell_.get());
    engine::UserDefault::setCannotSaveListener(
        [shell = shell_.get()](const std::string& reason) { shell->cannotSave(reason); });
    Director::getInstance().setRenderer(renderer_);
    page_install_hidden_pump();
    native::nativeInit(width, height);
    // Read after nativeInit, so the launch time does not count in the first frame's step.
    lastFrameMs_ = emscripten_get_now();
    emscripten_set_main_loop_arg([](void* host) { static_cast<WebHost*>(host)->frame(); }, this, 0,
                                 false);
}

void WebHost::takeEvents() {
    page_frame_running(1);
    for (const PageEvent& event : takePageEvents())
        handle(event);
    // Answers come after events, so a ShellAnswer handled just above runs in this same pass. The
    // queue is swapped out first, so a call that queues another leaves this loop's list alone.
    for (auto& call : shell_->takePending())
        call();
    page_frame_running(0);
}

void WebHost::frame() {
    takeEvents();
    if (left_) {
        emscripten_cancel_main_loop();
        return;
    }
    Director& director = Director::getInstance();
    if (lastFrame_ && director.getTotalFrames() >= lastFrame_)
        return;
    page_frame_running(1);
    const double now = emscripten_get_now();
    const double dt = fixedStep_ > 0 ? fixedStep_ : (now - lastFrameMs_) / 1000.0;
    lastFrameMs_ = now;
    director.mainLoop(static_cast<float>(dt));
    const double done = emscripten_get_now();
    // A ring once it holds 600 entries: nextFrameTime_ is then the oldest. Frame 601 overwrites
    // index 0 and moves it to 1, so frameTimes() returns 1 to 599, then 0.
    if (frameTimes_.size() < kKeptFrameTimes)
        frameTimes_.push_back(done - now);
    else
        frameTimes_[nextFrameTime_] = done - now;
    nextFrameTime_ = (nextFrameTime_ + 1) % kKeptFrameTimes;
    if (firstFrameDoneMs_ == 0)
        firstFrameDoneMs_ = done;
    page_frame_running(0);
}

void WebHost::setFixedStep(double seconds, uint64_t lastFrame) {
    fixedStep_ = seconds;
    lastFrame_ = lastFrame;
}

std::vector<double> WebHost::frameTimes() const {
    if (frameTimes_.size() < kKeptFrameTimes)
        return frameTimes_;
    std::vector<double> ordered(frameTimes_.begin() + static_cast<long>(nextFrameTime_),
                                frameTimes_.end());
    ordered.insert(ordered.end(), frameTimes_.begin(),
                   frameTimes_.begin() + static_cast<long>(nextFrameTime_));
    return ordered;
}

WebHost* WebHost::running() {
    return runningHost;
}

void WebHost::handle(const PageEvent& event) {
    Director& director = Director::getInstance();
    // Only the pointer cases use this point; other kinds give the numbers other meanings, such as
    // Resize with its size in a and b.
    const engine::Vec2 at = director.getViewport().frameToDesign(
        engine::Vec2(static_cast<float>(event.b), static_cast<float>(event.c)));
    const int id = static_cast<int>(event.a);
    switch (event.kind) {
        case PageEvent::PointerDown:
            director.handleTouchBegan(id, at);
            break;
        case PageEvent::PointerMove:
            director.handleTouchMoved(id, at);
            break;
        case PageEvent::PointerUp:
            director.handleTouchEnded(id, at);
            break;
        case PageEvent::PointerCancel:
            director.handleTouchCancelled(id, at);
            break;
        case PageEvent::Back:
            // As on a phone, the back key first puts the keyboard away.
            if (engine::EditBox* box = engine::EditBox::focused())
                box->closeKeyboard();
            else
                director.handleBackKey();
            break;
        case PageEvent::Hidden:
            enterBackground();
            break;
        case PageEvent::Visible:
            enterForeground();
            break;
        case PageEvent::Resize:
            director.setFrameSize(
                engine::Size(static_cast<float>(event.a), static_cast<float>(event.b)));
            break;
        case PageEvent::ShellAnswer:
            shell_->answer(id);
            break;
        default:
            break;
    }
}

void WebHost::enterBackground() {
    // Repeated Hidden events pause the game once; a Visible with no Hidden before it is ignored
    // likewise.
    if (inBackground_)
        return;
    inBackground_ = true;
    native::nativeOnPause();
}

void WebHost::enterForeground() {
    if (!inBackground_)
        return;
    inBackground_ = false;
    // The frames stopped while hidden: the first one back must not count that time as a frame.
    lastFrameMs_ = emscripten_get_now();
    native::nativeOnResume();
}
