/*
 * Checks the scales that WindowUtility derives from a design size: exact ratios to 640 x 960, and
 * a display type of 1.0 or 0.5 per axis. calculateDisplayScale stores them, so it must run before
 * the getters.
 */
#include "game/util/WindowUtility.h"

#include <gtest/gtest.h>

namespace {

struct ScaleCase {
    float width, height;
    float scaleX, scaleY, typeX, typeY;
};

TEST(WindowUtility, DisplayScalesFollowTheDesignSize) {
    const ScaleCase cases[] = {
        {640, 1136, 1.0f, 1136.0f / 960.0f, 1.0f, 1.0f},
        {640, 1024, 1.0f, 1024.0f / 960.0f, 1.0f, 1.0f},
        {640, 960, 1.0f, 1.0f, 1.0f, 1.0f},
        {320, 480, 0.5f, 0.5f, 0.5f, 0.5f},
        {639, 1136, 639.0f / 640.0f, 1136.0f / 960.0f, 0.5f, 1.0f},
    };
    for (const ScaleCase& c : cases) {
        WindowUtility::calculateDisplayScale(c.width, c.height);
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_FLOAT_EQ(WindowUtility::getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(WindowUtility::getScaleY(), c.scaleY);
        EXPECT_EQ(WindowUtility::getDisplayTypeScaleX(), c.typeX);
        EXPECT_EQ(WindowUtility::getDisplayTypeScaleY(), c.typeY);
        // Lengths follow the type, not the ratio: at 639 wide, 100 becomes 50.
        EXPECT_EQ(WindowUtility::resizeWidthOnDisplayType(100), 100 * c.typeX);
        EXPECT_EQ(WindowUtility::resizeHeightOnDisplayType(100), 100 * c.typeY);
    }
}

}  // namespace
