// The farm scenes' own purchase operation, called directly as the shop board calls it.
#include <gtest/gtest.h>

#include "engine/store/UserDefault.h"
#include "game/play/EdoGameScene.h"
#include "game/play/GameScene.h"
#include "game/play/ZGameScene.h"
#include "game/store/BackupFileManager.h"
#include "tests/game/play/LaunchedGameFixture.h"

namespace {

constexpr long long kJapanCeiling = 999999999999999999LL;
constexpr long long kCeiling = 9000000000000000000LL;

class FarmSceneBuyTest : public LaunchedGameTest {
protected:
    // Launches on `farm` with the score at the farm's ceiling and type 1 bought up to its maximum
    // line, then presses that row's buy through `buy`: nothing may be charged, bought, saved or
    // played.
    template <class Scene>
    void expectNothingBoughtAtTheMaximumLine(FarmCore::FARM_TYPE farm, long long rich,
                                             void (*buy)(Scene*)) {
        SCOPED_TRACE(static_cast<int>(farm));
        ASSERT_TRUE(BackupFileManager::backupGameScore(rich, farm));
        ASSERT_TRUE(BackupFileManager::backupGameTotalScore(rich, farm));
        launch(farm);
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
