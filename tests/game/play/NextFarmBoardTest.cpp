// The boards announcing the next farm, through the operations the scenes call by name.
#include <gtest/gtest.h>

#include "engine/res/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "game/play/GameScene.h"
#include "game/play/ZGameScene.h"
#include "tests/game/play/LaunchedGameFixture.h"

namespace {

class NextFarmBoardTest : public LaunchedGameTest {
protected:
    // The board is up with its picture, recorded as shown, and there only once.
    template <class Scene>
    void expectBoardShown(Scene* scene, const char* picture, const char* record) {
        // The cast gives null both for a missing board and for a node that is no sprite, so one
        // assertion covers the two.
        const auto* board = dynamic_cast<const engine::Sprite*>(scene->getHelpBoard());
        ASSERT_NE(board, nullptr);
        // Comparing pointers relies on the cache handing out the same texture again for the same
        // picture name.
        EXPECT_EQ(board->getTexture(), engine::TextureCache::getInstance().addImage(picture));
        EXPECT_EQ(board->getParent(), scene);
        EXPECT_EQ(MGRecordIO::maxRecord(record), 1);
    }
};

TEST_F(NextFarmBoardTest, TheJapanSceneShowsTheZimbabweBoardAndItsOkPlaysOn) {
    launch(FarmCore::JAPAN);
    auto* scene = dynamic_cast<GameScene*>(FarmScene::running());
    ASSERT_NE(scene, nullptr);
    scene->showZimbabweBoard();
    expectBoardShown(scene, "help_7.png", "showed_help_zimbabwe");
    // Kept so that the second call can be shown to leave the very same node up, not an equal new
    // one.
    const engine::Node* first = scene->getHelpBoard();
    scene->showZimbabweBoard();
    EXPECT_EQ(scene->getHelpBoard(), first) << "a second board over the first";
    // Touches are switched off first; otherwise the last check would pass even if the OK handler
    // never switched them on.
    scene->getTouchLayer()->touchOff();
    scene->selector_clickedZimbabweBoard(nullptr);
    EXPECT_EQ(scene->getHelpBoard(), nullptr);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_TRUE(scene->getTouchLayer()->isTouchEnabled());
}

TEST_F(NextFarmBoardTest, TheZimbabweSceneShowsTheEdoBoardAndItsOkPlaysOn) {
    launch(FarmCore::ZIMBABWE);
    auto* scene = dynamic_cast<ZGameScene*>(FarmScene::running());
    ASSERT_NE(scene, nullptr);
    scene->showEdoBoard();
    expectBoardShown(scene, "help_8.png", "showed_help_edo");
    // The two boards have separate records, so showing the Edo board must not mark the Zimbabwe
    // one as shown.
    EXPECT_EQ(MGRecordIO::maxRecord("showed_help_zimbabwe"), 0);
    scene->getTouchLayer()->touchOff();
    scene->selector_clickedEdoBoard(nullptr);
    EXPECT_EQ(scene->getHelpBoard(), nullptr);
    EXPECT_TRUE(scene->getTouchLayer()->isTouchEnabled());
}

}  // namespace
