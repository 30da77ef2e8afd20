/*
 * Drives the director one frame at a time and checks scene changes, fades, pausing, drawing and
 * the delivery of HTTP answers. Scenes and touch recorders append their events to logs, so order
 * across objects is compared as one list. runFrames advances 1/60 s per frame unless a step is
 * given, and most state changes asked of the director show only after such a frame.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/action/Move.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Create.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/TouchRecorder.h"
#include "tests/support/EngineFrames.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// A scene that logs its hooks and whether it still exists.
class LoggedScene : public Scene {
public:
    // The log must outlive the scene, because the hooks write through it without a null check. The
    // destroyed flag may be null, in which case the destructor reports nothing.
    static LoggedScene* create(const std::string& name, Log* log, bool* destroyed = nullptr) {
        auto* scene = new LoggedScene();
        scene->name_ = name;
        scene->log_ = log;
        scene->destroyed_ = destroyed;
        return finishCreate(scene, scene->init());
    }
    ~LoggedScene() override {
        // The flag lives outside the scene, so a test can read it after the scene has been
        // deleted.
        if (destroyed_)
            *destroyed_ = true;
    }
    void onEnter() override {
        // Logged before the base call, so this entry precedes anything the base hook triggers.
        log_->push_back(name_ + " enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log_->push_back(name_ + " finish");
        Scene::onEnterTransitionDidFinish();
    }
    void onExit() override {
        log_->push_back(name_ + " exit");
        Scene::onExit();
    }

private:
    std::string name_;
    Log* log_ = nullptr;
    bool* destroyed_ = nullptr;
};

// Counts frames over its lifetime, while the quad count and scale are overwritten each time and
// describe the last frame.
struct CountingRenderer : Renderer {
    void render(const DrawList& list, const Viewport& viewport) override {
        ++frames;
        quads = list.quads().size();
        scale = viewport.scale;
    }
    int frames = 0;
    size_t quads = 0;
    float scale = 0;
};

}  // namespace

// The log outlives each test body: scenes still running are torn down (and log) in TearDown.
class DirectorTest : public testsupport::EngineTest {
protected:
    Log log;
};

TEST_F(DirectorTest, ShowAllKeepsTheDesignSizeVisibleAtOneUniformScale) {
    director().setFrameSize(Size(720, 1280));
    director().setDesignResolutionSize(640, 1136);
    EXPECT_EQ(director().getWinSize(), Size(640, 1136));
    EXPECT_EQ(director().getVisibleSize(), Size(640, 1136));
    EXPECT_EQ(director().getVisibleOrigin(), Vec2(0, 0));
    const Viewport& v = director().getViewport();
    // The smaller ratio wins: 720/640 is 1.125 and 1280/1136 is about 1.127. The height then takes
    // 1136 * 1.125 = 1278 of 1280 pixels, which leaves an offset of 1 at each end.
    EXPECT_FLOAT_EQ(v.scale, 1.125f);
    EXPECT_FLOAT_EQ(v.offset.x, 0);
    EXPECT_FLOAT_EQ(v.offset.y, 1);
    director().setAnimationInterval(1.0 / 60);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60);
}

TEST_F(DirectorTest, TheFirstSceneEntersAtOnceAndAReplacementAtTheNextFrame) {
    bool firstGone = false;
    Scene* first = LoggedScene::create("first", &log, &firstGone);
    director().runWithScene(first);
    EXPECT_EQ(director().getRunningScene(), first);
    EXPECT_EQ(log, (Log{"first enter", "first finish"}));

    int firstTimer = 0;
    first->schedule([&](float) { ++firstTimer; }, 0, "t");
    Scene* second = LoggedScene::create("second", &log);
    director().replaceScene(second);
    // The replacement is only queued at this point; the swap happens in the next frame, after the
    // timers of the old scene.
    EXPECT_EQ(director().getRunningScene(), first);
    log.clear();
    runFrames(1);
    EXPECT_EQ(firstTimer, 1);  // the old scene finished its frame
    EXPECT_EQ(log, (Log{"first exit", "second enter", "second finish"}));
    EXPECT_EQ(director().getRunningScene(), second);
    EXPECT_TRUE(firstGone);
}

TEST_F(DirectorTest, AFadeEntersTheNewSceneAtOnceAndFinishesTheChangeWhenItEnds) {
    bool oldGone = false;
    Scene* old = LoggedScene::create("old", &log, &oldGone);
    old->addChild(LayerColor::create(Color4B{10, 10, 10, 255}));
    TouchRecorder* oldTouches = TouchRecorder::create();
    old->addChild(oldTouches);
    director().runWithScene(old);

    Scene* next = LoggedScene::create("next", &log);
    next->addChild(LayerColor::create(Color4B{200, 200, 200, 255}));
    TouchRecorder* nextTouches = TouchRecorder::create();
    nextTouches->setKeypadEnabled(true);
    next->addChild(nextTouches);

    director().handleTouchBegan(1, Vec2(5, 5));  // in progress when the fade starts
    director().replaceScene(next, 0.6f);
    // Removes the entries of the old scene. The new one has not entered yet, since that happens in
    // the frame below and not inside replaceScene.
    log.clear();
    runFrames(1);
    EXPECT_EQ(log, (Log{"next enter"}));
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(director().getRunningScene(), next);
    // The touch that was down when the fade started is cancelled, so the old scene isn't left
    // waiting for its end.
    EXPECT_EQ(oldTouches->log, (Log{"began", "cancelled"}));

    // Touches and the back key are ignored while the fade runs.
    director().handleTouchBegan(2, Vec2(5, 5));
    director().handleTouchEnded(2, Vec2(5, 5));
    director().handleBackKey();
    EXPECT_EQ(oldTouches->log.size(), 2u);
    EXPECT_TRUE(nextTouches->log.empty());

    // First half: the old scene under a darkening cover; second half: the new scene.
    runFrames(9);
    const auto& quads = director().getDrawList().quads();
    // Two quads are the scene's layer and the cover above it. After 9 of 36 frames the first half
    // is half done, so the cover's alpha is about 255 * 0.5, and red 10 identifies the old scene.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color.r, 10);
    EXPECT_NEAR(quads[1].color.a, 128, 2);
    runFrames(18);
    ASSERT_EQ(director().getDrawList().quads().size(), 2u);
    // Now 27 of 36 frames have passed, the middle of the second half: the cover has the same alpha
    // while fading out, and red 200 identifies the new scene.
    EXPECT_EQ(director().getDrawList().quads()[0].color.r, 200);
    EXPECT_NEAR(director().getDrawList().quads()[1].color.a, 128, 2);

    runFrames(8);
    // 9 + 18 + 8 = 35 frames, one short of the end, so the old scene has not exited yet.
    EXPECT_EQ(log, (Log{"next enter"}));
    runFrames(1);  // the 36th frame after the one the fade started in: 0.6 s
    EXPECT_EQ(log, (Log{"next enter", "old exit", "next finish"}));
    EXPECT_FALSE(director().isInTransition());
    EXPECT_TRUE(oldGone);
    // The cover is gone and just the layer of the new scene is drawn.
    EXPECT_EQ(director().getDrawList().quads().size(), 1u);

    director().handleTouchBegan(3, Vec2(5, 5));
    director().handleBackKey();
    // Input ignored during the fade is dropped and not kept for later: the log holds only the
    // touch and the back key sent after it.
    EXPECT_EQ(nextTouches->log, (Log{"began", "back"}));
}

TEST_F(DirectorTest, PausingStopsTimersAndActionsButFramesStillDraw) {
    Scene* scene = Scene::create();
    LayerColor* layer = LayerColor::create(Color4B{1, 2, 3, 255}, 10, 10);
    scene->addChild(layer);
    director().runWithScene(scene);
    CountingRenderer renderer;
    director().setRenderer(&renderer);
    int ticks = 0;
    layer->schedule([&](float) { ++ticks; }, 0, "t");
    layer->runAction(MoveBy::create(1, Vec2(60, 0)));

    director().pause();
    EXPECT_TRUE(director().isPaused());
    runFrames(30);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(layer->getPositionX(), 0);
    // A paused director still renders every frame; only the timers and actions stand still.
    EXPECT_EQ(renderer.frames, 30);
    EXPECT_EQ(renderer.quads, 1u);
    director().resume();
    runFrames(30);
    // The half second spent paused is not caught up: 30 frames after the resume give 30 ticks and
    // half of the 60 units that the move covers in one second.
    EXPECT_EQ(ticks, 30);
    EXPECT_NEAR(layer->getPositionX(), 30, 1e-3);
    // The frame total includes the 30 paused frames.
    EXPECT_EQ(director().getTotalFrames(), 60u);
}

TEST_F(DirectorTest, FramesUseTheGivenTimeWithoutClamping) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    int fires = 0;
    scene->schedule([&](float) { ++fires; }, 3.0f, "main");
    scene->runAction(MoveBy::create(5, Vec2(50, 0)));
    runFrames(1);  // settles the action's start
    // A single 10 s step completes the 5 s move exactly at its target. The 3 s timer fires once,
    // not once for each interval that fits into the step.
    runFrames(1, 10.0f);
    EXPECT_NEAR(scene->getPositionX(), 50, 1e-3);
    EXPECT_EQ(fires, 1);
}

TEST_F(DirectorTest, EachFrameDrainsTheAutoreleasePool) {
    // Nothing keeps this node, so the pool's reference is its last.
    Node::create();
    EXPECT_GT(AutoreleasePool::getInstance().size(), 0u);
    runFrames(1);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
}

TEST_F(DirectorTest, HttpAnswersAreDeliveredAtTheStartOfTheFrameBeforeTimers) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    scene->schedule([&](float) { log.push_back("timer"); }, 0, "t");
    auto* request = HttpRequest::create();
    // The request is meant to be refused, so no server is needed; a failed transfer reaches its
    // callback just as a successful one does.
    request->setUrl("http://127.0.0.1:1/refused");
    request->setResponseCallback(scene, [&](HttpClient*, HttpResponse*) { log.push_back("http"); });
    HttpClient::getInstance()->send(request);
    ASSERT_TRUE(HttpClient::getInstance()->waitForTransfers(std::chrono::seconds(10)));
    // The transfer is finished, but its callback has to wait for a frame.
    EXPECT_TRUE(log.empty());
    runFrames(1);
    EXPECT_EQ(log, (Log{"http", "timer"}));
}

// A paused engine runs no game code: an answer that arrives meanwhile waits for the resume, as
// it would if the render loop had stopped.
TEST_F(DirectorTest, HttpAnswersWaitWhileTheDirectorIsPaused) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    auto* request = HttpRequest::create();
    request->setUrl("http://127.0.0.1:1/refused");
    request->setResponseCallback(scene, [&](HttpClient*, HttpResponse*) { log.push_back("http"); });
    // Paused before sending, so the answer is certain to arrive during the pause.
    director().pause();
    HttpClient::getInstance()->send(request);
    ASSERT_TRUE(HttpClient::getInstance()->waitForTransfers(std::chrono::seconds(10)));
    runFrames(30);
    EXPECT_TRUE(log.empty());
    // An answer that has arrived but was not delivered still counts as pending.
    EXPECT_EQ(HttpClient::getInstance()->pendingCount(), 1u);
    director().resume();
    runFrames(1);
    EXPECT_EQ(log, (Log{"http"}));
}

TEST_F(DirectorTest, ResetTearsTheSceneAndEverythingItHeldDown) {
    bool gone = false;
    Scene* scene = LoggedScene::create("scene", &log, &gone);
    TouchRecorder* layer = TouchRecorder::create();
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    director().runWithScene(scene);
    // No frame runs before the reset, so this change is still queued. Together with the pause and
    // the timer it gives reset something of each kind to undo.
    director().replaceScene(Scene::create(), 1.0f);
    scene->schedule([](float) {}, 1, "t");
    director().pause();
    director().reset();
    EXPECT_TRUE(gone);
    // The running scene gets its normal exit hook on reset, after the enter and finish it logged
    // when it started.
    EXPECT_EQ(log, (Log{"scene enter", "scene finish", "scene exit"}));
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_FALSE(director().isPaused());
    // The layer's registration for the back key has to go too, or the dispatcher would keep a
    // pointer to a deleted layer.
    EXPECT_EQ(director().getKeyDispatcher().receiverCount(), 0u);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
    runFrames(1);  // a frame with nothing running is fine
}
