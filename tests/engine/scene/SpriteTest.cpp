/*
 * Covers how a sprite turns a frame, a file or a texture rectangle into a content size, a bounding
 * box and one drawn quad. The tests set up a sprite, draw it into a list and compare the quad's
 * source rectangle and corners. Corners run from the source's bottom-left through bottom-right and
 * top-right to top-left, and they keep that order when the picture is flipped or turned. The
 * frames come from a sheet which the fixture loads before each test body.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/scene/SceneFixtures.h"
#include "tests/support/SheetFixture.h"

using namespace engine;

namespace {

class SpriteTest : public ::testing::Test {
protected:
    // Looks the name up in the shared cache, so it depends on sheet_ having been constructed
    // first.
    static SpriteFrame* frame(const char* name) {
        return SpriteFrameCache::getInstance().spriteFrameByName(name);
    }

    testsupport::SheetFixture sheet_;
};

TEST_F(SpriteTest, AFrameGivesContentSizeCentredAnchorAndBoundingBox) {
    Sprite* coin = Sprite::createWithSpriteFrameName("coin.png");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getContentSize(), Size(32, 32));  // the untrimmed size
    EXPECT_EQ(coin->getAnchorPoint(), Vec2(0.5f, 0.5f));
    coin->setPosition(100, 50);
    // The centred anchor puts half the size on each side: 100 - 16 = 84 and 50 - 16 = 34.
    EXPECT_EQ(coin->boundingBox(), Rect(84, 34, 32, 32));
    coin->setScale(2);
    // Scaling works around the anchor: the size doubles to 64, so the corner moves to 100 - 32 =
    // 68 and 50 - 32 = 18.
    EXPECT_EQ(coin->boundingBox(), Rect(68, 18, 64, 64));
    coin->setScale(1);

    // The kept 30 x 28 part sits centred in 32 x 32, moved by the offset (1, -2).
    DrawList list = drawn(coin);
    ASSERT_EQ(list.quads().size(), 1u);
    const DrawQuad& q = list.quads()[0];
    EXPECT_EQ(q.texture, TextureCache::getInstance().textureForKey("sheet.png"));
    EXPECT_EQ(q.source, Rect(2, 4, 30, 28));
    // Left margin (32 - 30) / 2 + 1 = 2, bottom margin (32 - 28) / 2 - 2 = 0, both added to the
    // box corner (84, 34).
    EXPECT_EQ(q.corners[0], Vec2(84 + 2, 34 + 0));
    EXPECT_EQ(q.corners[2], Vec2(84 + 32, 34 + 28));
}

TEST_F(SpriteTest, ChangingTheFrameChangesPictureAndSize) {
    Sprite* s = Sprite::createWithSpriteFrame(frame("coin.png"));
    EXPECT_TRUE(s->isFrameDisplayed(frame("coin.png")));
    s->setDisplayFrame(frame("note.png"));
    EXPECT_TRUE(s->isFrameDisplayed(frame("note.png")));
    EXPECT_FALSE(s->isFrameDisplayed(frame("coin.png")));
    EXPECT_EQ(s->getContentSize(), Size(48, 24));
    EXPECT_EQ(s->getTextureRect(), Rect(40, 0, 48, 24));
    SpriteFrame* shown = s->displayFrame();
    EXPECT_EQ(shown->getRect(), Rect(40, 0, 48, 24));
    EXPECT_EQ(shown->getOriginalSize(), Size(48, 24));
    s->setDisplayFrame(nullptr);  // ignored
    EXPECT_TRUE(s->isFrameDisplayed(frame("note.png")));

    // A frame from another texture switches the texture too.
    Texture* other = TextureCache::getInstance().addImage("other.png");
    s->setDisplayFrame(SpriteFrame::create(other, Rect(0, 0, 16, 16)));
    EXPECT_EQ(s->getTexture(), other);
    EXPECT_EQ(s->getContentSize(), Size(16, 16));
}

TEST_F(SpriteTest, FilesTexturesAndRects) {
    Sprite* whole = Sprite::create("other.png");
    EXPECT_EQ(whole->getContentSize(), Size(16, 16));
    EXPECT_EQ(whole->getTextureRect(), Rect(0, 0, 16, 16));
    Sprite* part = Sprite::create("sheet.png", Rect(8, 8, 20, 10));
    EXPECT_EQ(part->getContentSize(), Size(20, 10));
    // The content size follows the new rectangle, while the texture stays the same.
    part->setTextureRect(Rect(0, 0, 4, 6));
    EXPECT_EQ(part->getContentSize(), Size(4, 6));
    EXPECT_EQ(drawn(part).quads()[0].source, Rect(0, 0, 4, 6));
    Sprite* fromTexture =
        Sprite::createWithTexture(TextureCache::getInstance().addImage("sheet.png"));
    EXPECT_EQ(fromTexture->getContentSize(), Size(128, 64));
}

TEST_F(SpriteTest, MissingFilesAndFramesShowTheEmptyTexture) {
    testsupport::LogCapture log;
    Sprite* noFile = Sprite::create("nowhere.png");
    Sprite* noFrame = Sprite::createWithSpriteFrameName("nothing.png");
    // Asks for the same missing name a second time, so that the count below can show it is logged
    // once only.
    Sprite* again = Sprite::createWithSpriteFrameName("nothing.png");
    for (Sprite* s : {noFile, noFrame, again}) {
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->getTexture(), nullptr);
        EXPECT_EQ(s->getTexture()->getContentSize(), Size(1, 1));
        EXPECT_EQ(s->getContentSize(), Size(1, 1));
        EXPECT_EQ(drawn(s).quads().size(), 1u);
    }
    EXPECT_EQ(log.count("nowhere.png"), 1u);
    EXPECT_EQ(log.count("nothing.png"), 1u);
    Sprite* s = Sprite::create("other.png");
    // Null does not leave the sprite without a texture; the shared empty texture takes its place.
    s->setTexture(nullptr);
    EXPECT_EQ(s->getTexture(), TextureCache::getInstance().emptyTexture());
}

TEST_F(SpriteTest, FlipsMirrorThePictureAndItsOffset) {
    Sprite* s = Sprite::createWithSpriteFrameName("coin.png");
    s->setAnchorPoint(Vec2(0, 0));
    // Mirroring happens inside the untrimmed width of 32: the part from x = 2 to 32 lands on 32 -
    // 32 = 0 to 32 - 2 = 30.
    s->setFlipX(true);
    DrawList list = drawn(s);
    const DrawQuad& q = list.quads()[0];
    // The picture's left edge goes right; the offset +1 becomes -1: x from 0 to 30.
    EXPECT_EQ(q.corners[0], Vec2(30, 0));
    // Corner 1 is the source's bottom-right, which now lies on the left.
    EXPECT_EQ(q.corners[1], Vec2(0, 0));
    EXPECT_EQ(q.corners[2], Vec2(0, 28));
    s->setFlipX(false);
    // Unflipped, the part spans y from 0 to 28, so mirrored in a height of 32 it spans 4 to 32.
    s->setFlipY(true);
    // y from 4 to 32, the picture's bottom at the top.
    EXPECT_EQ(drawn(s).quads()[0].corners[0], Vec2(2, 32));
    EXPECT_EQ(drawn(s).quads()[0].corners[3], Vec2(2, 4));
}

TEST_F(SpriteTest, RotatedFramesAreTurnedBack) {
    Sprite* s = Sprite::createWithSpriteFrameName("turned.png");
    s->setAnchorPoint(Vec2(0, 0));
    EXPECT_EQ(s->getContentSize(), Size(10, 20));
    // The quad is copied, so the checks do not depend on how long the list lives.
    const DrawQuad q = drawn(s).quads()[0];
    EXPECT_EQ(q.source, Rect(96, 0, 20, 10));  // stored 20 wide, 10 high
    // The stored bottom-left corner is the picture's bottom-right.
    EXPECT_EQ(q.corners[0], Vec2(10, 0));
    // The stored bottom edge, 20 long, runs up the picture's right side: a quarter turn
    // counterclockwise.
    EXPECT_EQ(q.corners[1], Vec2(10, 20));
    EXPECT_EQ(q.corners[2], Vec2(0, 20));
    EXPECT_EQ(q.corners[3], Vec2(0, 0));
}

TEST_F(SpriteTest, OpacityAndColourReachTheQuad) {
    Sprite* s = Sprite::create("other.png");
    s->setOpacity(100);
    s->setColor(Color3B{10, 20, 30});
    const DrawQuad q = drawn(s).quads()[0];
    EXPECT_EQ(q.color.a, 100);
    EXPECT_EQ(q.color.r, 10);
    // A fully transparent sprite adds no quad at all, rather than one with alpha 0.
    s->setOpacity(0);
    EXPECT_TRUE(drawn(s).quads().empty());
}

}  // namespace
