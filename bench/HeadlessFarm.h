#pragma once

// A headless process of the game for the benchmarks: a store in a temporary directory, the
// generated content pack, a recording shell and audio, and launches through the shell's
// renderer-init entry point. Not a benchmark itself (no .cpp): included by the programs.

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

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

private:
    std::string directory_;
    RecordingShell shell_;
};
