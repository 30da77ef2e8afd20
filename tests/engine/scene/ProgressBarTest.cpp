/*
 * Checks which part of a picture a progress bar shows, and that the quad it draws agrees. Each
 * test wraps a sprite frame in a bar and sets midpoint, change rate and percentage. It then reads
 * the visible rectangle in the node's units, or visits the bar into a draw list and reads the
 * quad's corners and source texels. Those outputs are compared because screen area and texels must
 * be cut by the same amount, or the picture would stretch.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "tests/support/SheetFixture.h"

using namespace engine;

namespace {

class ProgressBarTest : public ::testing::Test {
protected:
    // The tests don't mention this member: it is built with the fixture before each body and lives
    // until the body ends.
    testsupport::SheetFixture sheet_;
};

// The fever meter's bar: midpoint (0, 1), change rate (1, 0), over the 48 x 24 "note.png" frame
// at texel (40, 0).
TEST_F(ProgressBarTest, AHorizontalBarShrinksTowardItsLeftEnd) {
    ProgressBar* bar = ProgressBar::create(Sprite::createWithSpriteFrameName("note.png"));
    ASSERT_NE(bar, nullptr);
    bar->setMidpoint(Vec2(0, 1));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setAnchorPoint(Vec2(0, 0));
    EXPECT_EQ(bar->getContentSize(), Size(48, 24));

    struct Case {
        float percentage;
        Rect visible;
        Rect source;
    };
    // The width is the percentage of 48, so 75 gives 36. The left end stays put, so the source
    // keeps starting at texel 40. 1/48 of the bar, about 2.08 %, leaves one texel column.
    const Case cases[] = {
        {100, Rect(0, 0, 48, 24), Rect(40, 0, 48, 24)},
        {75, Rect(0, 0, 36, 24), Rect(40, 0, 36, 24)},
        {50, Rect(0, 0, 24, 24), Rect(40, 0, 24, 24)},
        {1.0f / 48 * 100, Rect(0, 0, 1, 24), Rect(40, 0, 1, 24)},
        {150, Rect(0, 0, 48, 24), Rect(40, 0, 48, 24)},  // clamped to 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percentage);
        bar->setPercentage(c.percentage);
        const Rect v = bar->visibleRect();
        EXPECT_NEAR(v.origin.x, c.visible.origin.x, 1e-3);
        EXPECT_NEAR(v.size.width, c.visible.size.width, 1e-3);
        EXPECT_NEAR(v.size.height, c.visible.size.height, 1e-3);
        DrawList list;
        bar->visit(list, AffineTransform::identity());
        ASSERT_EQ(list.quads().size(), 1u);
        const DrawQuad& q = list.quads()[0];
        EXPECT_NEAR(q.source.origin.x, c.source.origin.x, 1e-3);
        EXPECT_NEAR(q.source.size.width, c.source.size.width, 1e-3);
        EXPECT_NEAR(q.source.size.height, c.source.size.height, 1e-3);
        // With the anchor at (0, 0) and an identity transform, the corners are in the bar's own
        // coordinates.
        EXPECT_NEAR(q.corners[0].x, 0, 1e-3);
        EXPECT_NEAR(q.corners[1].x, c.visible.size.width, 1e-3);
        EXPECT_NEAR(q.corners[2].y, 24, 1e-3);
    }
    // An empty bar adds no quad at all, not one of zero width.
    bar->setPercentage(0);
    EXPECT_EQ(bar->getPercentage(), 0);
    DrawList empty;
    bar->visit(empty, AffineTransform::identity());
    EXPECT_TRUE(empty.quads().empty());
    bar->setPercentage(-5);
    EXPECT_EQ(bar->getPercentage(), 0);
}

TEST_F(ProgressBarTest, MidpointAndRateChooseTheVisiblePart) {
    ProgressBar* bar = ProgressBar::create(Sprite::createWithSpriteFrameName("note.png"));
    struct Case {
        const char* what;
        Vec2 midpoint, rate;
        float percentage;
        Rect visible;
    };
    // On each axis the expected size is full * (1 - rate + rate * percentage / 100), and the
    // origin is midpoint * (full - size). From the right at 25: 48 * 0.25 = 12 wide, starting at 1
    // * (48 - 12) = 36. At half rate and 0 percent, 48 * 0.5 = 24 remains.
    const Case cases[] = {
        {"from the right", Vec2(1, 0), Vec2(1, 0), 25, Rect(36, 0, 12, 24)},
        {"from the centre, both axes", Vec2(0.5f, 0.5f), Vec2(1, 1), 50, Rect(12, 6, 24, 12)},
        {"upwards from the bottom", Vec2(0, 0), Vec2(0, 1), 25, Rect(0, 0, 48, 6)},
        {"half rate", Vec2(0, 0), Vec2(0.5f, 0), 0, Rect(0, 0, 24, 24)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        const Rect v = bar->visibleRect();
        EXPECT_NEAR(v.origin.x, c.visible.origin.x, 1e-3);
        EXPECT_NEAR(v.origin.y, c.visible.origin.y, 1e-3);
        EXPECT_NEAR(v.size.width, c.visible.size.width, 1e-3);
        EXPECT_NEAR(v.size.height, c.visible.size.height, 1e-3);
    }
}

TEST_F(ProgressBarTest, TrimmedPicturesAreCutWhereTheyLie) {
    // "coin.png" keeps x 2..32 of its 32 x 32 picture: at 50 % (x 0..16) the quad covers 2..16.
    ProgressBar* bar = ProgressBar::create(Sprite::createWithSpriteFrameName("coin.png"));
    bar->setAnchorPoint(Vec2(0, 0));
    bar->setMidpoint(Vec2(0, 1));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(50);
    DrawList list;
    bar->visit(list, AffineTransform::identity());
    ASSERT_EQ(list.quads().size(), 1u);
    const DrawQuad& q = list.quads()[0];
    EXPECT_NEAR(q.corners[0].x, 2, 1e-3);
    EXPECT_NEAR(q.corners[1].x, 16, 1e-3);
    // The left edge is not cut, so the source starts at the frame's own edge. Its width is 16 - 2
    // = 14, and the change rate of 0 on y keeps the whole 28 rows.
    EXPECT_NEAR(q.source.origin.x, 2, 1e-3);
    EXPECT_NEAR(q.source.size.width, 14, 1e-3);
    EXPECT_NEAR(q.source.size.height, 28, 1e-3);
}

}  // namespace
