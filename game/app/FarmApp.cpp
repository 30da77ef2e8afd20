/*
 * Runs the launch, then saves and resumes the running farm as the app leaves and returns. The
 * launch repairs a negative stored Edo score, sets up display and sound, starts the advertising
 * calls through the shell bridge, loads the content and finally builds and runs the scene of the
 * farm that FarmCore names. The two lifecycle hooks act on whatever FarmScene is running, and the
 * boot calls pass to the BootPrompts member.
 */
#include "game/app/FarmApp.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/store/UserDefault.h"
#include "game/app/LaunchContent.h"
#include "game/bridge/NativeCodeAD.h"
#include "game/bridge/NativeCodeLauncher.h"
#include "game/core/FarmCore.h"
#include "game/play/EdoGameScene.h"
#include "game/play/FarmScene.h"
#include "game/play/GameScene.h"
#include "game/play/ZGameScene.h"
#include "game/store/BackupFileManager.h"
#include "game/store/SavePoint.h"
#include "game/util/Sound.h"
#include "game/util/WindowUtility.h"

using engine::Director;

namespace {

constexpr const char* kTag = "FarmApp";

// Any value other than JAPAN and ZIMBABWE gets the Edo scene, so an unexpected farm number still
// has a scene to try.
engine::Scene* sceneOfFarm(FarmCore::FARM_TYPE farm) {
    switch (farm) {
        case FarmCore::JAPAN:
            return GameScene::scene();
        case FarmCore::ZIMBABWE:
            return ZGameScene::scene();
        default:
            return EdoGameScene::scene();
    }
}

}  // namespace

// The cast gives null when there is no application object or when it is not a FarmApp.
FarmApp* FarmApp::sharedApp() {
    return dynamic_cast<FarmApp*>(engine::Application::getInstance());
}

float FarmApp::getAspectRatio() {
    const engine::Size frame = Director::getInstance().getFrameSize();
    // A frame with no width yields ratio 0 instead of a division by zero, and
    // designHeightForRatio() then picks 1024.
    if (frame.width <= 0)
        return 0;
    return frame.height / frame.width;
}

// The upper bounds are inclusive: a 480 by 800 frame has ratio 1.67 and gets 1080, while 1080 by
// 1920 has 1.78 and gets 1136.
float FarmApp::designHeightForRatio(float ratio) {
    if (ratio <= 1.6f)
        return 1024;
    if (ratio <= 1.7f)
        return 1080;
    return 1136;
}

bool FarmApp::applicationDidFinishLaunching() {
    // Comes before any scene is built, so the repair is attempted ahead of the farm that would
    // show the score.
    repairEdoScore();
    NativeCodeAD::notificationConversionAst();
    NativeCodeLauncher::preloadAppNotifier();

    Director& director = Director::getInstance();
    const float designHeight = designHeightForRatio(getAspectRatio());
    director.setDesignResolutionSize(kDesignWidth, designHeight);
    engine::FileUtils::getInstance().setSearchPaths({"images", "images/hd", "sounds"});
    WindowUtility::calculateDisplayScale(kDesignWidth, designHeight);
    director.setAnimationInterval(1.0 / 60);
    Sound::loadSounds();

    NativeCodeAD::initADynamic();
    NativeCodeAD::initAst();
    NativeCodeAD::initBead();
    loadContent();

    engine::Scene* scene = sceneOfFarm(FarmCore::sharedFarmCore()->whichFarm());
    // Drops any count kept while the scene was being built; with the count at 0, bootAction() does
    // nothing until a launch is counted again.
    bootPrompts_.clear();
    Sound::bgmMain();
    if (scene) {
        director.runWithScene(scene);
    } else {
        ENGINE_LOGE(kTag, "the farm scene could not be built");
    }
    return true;
}

void FarmApp::repairEdoScore() {
    // A score that wrapped below zero is restored to the ceiling rather than lost.
    if (BackupFileManager::restoreGameScore(FarmCore::EDO) >= 0)
        return;
    ENGINE_LOGW(kTag, "the Edo score was negative; set to the ceiling");
    SavePoint save("the repaired Edo score");
    // The chain stops at the first failure, so the commit is attempted only after both writes
    // succeeded.
    if (!BackupFileManager::backupGameScore(kEdoScoreCeiling, FarmCore::EDO) ||
        !BackupFileManager::backupGameTotalScore(kEdoScoreCeiling, FarmCore::EDO) ||
        !save.commit().saved())
        ENGINE_LOGW(kTag, "the repaired Edo score could not be saved");
}

void FarmApp::loadContent() {
    auto& frames = engine::SpriteFrameCache::getInstance();
    for (const LaunchSheet& sheet : LaunchContent::sheets())
        frames.addSpriteFramesWithFile(sheet.plist, sheet.texture);
    // Decoded side by side on the device's cores. A picture that fails stands in as an empty
    // texture; the launch goes on.
    const auto pictures = LaunchContent::preloadedPictures();
    engine::TextureCache::getInstance().addImages({pictures.begin(), pictures.end()});
}

void FarmApp::applicationDidEnterBackground() {
    if (FarmScene* farm = FarmScene::running()) {
        // Settling comes first so that backup() stores the farm as settled.
        farm->settleBeforeBackground();
        farm->backup();
    }
    // After the farm saved itself, so the verified copy holds what it just wrote.
    if (!engine::UserDefault::getInstance()->snapshot())
        ENGINE_LOGW(kTag, "no snapshot of the records was taken");
    Director::getInstance().pause();
    Sound::pause();
}

void FarmApp::applicationWillEnterForeground() {
    Director::getInstance().resume();
    Sound::resume();
    if (FarmScene* farm = FarmScene::running())
        farm->fastForward();
}

void FarmApp::bootCountUp() {
    bootPrompts_.countUp();
}

void FarmApp::bootAction() {
    bootPrompts_.act();
}

bool FarmApp::finishedReviewAlert() {
    return BootPrompts::finishedReviewAlert();
}
