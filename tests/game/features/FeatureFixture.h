#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/res/AnimationCache.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/Scene.h"
#include "game/bridge/RecordingShell.h"
#include "game/util/RandomSource.h"
#include "game/util/WindowUtility.h"
#include "tests/support/EngineFrames.h"
#include "tests/support/FreshStore.h"

// A running scene at the farm's design size over the placeholder pack, with a fresh store, a
// recording shell and a recording audio engine; boards under test are added to `scene` and
// pressed where a finger would press them.
class FeatureTest : public testsupport::EngineTest {
protected:
    static constexpr float kW = 640, kH = 1136;

    void SetUp() override {
        EngineTest::SetUp();
        auto& files = engine::FileUtils::getInstance();
        files.setContentRoot(PLUMVALE_CONTENT_DIR);
        files.setSearchPaths({"images", "images/hd", "sounds"});
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(
            "sheet_lukeylot.plist"));
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(
            "sheet_edo_coin.plist"));
        auto audio = std::make_unique<engine::RecordingAudioEngine>();
        audio_ = audio.get();
        engine::AudioEngine::setShared(std::move(audio));
        Shell::install(&shell_);
        director().setDesignResolutionSize(kW, kH);
        WindowUtility::calculateDisplayScale(kW, kH);
        RandomSource::shared().clearQueue();
        scene = engine::Scene::create();
        director().runWithScene(scene);
    }

    void TearDown() override {
        RandomSource::shared().clearQueue();
        Shell::install(nullptr);
        EngineTest::TearDown();
        engine::AudioEngine::destroyInstance();
        engine::AnimationCache::getInstance().removeAll();
        engine::SpriteFrameCache::getInstance().removeAll();
        engine::TextureCache::getInstance().removeAll();
        engine::AutoreleasePool::getInstance().drain();
        engine::FileUtils::getInstance().setSearchPaths({});
        engine::FileUtils::getInstance().setContentRoot("");
    }

    // Where the node's centre is on the screen.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    // A finger down and up at the node's centre.
    static void tap(const engine::Node* node) { tapAt(centreOf(node)); }
    static void tapAt(engine::Vec2 at) {
        director().handleTouchBegan(1, at);
        director().handleTouchEnded(1, at);
    }
    static void back() { director().handleBackKey(); }
    // Runs whole frames for about that many seconds.
    static void run(float seconds) {
        runFrames(static_cast<int>(seconds / testsupport::kFrame + 0.5f));
    }

    std::vector<std::string> shellCalls() {
        std::vector<std::string> names;
        for (const RecordingShell::Call& call : shell_.takeCalls())
            names.push_back(call.name);
        return names;
    }
    std::vector<std::string> sounds() { return audio_->takePlayedEffects(); }

    FreshStore store_;
    RecordingShell shell_;
    engine::RecordingAudioEngine* audio_ = nullptr;
    engine::Scene* scene = nullptr;
};
