#include "DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>

#include "DesktopShell.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/WindowRenderer.h"
#include "engine/res/FileUtils.h"
#include "engine/scene/EditBox.h"
#include "engine/store/UserDefault.h"
#include "game/app/NativeEntryPoints.h"
#include "game/util/AppToolBox.h"

using engine::Director;
using engine::EditBox;
using engine::Vec2;

namespace {

constexpr const char* kTag = "desktop";

// SIGUSR1 asks for a picture of the next frame (into the --capture file), so a running game can
// be checked from outside without stopping it.
std::atomic<bool> pictureAsked{false};

void askForPicture(int) {
    pictureAsked.store(true);
}
constexpr int kMouseTouchId = 0;
constexpr int kDesignWidth = 640;
constexpr int kDesignHeight = 1136;

// The phone-shaped default window, shrunk to fit the screen when it is smaller.
void defaultWindowSize(int& width, int& height) {
    width = kDesignWidth;
    height = kDesignHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return;
    const float margin = 48;  // title bar and panels
    const float scale = std::min({1.0f, static_cast<float>(usable.w) / kDesignWidth,
                                  (static_cast<float>(usable.h) - margin) / kDesignHeight});
    if (scale <= 0)
        return;
    width = std::max(1, static_cast<int>(kDesignWidth * scale));
    height = std::max(1, static_cast<int>(kDesignHeight * scale));
}

}  // namespace

DesktopHost::DesktopHost(HostOptions options) : options_(std::move(options)) {}

DesktopHost::~DesktopHost() {
    // Scenes go before the renderer and the window they are drawn into.
    Director::getInstance().setRenderer(nullptr);
    Director::getInstance().reset();
    if (Shell::installed() == shell_.get())
        Shell::install(nullptr);
    engine::UserDefault::setCannotSaveListener({});
    shell_.reset();
    engine::AudioEngine::destroyInstance();
    renderer_.reset();
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool DesktopHost::start() {
    if (!options_.captureFile.empty())
        std::signal(SIGUSR1, askForPicture);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        ENGINE_LOGE(kTag, "cannot start SDL: %s", SDL_GetError());
        return false;
    }
    int width = 0, height = 0;
    defaultWindowSize(width, height);
    window_ = SDL_CreateWindow("Plumvale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        ENGINE_LOGE(kTag, "cannot open a window: %s", SDL_GetError());
        return false;
    }
    using Path = engine::WindowRenderer::Path;
    const Path path = options_.drawing == HostOptions::Drawing::Software      ? Path::Software
                      : options_.drawing == HostOptions::Drawing::Accelerated ? Path::Accelerated
                                                                              : Path::Automatic;
    renderer_ = std::make_unique<engine::WindowRenderer>(window_, path);
    if (!renderer_->isValid())
        return false;
    SDL_StopTextInput();  // on only while an edit box is focused

    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    if (ec)
        ENGINE_LOGW(kTag, "cannot make %s: %s", options_.dataDir.c_str(), ec.message().c_str());
    auto& files = engine::FileUtils::getInstance();
    files.setContentRoot(options_.contentDir);
    files.setWritablePath(options_.dataDir);
    ENGINE_LOGI(kTag, "content %s, data %s", options_.contentDir.c_str(), options_.dataDir.c_str());
    engine::AudioEngine::setShared(std::make_unique<engine::MixerAudioEngine>());

    std::unique_ptr<Dialogs> dialogs;
    if (options_.dialogs == HostOptions::DialogAnswer::Ask)
        dialogs = std::make_unique<SdlDialogs>(window_);
    else
        dialogs =
            std::make_unique<UnattendedDialogs>(options_.dialogs == HostOptions::DialogAnswer::Yes);
    shell_ = std::make_unique<DesktopShell>(std::move(dialogs), options_.dataDir);
    Shell::install(shell_.get());
    engine::UserDefault::setCannotSaveListener(
        [shell = shell_.get()](const std::string& reason) { shell->cannotSave(reason); });
    renderer_->setOverlay([this](SDL_Renderer*, const engine::Viewport&) { drawAdvertBand(); });

    Director& director = Director::getInstance();
    director.setRenderer(renderer_.get());
    const engine::Size frame = renderer_->getFrameSize();
    native::nativeInit(static_cast<int>(frame.width), static_cast<int>(frame.height));
    running_ = true;
    return true;
}

void DesktopHost::drawAdvertBand() {
    if (!shell_ || !shell_->bannerShown())
        return;
    // Where a phone shows its banner: a quiet strip across the top of the design area.
    const engine::Viewport& viewport = Director::getInstance().getViewport();
    const float band = AppToolBox::getADynamicHeight();
    const engine::Vec2 topLeft = viewport.designToFrame(engine::Vec2(0, viewport.design.height));
    const engine::Vec2 bottomRight =
        viewport.designToFrame(engine::Vec2(viewport.design.width, viewport.design.height - band));
    SDL_Renderer* sdl = renderer_->getSdlRenderer();
    SDL_Rect strip{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                   static_cast<int>(bottomRight.x - topLeft.x),
                   static_cast<int>(bottomRight.y - topLeft.y)};
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, 24, 24, 28, 150);
    SDL_RenderFillRect(sdl, &strip);
    SDL_SetRenderDrawColor(sdl, 255, 255, 255, 40);
    SDL_RenderDrawLine(sdl, strip.x, strip.y + strip.h - 1, strip.x + strip.w,
                       strip.y + strip.h - 1);
}

void DesktopHost::enterBackground() {
    if (inBackground_)
        return;
    inBackground_ = true;
    native::nativeOnPause();
}

void DesktopHost::enterForeground() {
    if (!inBackground_)
        return;
    inBackground_ = false;
    native::nativeOnResume();
}

void DesktopHost::backKey(bool repeated) {
    // As on a phone, the back key first puts the keyboard away.
    if (EditBox* box = EditBox::focused()) {
        box->closeKeyboard();
    } else if (!repeated) {
        Director::getInstance().handleBackKey();
    }
}

void DesktopHost::updateFrameSize() {
    // A minimised window may report no drawable area; keep the last real size then.
    const engine::Size frame = renderer_->getFrameSize();
    if (frame.width > 0 && frame.height > 0)
        Director::getInstance().setFrameSize(frame);
}

Vec2 DesktopHost::windowToDesign(float x, float y) const {
    // Window coordinates to drawable pixels (they differ on high-density screens).
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const engine::Size frame = renderer_->getFrameSize();
    const float sx = ww > 0 ? frame.width / static_cast<float>(ww) : 1;
    const float sy = wh > 0 ? frame.height / static_cast<float>(wh) : 1;
    return Director::getInstance().getViewport().frameToDesign(Vec2(x * sx, y * sy));
}

int DesktopHost::touchIdForFinger(int64_t finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end())
        return it->second;
    return fingers_[finger] = nextTouchId_++;
}

void DesktopHost::syncTextInput() {
    const bool editing = EditBox::focused() != nullptr;
    if (editing != (SDL_IsTextInputActive() == SDL_TRUE)) {
        editing ? SDL_StartTextInput() : SDL_StopTextInput();
    }
}

void DesktopHost::handleKey(const SDL_Event& event) {
    const SDL_Keycode key = event.key.keysym.sym;
    EditBox* box = EditBox::focused();
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK || (key == SDLK_BACKSPACE && !box)) {
        backKey(event.key.repeat != 0);
    } else if (box && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
        box->returnPressed();
    } else if (box && key == SDLK_BACKSPACE) {
        box->deleteBackward();
    }
}

void DesktopHost::handle(const SDL_Event& event) {
    Director& director = Director::getInstance();
    switch (event.type) {
        case SDL_QUIT:
            // Closing the window saves the farm, as going to the background does.
            enterBackground();
            running_ = false;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                updateFrameSize();
            } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                minimised_ = true;
                enterBackground();
            } else if ((event.window.event == SDL_WINDOWEVENT_RESTORED ||
                        event.window.event == SDL_WINDOWEVENT_SHOWN) &&
                       minimised_) {
                minimised_ = false;
                enterForeground();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID)
                break;
            if (event.button.button == SDL_BUTTON_X1) {
                backKey(false);
                break;
            }
            if (event.button.button != SDL_BUTTON_LEFT)
                break;
            mouseDown_ = true;
            director.handleTouchBegan(kMouseTouchId,
                                      windowToDesign(static_cast<float>(event.button.x),
                                                     static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_)
                break;
            director.handleTouchMoved(kMouseTouchId,
                                      windowToDesign(static_cast<float>(event.motion.x),
                                                     static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                break;
            mouseDown_ = false;
            director.handleTouchEnded(kMouseTouchId,
                                      windowToDesign(static_cast<float>(event.button.x),
                                                     static_cast<float>(event.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            const Vec2 at = windowToDesign(event.tfinger.x * static_cast<float>(ww),
                                           event.tfinger.y * static_cast<float>(wh));
            const int id = touchIdForFinger(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                director.handleTouchBegan(id, at);
            } else if (event.type == SDL_FINGERMOTION) {
                director.handleTouchMoved(id, at);
            } else {
                director.handleTouchEnded(id, at);
                fingers_.erase(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
            handleKey(event);
            break;
        case SDL_TEXTINPUT:
            if (EditBox* box = EditBox::focused())
                box->insertText(event.text.text);
            break;
        default:
            break;
    }
}

int DesktopHost::run() {
    Director& director = Director::getInstance();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const uint64_t startedAt = SDL_GetPerformanceCounter();
    uint64_t last = startedAt;
    while (running_) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handle(event);
        for (auto& call : shell_->takePending())
            call();
        if (shell_->quitRequested())
            running_ = false;
        if (!running_)
            break;

        const uint64_t now = SDL_GetPerformanceCounter();
        const double dt = static_cast<double>(now - last) / frequency;
        last = now;
        const bool quitting =
            options_.quitAfterSeconds > 0 &&
            static_cast<double>(now - startedAt) / frequency >= options_.quitAfterSeconds;
        if (!options_.captureFile.empty() && (quitting || pictureAsked.exchange(false)))
            renderer_->captureNextFrame(options_.captureFile);
        director.mainLoop(static_cast<float>(dt));
        syncTextInput();
        if (quitting)
            break;

        // Wait out the rest of the frame interval (vsync may already have).
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        const double rest = director.getAnimationInterval() - spent;
        if (rest > 0.001)
            SDL_Delay(static_cast<uint32_t>(rest * 1000));
    }
    // However the loop ended (window closed, --quit-after, the exit prompt), the farm is saved.
    enterBackground();
    return 0;
}
