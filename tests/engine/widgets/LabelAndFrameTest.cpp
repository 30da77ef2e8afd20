/*
 * Builds text labels and nine-slice frames, visits them into a DrawList and checks the quads that
 * come out rather than pixels on a screen. Each node gets its text, colour or size before the
 * visit whose quads are checked. Both suites are aliases of one fixture class, whose TearDown
 * frees what the create() calls left in the autorelease pool.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/DrawList.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/StretchableFrame.h"
#include "engine/scene/TextLabel.h"
#include "tests/support/SheetFixture.h"

using namespace engine;

namespace {

// Leaves nothing in the autorelease pool behind it.
class Drained : public ::testing::Test {
protected:
    // Runs after the test body, so the nodes live through every check without a release in the
    // tests.
    void TearDown() override { AutoreleasePool::getInstance().drain(); }
};
using TextLabelTest = Drained;
using StretchableFrameTest = Drained;

TEST_F(TextLabelTest, ContentSizeFollowsTheText) {
    TextLabel* label = TextLabel::create("12", "Arial", 27);
    ASSERT_NE(label, nullptr);
    const Size two = label->getContentSize();
    EXPECT_GT(two.width, 0);
    EXPECT_GT(two.height, 20);
    label->setString("1234");
    // Twice the digits come out about twice as wide; 1.5 leaves room for rounding.
    EXPECT_GT(label->getContentSize().width, two.width * 1.5f);
    EXPECT_EQ(label->getContentSize().height, two.height);
    label->setString("");
    EXPECT_EQ(label->getContentSize().width, 0);
    EXPECT_GT(label->getContentSize().height, 0);  // an empty line keeps its height
    DrawList list;
    label->visit(list, AffineTransform::identity());
    EXPECT_TRUE(list.quads().empty());

    label->setString("Plumvale");
    label->setColor(Color3B{255, 0, 0});
    // The empty label added nothing to this list, so the one quad counted next comes from this
    // visit.
    label->visit(list, AffineTransform::identity());
    ASSERT_EQ(list.quads().size(), 1u);
    EXPECT_EQ(list.quads()[0].color.r, 255);
    EXPECT_EQ(list.quads()[0].color.g, 0);
    EXPECT_EQ(list.quads()[0].texture, label->getTexture());
}

TEST_F(StretchableFrameTest, CornersKeepTheirSizeAndTheRestStretches) {
    testsupport::SheetFixture sheet;
    testsupport::writeSolidPng((sheet.dir().path() / "images/frame.png").string(), 30, 30,
                               {255, 255, 255, 255});
    StretchableFrame* frame = StretchableFrame::create("frame.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getContentSize(), Size(30, 30));
    EXPECT_EQ(frame->getCapInsets(), Rect(10, 10, 10, 10));

    struct Case {
        Size box;
        std::vector<float> xs, ys;  // the quads' left and bottom edges
    };
    // At 100 wide, two caps of 10 leave 80 between them, so the columns start at 0, 10 and 90. A
    // box 10 wide cannot hold 20 of caps: each gets 5, and the middle column starts at 5 with no
    // width. At 14 high each cap gets 7.
    const Case cases[] = {
        {Size(100, 50), {0, 10, 90}, {0, 10, 40}},
        {Size(10, 14), {0, 5, 5}, {0, 7, 7}},  // too small: the caps share the room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.width);
        frame->setAnchorPoint(Vec2(0, 0));
        frame->setContentSize(c.box);
        DrawList list;
        frame->visit(list, AffineTransform::identity());
        std::vector<float> xs, ys;
        for (const DrawQuad& q : list.quads()) {
            if (std::find(xs.begin(), xs.end(), q.corners[0].x) == xs.end())
                xs.push_back(q.corners[0].x);
            if (std::find(ys.begin(), ys.end(), q.corners[0].y) == ys.end())
                ys.push_back(q.corners[0].y);
        }
        std::sort(xs.begin(), xs.end());
        std::sort(ys.begin(), ys.end());
        std::vector<float> wantX = c.xs, wantY = c.ys;
        // Turns {0, 5, 5} into {0, 5}, as the search above does with the drawn edges, so the check
        // holds whether or not a slice without width is drawn.
        wantX.erase(std::unique(wantX.begin(), wantX.end()), wantX.end());
        wantY.erase(std::unique(wantY.begin(), wantY.end()), wantY.end());
        EXPECT_EQ(xs, wantX);
        EXPECT_EQ(ys, wantY);
        // Every slice keeps its texels; the corner slices are 10 x 10 texels.
        EXPECT_EQ(list.quads().front().source, Rect(0, 0, 10, 10));
    }
}

TEST_F(StretchableFrameTest, ASheetFrameIsSlicedInsideItsRectangle) {
    testsupport::SheetFixture sheet;  // "note.png" is {{40,0},{48,24}} of the sheet
    testsupport::LogCapture log;
    StretchableFrame* frame = StretchableFrame::create("note.png");
    EXPECT_TRUE(log.lines().empty());  // found as a frame, no file looked for
    EXPECT_EQ(frame->getTexture(), TextureCache::getInstance().textureForKey("sheet.png"));
    EXPECT_EQ(frame->getRegion(), Rect(40, 0, 48, 24));
    EXPECT_EQ(frame->getContentSize(), Size(48, 24));
    frame->setContentSize(Size(200, 60));
    DrawList list;
    frame->visit(list, AffineTransform::identity());
    ASSERT_EQ(list.quads().size(), 9u);
    // The caps are a third of the frame, 48 / 3 = 16 by 24 / 3 = 8, so the last one starts at 40 +
    // 32 = 72 and 0 + 16 = 16.
    EXPECT_EQ(list.quads().front().source, Rect(40, 0, 16, 8));  // top-left cap
    EXPECT_EQ(list.quads().back().source, Rect(72, 16, 16, 8));  // bottom-right cap
}

}  // namespace
