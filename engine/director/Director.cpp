/*
 * Holds the running scene and drives each frame. Unless paused, mainLoop delivers network answers
 * and runs timers and actions; it then applies a pending scene change, draws, and drains the
 * autorelease pool. replaceScene only records the next scene, and changeScene swaps it in directly
 * or through a fade, during which touches and the back key are ignored. The overlay is drawn last
 * and is not affected by scene changes. reset takes everything down and restores the defaults.
 */
#include "engine/director/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/NotificationCenter.h"
#include "engine/director/TransitionFade.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr Size kDefaultFrame(640, 1136);

}  // namespace

Director& Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach their scheduler.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : frame_(kDefaultFrame), viewport_(Viewport::showAll(kDefaultFrame, kDefaultFrame)) {}

Director::~Director() = default;

void Director::setFrameSize(Size frame) {
    frame_ = frame;
    // The viewport carries the design size, so the one set last survives a change of frame size.
    viewport_ = Viewport::showAll(frame_, viewport_.design);
}

void Director::setDesignResolutionSize(float width, float height) {
    viewport_ = Viewport::showAll(frame_, Size(width, height));
}

// --- scenes ---

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        ENGINE_LOGE("director", "runWithScene of a null scene");
        return;
    }
    if (runningScene_ || nextScene_) {
        ENGINE_LOGW("director", "runWithScene while a scene runs; replacing it instead");
        replaceScene(scene);
        return;
    }
    // With no scene to replace, the first one enters right away instead of waiting for
    // changeScene.
    runningScene_ = scene;
    enterScene(scene);
}

void Director::replaceScene(Scene* scene) {
    replaceScene(scene, 0);
}

void Director::replaceScene(Scene* scene, float fadeDuration, Color3B fadeColor) {
    if (!scene) {
        ENGINE_LOGE("director", "replaceScene with a null scene");
        return;
    }
    // Waiting for changeScene lets a scene replace itself from its own timer or action without
    // being torn down during that call. A second request before then overwrites the first, fade
    // settings included.
    nextScene_ = scene;
    nextFadeDuration_ = fadeDuration;
    nextFadeColor_ = fadeColor;
}

void Director::enterScene(Scene* scene) {
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::exitScene(Scene* scene) {
    // A scene that is no longer running is spared a second onExit but still gets its cleanup.
    if (scene->isRunning())
        scene->onExit();
    scene->cleanup();
}

void Director::changeScene() {
    if (transition_ && transition_->isFinished()) {
        // Moving to a local empties transition_ before the exit hooks run and keeps the transition
        // alive until its outgoing scene has been fetched and exited.
        RefPtr<TransitionFade> transition = std::move(transition_);
        exitScene(transition.get());
        if (Scene* out = transition->getOutScene())
            exitScene(out);
        runningScene_->onEnterTransitionDidFinish();
    }
    // A scene requested during a fade stays in nextScene_ until the fade is over.
    if (transition_ || !nextScene_)
        return;

    RefPtr<Scene> next = std::move(nextScene_);
    // The locals keep both scenes alive through their hooks. As nextScene_ is already empty, a
    // replaceScene called from a hook is kept for a later frame.
    RefPtr<Scene> old = std::move(runningScene_);
    runningScene_ = next;
    if (old && nextFadeDuration_ > 0) {
        transition_ =
            TransitionFade::create(nextFadeDuration_, next.get(), old.get(), nextFadeColor_);
        // The ends of these touches would be ignored during the fade, so they are cancelled now.
        touchDispatcher_.cancelAllTouches();
        transition_->onEnter();
        return;
    }
    if (old)
        exitScene(old.get());
    enterScene(next.get());
}

// --- time ---

void Director::mainLoop(float dt) {
    if (!paused_) {
        // Answers wait out a pause with the timers: a paused game runs none of its code.
        HttpClient::dispatchCompletions();
        actionManager_.beginFrame();
        scheduler_.update(dt);
        actionManager_.update(dt);
    }
    // Scene changes and drawing go on during a pause.
    changeScene();
    buildDrawList();
    if (renderer_)
        renderer_->render(drawList_, viewport_);
    // Draining last keeps objects autoreleased during the frame valid through its callbacks and
    // drawing.
    AutoreleasePool::getInstance().drain();
    ++frames_;
}

void Director::buildDrawList() {
    drawList_.clear();
    if (transition_) {
        transition_->visit(drawList_, AffineTransform::identity());
    } else if (runningScene_) {
        runningScene_->visit(drawList_, AffineTransform::identity());
    }
    if (overlay_)
        overlay_->visit(drawList_, AffineTransform::identity());
}

void Director::setOverlay(Node* overlay) {
    // Setting the same overlay again must not make it exit and enter.
    if (overlay == overlay_.get())
        return;
    if (RefPtr<Node> old = std::move(overlay_)) {
        old->onExit();
        old->cleanup();
    }
    overlay_ = RefPtr<Node>(overlay);
    if (overlay_)
        overlay_->onEnter();
}

// --- input ---

void Director::handleTouchBegan(int id, Vec2 location) {
    if (!transition_)
        touchDispatcher_.touchBegan(id, location);
}

void Director::handleTouchMoved(int id, Vec2 location) {
    if (!transition_)
        touchDispatcher_.touchMoved(id, location);
}

void Director::handleTouchEnded(int id, Vec2 location) {
    if (!transition_)
        touchDispatcher_.touchEnded(id, location);
}

void Director::handleTouchCancelled(int id, Vec2 location) {
    if (!transition_)
        touchDispatcher_.touchCancelled(id, location);
}

void Director::handleBackKey() {
    if (!transition_)
        keyDispatcher_.dispatchBackKey();
}

// --- tear-down ---

void Director::reset() {
    // Queued answers hold their targets; drop them before the scenes go.
    HttpClient::destroyInstance();
    // In the middle of a fade three objects need an exit: the transition, the outgoing scene and,
    // below, the running scene.
    if (transition_) {
        RefPtr<TransitionFade> transition = std::move(transition_);
        exitScene(transition.get());
        if (Scene* out = transition->getOutScene())
            exitScene(out);
    }
    if (RefPtr<Scene> running = std::move(runningScene_))
        exitScene(running.get());
    // A pending scene is entered only by changeScene, so it is released without exit calls.
    nextScene_.reset();
    setOverlay(nullptr);

    scheduler_.unscheduleAll();
    actionManager_.removeAllActions();
    touchDispatcher_.removeAllHandlers();
    touchDispatcher_.cancelAllTouches();
    keyDispatcher_.removeAllReceivers();
    NotificationCenter::getInstance().removeAll();

    // Releasing objects can autorelease others (removed children); drain until nothing is left.
    AutoreleasePool& pool = AutoreleasePool::getInstance();
    // The limit of 64 rounds ends the loop even if destructors keep autoreleasing new objects.
    for (int round = 0; round < 64 && pool.size() > 0; ++round)
        pool.drain();
    // What the drained objects' destructors cancelled is swept out here.
    scheduler_.unscheduleAll();
    actionManager_.removeAllActions();

    drawList_.clear();
    frame_ = kDefaultFrame;
    viewport_ = Viewport::showAll(kDefaultFrame, kDefaultFrame);
    animationInterval_ = 1.0 / 60;
    renderer_ = nullptr;
    paused_ = false;
    frames_ = 0;
    nextFadeDuration_ = 0;
}

}  // namespace engine
