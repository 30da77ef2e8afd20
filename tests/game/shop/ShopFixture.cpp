/*
 * Builds the live scene that shop tests add boards to, and takes it apart again afterwards. SetUp
 * points the file lookup at the test content, fixes the design size and puts the recording audio
 * engine and shell in the shared places the game reaches them through, all before the scene
 * starts. TearDown undoes those process-wide settings so the next test inherits none.
 */
#include "tests/game/shop/ShopFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "game/util/WindowUtility.h"

void ShopTest::SetUp() {
    EngineTest::SetUp();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setContentRoot(PLUMVALE_CONTENT_DIR);
    files.setSearchPaths({"images", "images/hd", "sounds"});
    director().setDesignResolutionSize(kWidth, kHeight);
    WindowUtility::calculateDisplayScale(kWidth, kHeight);
    auto audio = std::make_unique<engine::RecordingAudioEngine>();
    // The raw pointer is taken before the move; the shared slot then owns the engine, so audio_
    // must not be used after destroyInstance.
    audio_ = audio.get();
    engine::AudioEngine::setShared(std::move(audio));
    Shell::install(&shell_);
    scene_ = engine::Scene::create();
    director().runWithScene(scene_);
}

void ShopTest::TearDown() {
    Shell::install(nullptr);
    EngineTest::TearDown();
    engine::AudioEngine::destroyInstance();
    engine::SpriteFrameCache::getInstance().removeAll();
    engine::TextureCache::getInstance().removeAll();
    engine::AutoreleasePool::getInstance().drain();
    engine::FileUtils::getInstance().setSearchPaths({});
    engine::FileUtils::getInstance().setContentRoot("");
}

std::vector<std::string> ShopTest::shellCalls() {
    std::vector<std::string> names;
    for (const RecordingShell::Call& call : shell_.takeCalls())
        names.push_back(call.name);
    return names;
}
