// The web host's frame loop and event mapping in a real browser, driven by host_test.html. A
// stand-in for the game's entry points records what reaches it: touches in design coordinates
// through the director, the back key, and the background hook, which saves a save point the way
// the game does (through the browser's database, waiting for it) and pauses.
#include <emscripten.h>

#include <string>

#include "WebHost.h"
#include "engine/director/Director.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchHandler.h"
#include "engine/scene/Scene.h"
#include "engine/store/UserDefault.h"
#include "game/app/NativeEntryPoints.h"

using engine::Director;

namespace {

std::string journal;
int backgroundSaves = 0;

void note(const std::string& line) {
    journal += line + ";";
}

std::string at(engine::Touch* touch) {
    return std::to_string(touch->getId()) + " " +
           std::to_string(static_cast<int>(touch->getLocation().x)) + " " +
           std::to_string(static_cast<int>(touch->getLocation().y));
}

struct Recorder : engine::TouchHandler, engine::BackKeyReceiver {
    bool onTouchBegan(engine::Touch* touch) override {
        note("began " + at(touch));
        return true;
    }
    void onTouchMoved(engine::Touch* touch) override { note("moved " + at(touch)); }
    void onTouchEnded(engine::Touch* touch) override { note("ended " + at(touch)); }
    void onTouchCancelled(engine::Touch* touch) override { note("cancelled " + at(touch)); }
    void keyBackClicked() override { note("back"); }
} recorder;

std::unique_ptr<WebHost> host;

}  // namespace

// The stand-in game.
namespace native {
void nativeInit(int width, int height) {
    Director& director = Director::getInstance();
    director.setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    director.setDesignResolutionSize(320, 480);
    director.runWithScene(engine::Scene::create());
    director.getTouchDispatcher().addTargetedHandler(&recorder, 0, true);
    director.getKeyDispatcher().addReceiver(&recorder);
    note("init " + std::to_string(width) + "x" + std::to_string(height));
}
void nativeOnPause() {
    engine::UserDefault* store = engine::UserDefault::openAt("/plumvale/host_test.sqlite");
    engine::UserDefault::Batch point(store);
    static_cast<void>(store->setIntegerForKey("background_saves", ++backgroundSaves));
    static_cast<void>(store->setIntegerForKey("field_coins", 12));
    const bool saved = point.commit().saved();
    Director::getInstance().pause();
    note(std::string("background ") + (saved ? "saved" : "not saved"));
}
void nativeOnResume() {
    Director::getInstance().resume();
    note("foreground");
}
void nativeReviewYes() {}
void nativePostedTweet() {}
void nativeCancelPostedTweet() {}
void nativeBeadExitBackup() {}
}  // namespace native

extern "C" {
EMSCRIPTEN_KEEPALIVE void t_start(int width, int height) {
    host = std::make_unique<WebHost>(nullptr);
    host->start(width, height);
}
EMSCRIPTEN_KEEPALIVE const char* t_log() {
    return journal.c_str();
}
EMSCRIPTEN_KEEPALIVE void t_clear() {
    journal.clear();
}
// As the browser does for a hidden page: no more animation frames.
EMSCRIPTEN_KEEPALIVE void t_frames(int running) {
    running ? emscripten_resume_main_loop() : emscripten_pause_main_loop();
}
EMSCRIPTEN_KEEPALIVE int t_saved_count() {
    return engine::UserDefault::openAt("/plumvale/host_test.sqlite")
        ->getIntegerForKey("background_saves");
}
}

int main() {
    return 0;
}
