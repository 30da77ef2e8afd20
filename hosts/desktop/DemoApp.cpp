/*
 * Sets up the director for the demo at launch and pauses or resumes it with the application.
 */
#include "DemoApp.h"

#include "DemoScene.h"
#include "engine/director/Director.h"
#include "engine/res/FileUtils.h"

using engine::Director;

bool DemoApp::applicationDidFinishLaunching() {
    Director& director = Director::getInstance();
    const engine::Size frame = director.getFrameSize();
    const float ratio = frame.width > 0 ? frame.height / frame.width : 0;
    // The width stays 640 and the height follows the frame's shape: 720 x 1280 (about 1.78) gets
    // 1136, 800 x 1280 (1.6) gets 1024, as does a frame of no width.
    director.setDesignResolutionSize(640, ratio <= 1.6f ? 1024 : ratio <= 1.7f ? 1080 : 1136);
    engine::FileUtils::getInstance().setSearchPaths({"images", "images/hd", "sounds"});
    director.setAnimationInterval(1.0 / 60);
    director.runWithScene(DemoScene::create());
    return true;
}

void DemoApp::applicationDidEnterBackground() {
    Director::getInstance().pause();
}

void DemoApp::applicationWillEnterForeground() {
    Director::getInstance().resume();
}
