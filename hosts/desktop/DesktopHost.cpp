#include "DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "DesktopShell.h"
#include "HostInputs.h"
#include "PromptBoards.h"
#include "SessionRecorder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/WindowRenderer.h"
#include "engine/res/FileUtils.h"
#include "engine/res/ImageDecoder.h"
#include "engine/res/Texture.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/LayerColor.h"
#include "engine/store/StoreLock.h"
#include "engine/store/UserDefault.h"
#include "game/app/NativeEntryPoints.h"
#include "game/play/FarmScene.h"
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
// The pack's pictures for the shell's own parts of the window.
constexpr const char* kIconPicture = "icon.png";
constexpr const char* kPromptBoardPicture = "bg_prompt.png";
constexpr const char* kPromptButtonPicture = "btn_prompt.png";
// Asleep while nothing is drawn; wakes this often only to keep --quit-after honest.
constexpr int kIdleWaitMs = 1000;

// Video drivers that open no window a player could see: taken only when asked for by name.
bool drawsNowhere(const char* driver) {
    const std::string name = driver ? driver : "";
    return name == "dummy" || name == "offscreen" || name == "evdev";
}

void cannotOpenWindow(const std::string& why) {
    std::fprintf(stderr, "plumvale: cannot open the game's window: %s\n", why.c_str());
}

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
    recorder_.reset();  // stops listening to the game's inputs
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
        cannotOpenWindow(SDL_GetError());
        return false;
    }
    // With no display SDL may fall back on a driver that shows nothing; a player would see a
    // game that seems to run and never appears.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    if (drawsNowhere(driver) && !(asked && driver && SDL_strcasecmp(asked, driver) == 0)) {
        cannotOpenWindow(std::string("no display to show it on (DISPLAY and WAYLAND_DISPLAY ") +
                         "are not set; SDL found only its \"" + (driver ? driver : "") +
                         "\" video driver)");
        return false;
    }
    int width = 0, height = 0;
    defaultWindowSize(width, height);
    window_ =
        SDL_CreateWindow("Plumvale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window_) {
        cannotOpenWindow(SDL_GetError());
        return false;
    }
    setWindowIcon();
    using Path = engine::WindowRenderer::Path;
    const Path path = options_.drawing == HostOptions::Drawing::Software      ? Path::Software
                      : options_.drawing == HostOptions::Drawing::Accelerated ? Path::Accelerated
                                                                              : Path::Automatic;
    renderer_ = std::make_unique<engine::WindowRenderer>(window_, path);
    if (!renderer_->isValid()) {
        cannotOpenWindow(std::string("no renderer for it: ") + SDL_GetError());
        return false;
    }
    // Shown only now: a renderer may re-create the window, and a window shown before would be
    // hidden and shown again, which would read as a trip to the background.
    SDL_ShowWindow(window_);
    SDL_StopTextInput();  // on only while an edit box is focused

    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    if (ec)
        ENGINE_LOGW(kTag, "cannot make %s: %s", options_.dataDir.c_str(), ec.message().c_str());
    auto& files = engine::FileUtils::getInstance();
    files.setContentRoot(options_.contentDir);
    files.setWritablePath(options_.dataDir);
    ENGINE_LOGI(kTag, "content %s, data %s", options_.contentDir.c_str(), options_.dataDir.c_str());
    std::string lockWhy;
    bool lockHeld = false;
    storeLock_ =
        engine::StoreLock::tryAcquire(engine::UserDefault::defaultFilePath(), &lockWhy, &lockHeld);
    // Another game on these saves: two would overwrite each other's records, and once the first
    // closed an import could replace the save under the second.
    if (lockHeld) {
        std::fprintf(stderr, "plumvale: another game is using the saves in %s; close it first\n",
                     options_.dataDir.c_str());
        return false;
    }
    if (!storeLock_)
        ENGINE_LOGW(kTag, "%s; an import could replace the save meanwhile", lockWhy.c_str());
    engine::AudioEngine::setShared(std::make_unique<engine::MixerAudioEngine>());

    std::unique_ptr<Dialogs> dialogs;
    if (options_.dialogs == HostOptions::DialogAnswer::Ask) {
        engine::ModalBoard::Look look;
        look.boardPicture = kPromptBoardPicture;
        look.buttonPicture = kPromptButtonPicture;
        auto boards = std::make_unique<PromptBoards>(look);
        boards_ = boards.get();
        dialogs = std::move(boards);
    } else
        dialogs =
            std::make_unique<UnattendedDialogs>(options_.dialogs == HostOptions::DialogAnswer::Yes);
    shell_ = std::make_unique<DesktopShell>(std::move(dialogs), options_.dataDir);
    Shell::install(shell_.get());
    engine::UserDefault::setCannotSaveListener(
        [shell = shell_.get()](const std::string& reason) { shell->cannotSave(reason); });

    HostInputs::seedRandomSource();
    if (!options_.recordFile.empty() && !startRecording())
        return false;

    Director& director = Director::getInstance();
    director.setRenderer(renderer_.get());
    const engine::Size frame = renderer_->getFrameSize();
    native::nativeInit(static_cast<int>(frame.width), static_cast<int>(frame.height));
    buildOverlay();
    if (recorder_)
        recorder_->launched(static_cast<int>(frame.width), static_cast<int>(frame.height),
                            shell_->getBootId());
    running_ = true;
    return true;
}

bool DesktopHost::startRecording() {
    std::string why;
    recorder_ = SessionRecorder::open(options_.recordFile, &why);
    if (!recorder_) {
        ENGINE_LOGE(kTag, "no session recorded: %s", why.c_str());
        return false;
    }
    recorder_->listen();
    recorder_->startsFrom(engine::UserDefault::getInstance()->allRecords());
    return true;
}

void DesktopHost::recordStep(const std::string& line) {
    if (recorder_)
        recorder_->step(line);
}

void DesktopHost::recordTouch(const char* phase, Vec2 at) {
    if (!recorder_)
        return;
    // A touch that began on an open prompt answers the prompt, not the game: the replay gets
    // the shell's answer instead, so the touch itself stays out of the script.
    const bool began = std::string_view(phase) == "began";
    if (began)
        promptTouch_ = boards_ && boards_->isOpen();
    if (!promptTouch_)
        recorder_->touch(phase, at);
    if (std::string_view(phase) == "ended")
        promptTouch_ = false;
}

void DesktopHost::setWindowIcon() {
    // The launch sets the search paths later; the icon is wanted before the first frame.
    const std::string path =
        (std::filesystem::path(options_.contentDir) / "images" / kIconPicture).string();
    std::string why;
    engine::Image picture;
    if (!engine::ImageDecoder::platform().decode(path, &picture, &why)) {
        ENGINE_LOGW(kTag, "the window has no icon: %s", why.c_str());
        return;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        picture.rgba.data(), picture.width, picture.height, 32, static_cast<int>(picture.stride()),
        SDL_PIXELFORMAT_RGBA32);
    if (!icon) {
        ENGINE_LOGW(kTag, "the window has no icon: %s", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void DesktopHost::buildOverlay() {
    // The launch has set the design size: the band spans its top, the prompts centre below it.
    const engine::Size design = Director::getInstance().getWinSize();
    const float band = AppToolBox::getADynamicHeight();
    overlay_ = engine::Node::create();
    // Where a phone shows its banner: an opaque strip over the scene, as a real banner is.
    advertBand_ = engine::LayerColor::create(engine::Color4B{24, 24, 28, 255}, design.width, band);
    advertBand_->setPosition(0, design.height - band);
    engine::LayerColor* edge =
        engine::LayerColor::create(engine::Color4B{90, 90, 100, 255}, design.width, 2);
    advertBand_->addChild(edge);
    overlay_->addChild(advertBand_, 0);
    Director::getInstance().setOverlay(overlay_);
    if (boards_)
        boards_->setArea(engine::Rect(0, 0, design.width, design.height - band));
    updateAdvertBand();
}

void DesktopHost::updateAdvertBand() {
    if (advertBand_)
        advertBand_->setVisible(shell_ && shell_->bannerShown());
}

void DesktopHost::enterBackground() {
    if (inBackground_)
        return;
    inBackground_ = true;
    native::nativeOnPause();
    recordStep("background");
}

void DesktopHost::enterForeground() {
    if (!inBackground_)
        return;
    inBackground_ = false;
    native::nativeOnResume();
    recordStep("foreground");
}

void DesktopHost::backKey(bool repeated) {
    // An open prompt takes every back key (the mouse's too): its last button, never the game.
    if (boards_ && boards_->isOpen()) {
        if (!repeated)
            boards_->answerCancel();
        return;
    }
    // As on a phone, the back key first puts the keyboard away.
    if (EditBox* box = EditBox::focused()) {
        box->closeKeyboard();
        recordStep("edit close");
    } else if (!repeated) {
        Director::getInstance().handleBackKey();
        recordStep("back");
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
    // An open prompt takes the keys: Return is its first button, the back keys its last.
    if (boards_ && boards_->isOpen()) {
        if (event.key.repeat != 0)
            return;
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
            boards_->answerDefault();
        else if (key == SDLK_ESCAPE || key == SDLK_AC_BACK || key == SDLK_BACKSPACE)
            boards_->answerCancel();
        return;
    }
    EditBox* box = EditBox::focused();
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK || (key == SDLK_BACKSPACE && !box)) {
        backKey(event.key.repeat != 0);
    } else if (box && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
        box->returnPressed();
        recordStep("edit return");
    } else if (box && key == SDLK_BACKSPACE) {
        box->deleteBackward();
        recordStep("edit delete");
    }
}

void DesktopHost::handle(const SDL_Event& event) {
    Director& director = Director::getInstance();
    Vec2 at;
    switch (event.type) {
        case SDL_QUIT:
            // Closing the window saves the farm, as going to the background does.
            enterBackground();
            running_ = false;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                updateFrameSize();
                if (recorder_)
                    recorder_->frameResized(event.window.data1, event.window.data2);
            } else if ((event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                        event.window.event == SDL_WINDOWEVENT_HIDDEN) &&
                       !minimised_) {
                // Out of sight: the background, and no frames until the window is back.
                minimised_ = true;
                ENGINE_LOGI(kTag, "window out of sight: no frames until it is back");
                enterBackground();
            } else if ((event.window.event == SDL_WINDOWEVENT_RESTORED ||
                        event.window.event == SDL_WINDOWEVENT_SHOWN) &&
                       minimised_) {
                minimised_ = false;
                ENGINE_LOGI(kTag, "window back in sight");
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
            at = windowToDesign(static_cast<float>(event.button.x),
                                static_cast<float>(event.button.y));
            director.handleTouchBegan(kMouseTouchId, at);
            recordTouch("began", at);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_)
                break;
            at = windowToDesign(static_cast<float>(event.motion.x),
                                static_cast<float>(event.motion.y));
            director.handleTouchMoved(kMouseTouchId, at);
            recordTouch("moved", at);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                break;
            mouseDown_ = false;
            at = windowToDesign(static_cast<float>(event.button.x),
                                static_cast<float>(event.button.y));
            director.handleTouchEnded(kMouseTouchId, at);
            recordTouch("ended", at);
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
                recordTouch("began", at);
            } else if (event.type == SDL_FINGERMOTION) {
                director.handleTouchMoved(id, at);
                recordTouch("moved", at);
            } else {
                director.handleTouchEnded(id, at);
                recordTouch("ended", at);
                fingers_.erase(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
            handleKey(event);
            break;
        case SDL_TEXTINPUT:
            if (boards_ && boards_->isOpen())
                break;
            if (EditBox* box = EditBox::focused()) {
                box->insertText(event.text.text);
                recordStep("type " + SessionRecorder::escapeText(event.text.text));
            }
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
    const auto quitTime = [&](uint64_t now) {
        return options_.quitAfterSeconds > 0 &&
               static_cast<double>(now - startedAt) / frequency >= options_.quitAfterSeconds;
    };
    while (running_) {
        HostInputs::newPass();
        SDL_Event event;
        if (!drawing()) {
            // Out of sight: sleep until something happens; the game is in the background and
            // its clock counts through the uptime, as on a phone.
            if (SDL_WaitEventTimeout(&event, kIdleWaitMs))
                handle(event);
            if (quitTime(SDL_GetPerformanceCounter()))
                break;
            if (drawing())
                last = SDL_GetPerformanceCounter();  // no frame spans the time out of sight
        }
        while (SDL_PollEvent(&event))
            handle(event);
        for (auto& call : shell_->takePending()) {
            call();
            if (recorder_)
                recorder_->stepDone();
        }
        if (shell_->quitRequested())
            running_ = false;
        if (!running_)
            break;
        if (!drawing())
            continue;

        const uint64_t now = SDL_GetPerformanceCounter();
        const double dt = static_cast<double>(now - last) / frequency;
        last = now;
        const bool quitting = quitTime(now);
        if (!options_.captureFile.empty() && (quitting || pictureAsked.exchange(false)))
            renderer_->captureNextFrame(options_.captureFile);
        updateAdvertBand();
        if (recorder_) {
            // A recorded session steps the game as the simulator will replay it.
            recorder_->frameBegins();
            director.mainLoop(SessionRecorder::kFrame);
            recorder_->frameEnds();
        } else {
            director.mainLoop(static_cast<float>(dt));
        }
        ++framesDrawn_;
        // A prompt goes up only over a frame already on screen.
        if (boards_)
            boards_->showNext(overlay_);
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
    if (recorder_) {
        FarmScene* scene = FarmScene::running();
        const FarmSceneState state = scene ? scene->describe() : FarmSceneState{};
        recorder_->finish(scene ? &state : nullptr,
                          engine::UserDefault::getInstance()->allRecords());
    }
    return 0;
}
