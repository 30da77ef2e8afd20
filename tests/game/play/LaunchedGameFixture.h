#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "game/app/NativeEntryPoints.h"
#include "game/bridge/RecordingShell.h"
#include "game/core/FarmCore.h"
#include "game/core/TimeServerSetting.h"
#include "game/store/MGRecordIO.h"
#include "tests/support/EngineFrames.h"
#include "tests/support/FreshStore.h"

// A player past the tutorial who has seen every farm, with a fresh store, the content pack, a
// recording shell and audio; launch() starts the game (on the last visited farm) through the
// renderer-init entry point. No time server answers, so the farm stays before its time check.
class LaunchedGameTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        store_ = std::make_unique<FreshStore>();
        engine::FileUtils::getInstance().setContentRoot(PLUMVALE_CONTENT_DIR);
        auto audio = std::make_unique<engine::RecordingAudioEngine>();
        audio_ = audio.get();
        engine::AudioEngine::setShared(std::move(audio));
        Shell::install(&shell_);
        shell_.setUptime(1000);
        // Nobody answers there.
        TimeServerSetting::setBaseUrl("http://127.0.0.1:9");
        ASSERT_TRUE(MGRecordIO::write("file_complete_tutorial", 1));
        ASSERT_TRUE(MGRecordIO::write("first_visit_to_zimbabwe", 1));
        ASSERT_TRUE(MGRecordIO::write("first_visit_to_edo", 1));
    }

    void TearDown() override {
        director().reset();
        native::nativeShutdown();
        FarmCore::purgeFarmCore();
        Shell::install(nullptr);
        engine::AudioEngine::destroyInstance();
        engine::SpriteFrameCache::getInstance().removeAll();
        engine::TextureCache::getInstance().removeAll();
        engine::FileUtils::getInstance().setSearchPaths({});
        engine::FileUtils::getInstance().setContentRoot("");
        TimeServerSetting::reset();
        store_.reset();
        EngineTest::TearDown();
    }

    void launch(FarmCore::FARM_TYPE farm) {
        ASSERT_TRUE(MGRecordIO::write("last_visit_farm_type", static_cast<int>(farm)));
        native::nativeInit(640, 1136);
    }

    std::unique_ptr<FreshStore> store_;
    RecordingShell shell_;
    engine::RecordingAudioEngine* audio_ = nullptr;
};
