#pragma once

// A headless process of the game for the benchmarks: a store in a temporary directory, the
// generated content pack, a recording shell and audio, and launches through the shell's
// renderer-init entry point. Not a benchmark itself (no .cpp): included by the programs.

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "engine/store/UserDefault.h"
#include "game/app/NativeEntryPoints.h"
#include "game/bridge/RecordingShell.h"
#include "game/bridge/Shell.h"
#include "game/core/FarmCore.h"
#include "game/core/TimeServerSetting.h"
#include "game/play/FarmScene.h"
#include "game/store/BackupFileManager.h"
#include "game/util/Timer.h"

class HeadlessFarm {
public:
    HeadlessFarm() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "plumvale-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            directory_ = pattern;
        engine::FileUtils::getInstance().setContentRoot(PLUMVALE_CONTENT_DIR);
        engine::FileUtils::getInstance().setWritablePath(directory_);
        engine::UserDefault::openAt(directory_ + "/UserDefault.sqlite");
        engine::AudioEngine::setShared(std::make_unique<engine::RecordingAudioEngine>());
        Shell::install(&shell_);
        shell_.setUptime(1000);
        // Nobody answers there: the launch's time check fails at once and is not the subject.
        TimeServerSetting::setBaseUrl("http://127.0.0.1:9");
        (void)engine::UserDefault::getInstance()->setIntegerForKey("file_complete_tutorial", 1);
    }

    ~HeadlessFarm() {
        quit();
        Shell::install(nullptr);
        engine::AudioEngine::destroyInstance();
        engine::UserDefault::destroyInstance();
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    void launch(int width, int height) { native::nativeInit(width, height); }

    // The process ends: scenes, caches and singletons go, the store stays.
    void quit() {
        engine::Director::getInstance().reset();
        native::nativeShutdown();
        FarmCore::purgeFarmCore();
        Timer::releaseTimer();
        engine::SpriteFrameCache::getInstance().removeAll();
        engine::TextureCache::getInstance().removeAll();
    }

    RecordingShell& shell() { return shell_; }

    // The farm of scene type `Scene` launched at width x height, online, with every layer and
    // `coins` resting coins of its nine lowest denominations put down at random points as the
    // field places them, but not counted (counted, the field would merge them into a few).
    template <class Scene>
    Scene* launchWithCoins(int width, int height, int coins) {
        (void)BackupFileManager::backupLastVisitFarm(Scene::kFarm);
        for (const char* seen : {"showed_help_zimbabwe", "showed_help_edo"})
            (void)engine::UserDefault::getInstance()->setIntegerForKey(seen, 1);
        launch(width, height);
        FarmCore* core = FarmCore::sharedFarmCore();
        core->online();
        core->getElapsedDidFinishLaunching(1'500'000'000, Scene::kFarm);
        auto* scene = dynamic_cast<Scene*>(FarmScene::running());
        if (!scene)
            return nullptr;
        scene->getOfflineLayer()->online();
        scene->getTouchLayer()->touchOn();
        auto* field = scene->getCoinLayer();
        using CoinType = typename std::remove_pointer_t<decltype(field)>::CoinType;
        for (int i = 0; i < coins; ++i) {
            auto* coin = field->createYenSprite(static_cast<CoinType>(i % 9), true);
            field->placeResting(coin, field->createTouchDownPoint());
            coin->statusStop();
        }
        engine::Director::getInstance().mainLoop(1.0f / 60);
        return scene;
    }

private:
    std::string directory_;
    RecordingShell shell_;
};
