/*
 * Checks that a label measures itself again whenever its string changes and draws its text as one
 * quad, tinted with its colour and taken from its own texture.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/scene/TextLabel.h"
#include "tests/support/EngineFrames.h"

using namespace engine;

namespace {

using TextLabelTest = testsupport::DrainedTest;

TEST_F(TextLabelTest, ContentSizeFollowsTheText) {
    TextLabel* label = TextLabel::create("12", "Arial", 27);
    ASSERT_NE(label, nullptr);
    const Size two = label->getContentSize();
    EXPECT_GT(two.width, 0);
    EXPECT_GT(two.height, 20);
    label->setString("1234");
    // Twice the digits should be about twice as wide; the factor 1.5 leaves slack for the font's
    // metrics.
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
    // The list is reused: the empty label added nothing, so the single quad below comes from this
    // visit.
    label->visit(list, AffineTransform::identity());
    ASSERT_EQ(list.quads().size(), 1u);
    EXPECT_EQ(list.quads()[0].color.r, 255);
    EXPECT_EQ(list.quads()[0].color.g, 0);
    EXPECT_EQ(list.quads()[0].texture, label->getTexture());
}

}  // namespace
