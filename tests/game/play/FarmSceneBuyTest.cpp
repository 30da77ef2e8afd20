// The farm scenes' own purchase operation, called directly as the shop board calls it.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "engine/store/UserDefault.h"
#include "game/app/NativeEntryPoints.h"
#include "game/bridge/RecordingShell.h"
#include "game/core/FarmCore.h"
#include "game/core/TimeServerSetting.h"
#include "game/play/EdoGameScene.h"
#include "game/play/GameScene.h"
#include "game/play/ZGameScene.h"
#include "game/store/BackupFileManager.h"
#include "game/store/MGRecordIO.h"
#include "tests/support/EngineFrames.h"
#include "tests/support/FreshStore.h"

namespace {

constexpr long long kJapanCeiling = 999999999999999999LL;
constexpr long long kCeiling = 9000000000000000000LL;

// A launched game on a farm of choice, before its first time check (a purchase needs none).
class FarmSceneBuyTest : public testsupport::EngineTest {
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
        // Nobody answers there: the farm stays before its time check.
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

    // Launches on `farm` with the score at the farm's ceiling and type 1 bought up to its maximum
    // line, then presses that row's buy through `buy`: nothing may be charged, bought, saved or
    // played.
    template <class Scene>
    void expectNothingBoughtAtTheMaximumLine(FarmCore::FARM_TYPE farm, long long rich,
                                             void (*buy)(Scene*)) {
        SCOPED_TRACE(static_cast<int>(farm));
        ASSERT_TRUE(MGRecordIO::write("last_visit_farm_type", static_cast<int>(farm)));
        ASSERT_TRUE(BackupFileManager::backupGameScore(rich, farm));
        ASSERT_TRUE(BackupFileManager::backupGameTotalScore(rich, farm));
        native::nativeInit(640, 1136);
        auto* scene = dynamic_cast<Scene*>(FarmScene::running());
        ASSERT_NE(scene, nullptr);
        auto* manager = scene->getFactoryManager();
        const auto type = static_cast<typename Scene::FactoryType>(1);
        const int maxLine = manager->checkMaxLine(type);
        ASSERT_GT(maxLine, 0);
        for (int line = 0; line < maxLine; ++line)
            manager->buy(type);
        ASSERT_EQ(manager->checkLine(type), maxLine);
        // Enough money for the line, were there one to buy.
        ASSERT_LE(manager->checkPrice(type), rich);
        ASSERT_TRUE(manager->backup(type));
        scene->getShopLayer()->lock();
        const auto records = engine::UserDefault::getInstance()->allRecords();
        const long long production = manager->onceMakeMoneyAllFactory();
        const size_t sounds = audio_->calls().size();

        buy(scene);
        EXPECT_EQ(scene->getScoreLayer()->getScore(), rich);
        EXPECT_EQ(scene->getScoreLayer()->getAtlasScore(), rich);
        EXPECT_EQ(manager->checkLine(type), maxLine);
        EXPECT_EQ(manager->onceMakeMoneyAllFactory(), production);
        EXPECT_EQ(engine::UserDefault::getInstance()->allRecords(), records);
        EXPECT_EQ(audio_->calls().size(), sounds) << "no purchase sound";
        // The board that locked itself for the press is given back.
        EXPECT_FALSE(scene->getShopLayer()->isLocked());
    }

    std::unique_ptr<FreshStore> store_;
    RecordingShell shell_;
    engine::RecordingAudioEngine* audio_ = nullptr;
};

TEST_F(FarmSceneBuyTest, AtTheMaximumLineTheJapanSceneChargesAndChangesNothing) {
    expectNothingBoughtAtTheMaximumLine<GameScene>(
        FarmCore::JAPAN, kJapanCeiling,
        [](GameScene* scene) { scene->clickedItemBuyButton(FACTORY_TYPE(1)); });
}

TEST_F(FarmSceneBuyTest, AtTheMaximumLineTheZimbabweSceneChargesAndChangesNothing) {
    expectNothingBoughtAtTheMaximumLine<ZGameScene>(
        FarmCore::ZIMBABWE, kCeiling,
        [](ZGameScene* scene) { scene->clickedItemBuyButtonForZimbabwe(ZDOLLAR_FACTORY_TYPE(1)); });
}

TEST_F(FarmSceneBuyTest, AtTheMaximumLineTheEdoSceneChargesAndChangesNothing) {
    expectNothingBoughtAtTheMaximumLine<EdoGameScene>(
        FarmCore::EDO, kCeiling,
        [](EdoGameScene* scene) { scene->clickedItemBuyButtonForEdo(EDO_FACTORY_TYPE(1)); });
}

}  // namespace
