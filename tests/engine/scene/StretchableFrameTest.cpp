/*
 * Checks how a frame is cut three by three and laid out when its box is resized. The cap insets
 * default to the middle third of the frame, corner slices keep their size while there is room, and
 * the middle row and column take up the rest. The tests resize a frame, visit it into a draw list
 * and read the slices' edges or source rectangles.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/StretchableFrame.h"
#include "tests/support/EngineFrames.h"
#include "tests/support/SheetFixture.h"

using namespace engine;

namespace {

using StretchableFrameTest = testsupport::DrainedTest;

TEST_F(StretchableFrameTest, CornersKeepTheirSizeAndTheRestStretches) {
    testsupport::SheetFixture sheet;
    // The image must be in the fixture's directory before create looks for it.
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
    // In a width of 100 the right cap starts at 100 - 10 = 90. A width of 10 cannot hold two caps
    // of 10, so each gets 5 and the middle column shrinks to nothing at x = 5.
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
        // Slices share edges, so each distinct value is kept once.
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
        // Expected edges may repeat, as in 0, 5, 5, while the collected ones do not, so both sides
        // are reduced to distinct values.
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
    // Thirds of 48 x 24 give 16 x 8 caps, shifted by the region's left edge at 40; the last starts
    // at 40 + 32 = 72 and 0 + 16 = 16.
    EXPECT_EQ(list.quads().front().source, Rect(40, 0, 16, 8));  // top-left cap
    EXPECT_EQ(list.quads().back().source, Rect(72, 16, 16, 8));  // bottom-right cap
}

}  // namespace
