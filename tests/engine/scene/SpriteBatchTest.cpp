/*
 * Checks that a batch built on one texture takes sprites of that texture and turns away other
 * nodes without attaching them. The fixture supplies the sheet and its named frames; each test
 * adds children and then reads back the child list, the captured log and, in the first test, the
 * quads a draw yields. A sprite standing in for a missing frame is accepted although its texture
 * is the empty one, not the batch's.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatch.h"
#include "tests/engine/scene/SceneFixtures.h"
#include "tests/support/SheetFixture.h"

using namespace engine;

namespace {

class SpriteBatchTest : public ::testing::Test {
protected:
    testsupport::SheetFixture sheet_;
};

TEST_F(SpriteBatchTest, TakesOnlySpritesOfItsTexture) {
    SpriteBatch* batch = SpriteBatch::create("sheet.png");
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getTexture(), TextureCache::getInstance().textureForKey("sheet.png"));
    // Starts after the batch exists, so only lines logged by the adds below are counted.
    testsupport::LogCapture log;
    batch->addChild(Sprite::createWithSpriteFrameName("coin.png"));
    batch->addChild(Sprite::createWithSpriteFrameName("note.png"), 2);
    batch->addChild(Sprite::createWithSpriteFrameName("flash.png"), -1, 7);
    EXPECT_EQ(batch->getChildrenCount(), 3u);
    EXPECT_TRUE(log.lines().empty());

    batch->addChild(Sprite::create("other.png"));
    batch->addChild(Sprite::create("other.png"), 1, 9);
    batch->addChild(Node::create());
    EXPECT_EQ(batch->getChildrenCount(), 3u);
    EXPECT_EQ(log.count("refused"), 3u);
    // Tag 9 went to a refused sprite, so a null result shows it was not attached.
    EXPECT_EQ(batch->getChildByTag(9), nullptr);

    // Drawn in child order (ascending z): flash, coin, note, all from the sheet.
    DrawList list = drawn(batch);
    ASSERT_EQ(list.quads().size(), 3u);
    EXPECT_EQ(list.quads()[0].source, Rect(0, 40, 8, 8));
    EXPECT_EQ(list.quads()[1].source, Rect(2, 4, 30, 28));
    EXPECT_EQ(list.quads()[2].source, Rect(40, 0, 48, 24));
    for (const DrawQuad& q : list.quads())
        EXPECT_EQ(q.texture, batch->getTexture());
}

// A coin whose frame is missing still belongs where the game put it (it is counted, merged and
// pointed at); it just shows nothing.
TEST_F(SpriteBatchTest, KeepsTheStandInOfAMissingFrame) {
    SpriteBatch* batch = SpriteBatch::create("sheet.png");
    testsupport::LogCapture log;
    Sprite* lost = Sprite::createWithSpriteFrameName("no-such-coin.png");
    ASSERT_EQ(lost->getTexture(), TextureCache::getInstance().emptyTexture());
    batch->addChild(lost, 3, 22);
    EXPECT_EQ(batch->getChildByTag(22), lost);
    EXPECT_EQ(lost->getParent(), batch);
    // Only lines naming the batch are counted, because the missing frame is logged under its own
    // name.
    EXPECT_EQ(log.count("SpriteBatch"), 0);
}

}  // namespace
