#pragma once

#include <cstdint>

#include "engine/action/ActionManager.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/DrawList.h"
#include "engine/render/Viewport.h"
#include "engine/sched/Scheduler.h"

namespace engine {

class Renderer;
class Node;
class Scene;
class TransitionFade;

// Runs the game: owns the scheduler, the action manager and the input dispatchers, holds the
// running scene, and steps one frame at a time under the host's control.
//
// One frame, mainLoop(dt): unless paused, queued HTTP completions are delivered, then the timers
// and per-frame updates run, then the actions; a scene change asked for meanwhile takes effect;
// the running scene is walked into the draw list and handed to the renderer (if any); the
// autorelease pool is drained. dt is used as given. While paused, answers wait for the resume.
//
// Scenes: runWithScene enters the first scene at once (onEnter, onEnterTransitionDidFinish).
// replaceScene takes effect at the next frame's scene-change point: the old scene gets onExit
// and cleanup, the new one onEnter and onEnterTransitionDidFinish. With a fade, the new scene
// gets onEnter when the fade starts; the old scene is shown fading to black, then the new one
// from black; when the fade ends the old scene gets onExit and cleanup and the new one
// onEnterTransitionDidFinish. Touches and the back key are ignored while a fade runs (touches
// in progress when it starts are cancelled).
class Director {
public:
    static Director& getInstance();

    // --- view ---
    void setFrameSize(Size frame);
    Size getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height);  // show-all
    Size getWinSize() const { return viewport_.design; }
    Size getVisibleSize() const { return viewport_.design; }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    const Viewport& getViewport() const { return viewport_; }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    void setRenderer(Renderer* renderer) { renderer_ = renderer; }  // not owned; may be null
    Renderer* getRenderer() const { return renderer_; }

    // --- scenes ---
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void replaceScene(Scene* scene, float fadeDuration, Color3B fadeColor = Color3B::black());
    // During a fade, the scene being faded to.
    Scene* getRunningScene() const { return runningScene_.get(); }
    bool isInTransition() const { return transition_ != nullptr; }
    // What the host shows over the game whatever scene runs (its advert band, its prompts): drawn
    // after the scene and any fade, entered at once so its timers, actions and touches run.
    // Null removes it. Retained until replaced or reset.
    void setOverlay(Node* overlay);
    Node* getOverlay() const { return overlay_.get(); }

    // --- time ---
    void pause() { paused_ = true; }  // stops timers, actions and HTTP callbacks; frames draw
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void mainLoop(float dt);
    uint64_t getTotalFrames() const { return frames_; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }
    KeyDispatcher& getKeyDispatcher() { return keyDispatcher_; }
    const DrawList& getDrawList() const { return drawList_; }

    // --- input from the host, in design coordinates ---
    void handleTouchBegan(int id, Vec2 location);
    void handleTouchMoved(int id, Vec2 location);
    void handleTouchEnded(int id, Vec2 location);
    void handleTouchCancelled(int id, Vec2 location);
    void handleBackKey();

    // Tears everything down: scenes exit and are released, timers, actions, handlers and
    // notification observers are dropped, the pool is drained and the settings go back to their
    // defaults. Tests call it so that each starts clean.
    void reset();

private:
    Director();
    ~Director();
    void changeScene();
    void enterScene(Scene* scene);
    void exitScene(Scene* scene);
    void buildDrawList();

    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
    KeyDispatcher keyDispatcher_;
    DrawList drawList_;

    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    RefPtr<TransitionFade> transition_;
    RefPtr<Node> overlay_;
    float nextFadeDuration_ = 0;
    Color3B nextFadeColor_;

    Size frame_;
    Viewport viewport_;
    double animationInterval_ = 1.0 / 60;
    Renderer* renderer_ = nullptr;
    bool paused_ = false;
    uint64_t frames_ = 0;
};

}  // namespace engine
