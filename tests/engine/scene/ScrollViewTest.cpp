#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/render/DrawList.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// A 100 x 200 view at (50, 100) over a red 100 x 600 list, scrolled vertically and showing its
// top first (offset -400), as the shop shows its list.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        director().reset();
        director().setFrameSize(Size(320, 480));
        director().setDesignResolutionSize(320, 480);
        Scene* scene = Scene::create();
        list_ = LayerColor::create(Color4B{255, 0, 0, 255}, 100, 600);
        view_ = ScrollView::create(Size(100, 200), list_);
        view_->setPosition(50, 100);
        view_->setDirection(ScrollView::Direction::Vertical);
        view_->setContentSize(Size(100, 600));
        view_->setContentOffset(Vec2(0, -400));
        scene->addChild(view_);
        director().runWithScene(scene);
    }
    void TearDown() override { director().reset(); }

    static Director& director() { return Director::getInstance(); }
    static void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            director().mainLoop(1.0f / 60);
        }
    }
    // A drag in steps of `step` ending with the finger held still, so nothing glides on.
    static void drag(Vec2 from, Vec2 step, int steps) {
        director().handleTouchBegan(1, from);
        Vec2 at = from;
        for (int i = 0; i < steps; ++i) {
            at += step;
            director().handleTouchMoved(1, at);
        }
        director().handleTouchMoved(1, at);
        director().handleTouchEnded(1, at);
    }
    float offsetY() const { return view_->getContentOffset().y; }

    LayerColor* list_ = nullptr;
    ScrollView* view_ = nullptr;
};

TEST_F(ScrollViewTest, OnlyTheViewRectangleIsDrawn) {
    EXPECT_EQ(view_->getContentSize(), Size(100, 600));
    EXPECT_EQ(list_->getContentSize(), Size(100, 600));
    DrawList list;
    director().getRunningScene()->visit(list, AffineTransform::identity());
    ASSERT_FALSE(list.quads().empty());
    for (const DrawQuad& q : list.quads()) {
        ASSERT_GE(q.clip, 0);
        EXPECT_EQ(list.clips()[q.clip], Rect(50, 100, 100, 200));
    }
    SurfaceRenderer target(320, 480);
    target.render(list, director().getViewport());
    // y downwards in pixels: the view spans rows 180..380 and columns 50..150.
    EXPECT_EQ(target.readPixel(100, 280).r, 255);
    EXPECT_EQ(target.readPixel(100, 175).r, 0);  // the list goes on above, clipped
    EXPECT_EQ(target.readPixel(100, 385).r, 0);
    EXPECT_EQ(target.readPixel(45, 280).r, 0);
}

TEST_F(ScrollViewTest, DraggingMovesTheListVerticallyOnly) {
    drag(Vec2(100, 150), Vec2(3, 10), 6);
    EXPECT_FLOAT_EQ(offsetY(), -340);
    EXPECT_FLOAT_EQ(view_->getContentOffset().x, 0);
    run(0.5f);
    EXPECT_FLOAT_EQ(offsetY(), -340);  // inside the ends: it stays
}

TEST_F(ScrollViewTest, DraggedPastAnEndItBouncesBack) {
    struct Case {
        const char* what;
        Vec2 step;
        float held;  // offset while the finger is still down
        float rest;  // offset after the bounce
    };
    const Case cases[] = {
        {"past the bottom end", Vec2(0, 45), 50, 0},
        {"past the top end", Vec2(0, -10), -500, -400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view_->setContentOffset(Vec2(0, -400));
        director().handleTouchBegan(1, Vec2(100, 200));
        Vec2 at(100, 200);
        for (int i = 0; i < 10; ++i)
            director().handleTouchMoved(1, at += c.step);
        director().handleTouchMoved(1, at);
        EXPECT_FLOAT_EQ(offsetY(), c.held);
        director().handleTouchEnded(1, at);
        run(1.0f / 60);
        EXPECT_NE(offsetY(), c.held);  // on its way
        EXPECT_NE(offsetY(), c.rest);
        run(ScrollView::kBounceDuration);
        EXPECT_FLOAT_EQ(offsetY(), c.rest);
    }
}

TEST_F(ScrollViewTest, AFlickGlidesOnAndSettlesInsideTheEnds) {
    director().handleTouchBegan(1, Vec2(100, 200));
    director().handleTouchMoved(1, Vec2(100, 210));
    director().handleTouchMoved(1, Vec2(100, 240));  // still moving 30 a frame when let go
    director().handleTouchEnded(1, Vec2(100, 240));
    EXPECT_FLOAT_EQ(offsetY(), -360);
    run(1.0f / 60);
    EXPECT_GT(offsetY(), -360);
    run(3);
    EXPECT_FLOAT_EQ(offsetY(), 0);  // glided past the bottom end and came back to it

    view_->setBounceable(false);
    view_->setContentOffset(Vec2(0, -400));
    director().handleTouchBegan(1, Vec2(100, 200));
    director().handleTouchMoved(1, Vec2(100, 180));
    director().handleTouchMoved(1, Vec2(100, 150));
    EXPECT_FLOAT_EQ(offsetY(), -400);  // held at the end
    director().handleTouchEnded(1, Vec2(100, 150));
    run(1);
    EXPECT_FLOAT_EQ(offsetY(), -400);
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrWhileOffAreNotTaken) {
    drag(Vec2(10, 10), Vec2(0, 20), 5);
    EXPECT_FLOAT_EQ(offsetY(), -400);
    view_->setTouchEnabled(false);
    drag(Vec2(100, 200), Vec2(0, 20), 5);
    EXPECT_FLOAT_EQ(offsetY(), -400);
    EXPECT_FALSE(director().getTouchDispatcher().isRegistered(view_));
    view_->setTouchEnabled(true);
    EXPECT_EQ(director().getTouchDispatcher().getPriority(view_), ScrollView::kTouchPriority);
    view_->getParent()->setVisible(false);
    drag(Vec2(100, 200), Vec2(0, 20), 5);
    EXPECT_FLOAT_EQ(offsetY(), -400);
}

TEST_F(ScrollViewTest, ADragCutShortPastAnEndStillEndsInsideTheEnds) {
    struct Case {
        const char* what;
        void (*cut)(ScrollView* view);
    };
    const Case cases[] = {
        {"touch switched off (a board locking itself)",
         [](ScrollView* view) { view->setTouchEnabled(false); }},
        {"taken off the screen and put back",
         [](ScrollView* view) {
             RefPtr<ScrollView> keep(view);
             Node* parent = view->getParent();
             view->removeFromParentAndCleanup(false);
             parent->addChild(view);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view_->setTouchEnabled(true);
        view_->setContentOffset(Vec2(0, -400));
        director().handleTouchBegan(1, Vec2(100, 200));
        director().handleTouchMoved(1, Vec2(100, 150));
        director().handleTouchMoved(1, Vec2(100, 100));
        ASSERT_FLOAT_EQ(offsetY(), -500);  // past the top end, finger still down
        c.cut(view_);
        run(ScrollView::kBounceDuration + 1.0f / 60);
        EXPECT_FLOAT_EQ(offsetY(), -400);
        director().handleTouchEnded(1, Vec2(100, 100));
        EXPECT_FALSE(view_->isDragging());
    }
}

TEST_F(ScrollViewTest, AnAnimatedOffsetArrivesAfterTheBounceTime) {
    view_->setContentOffset(Vec2(0, -100), true);
    EXPECT_FLOAT_EQ(offsetY(), -400);
    run(ScrollView::kBounceDuration);
    EXPECT_FLOAT_EQ(offsetY(), -100);
    view_->removeFromParent();  // leaves the dispatcher
    EXPECT_FALSE(director().getTouchDispatcher().isRegistered(view_));
}

}  // namespace

TEST_F(ScrollViewTest, AButtonScrolledOutOfTheViewLeavesTheTouchToWhatIsShownThere) {
    // A row's button on the list at list y 150, shown at screen y 250 inside the view; a button
    // of the screen's own sits just above the view, where the list's upper part is hidden.
    int rowPresses = 0, screenPresses = 0;
    auto* screenButton =
        MenuItemSprite::create(Sprite::create(), Sprite::create(), [&](Node*) { ++screenPresses; });
    screenButton->setContentSize(Size(80, 40));
    auto* screenMenu = Menu::create(screenButton);
    screenMenu->setPosition(100, 330);
    view_->getParent()->addChild(screenMenu);
    // Registered later, the row's menu is asked first, as the shop's rows are.
    auto* rowButton =
        MenuItemSprite::create(Sprite::create(), Sprite::create(), [&](Node*) { ++rowPresses; });
    rowButton->setContentSize(Size(80, 40));
    auto* rowMenu = Menu::create(rowButton);
    rowMenu->setPosition(50, 550);
    list_->addChild(rowMenu);
    run(0.1f);

    // Shown: the row's button takes the press.
    const Vec2 row = rowMenu->convertToWorldSpace(Vec2());
    ASSERT_LT(row.y, 300);
    director().handleTouchBegan(1, row);
    director().handleTouchEnded(1, row);
    EXPECT_EQ(rowPresses, 1);

    // Scrolled up under the screen's button, outside the view: the screen's button answers.
    view_->setContentOffset(Vec2(0, -400 + (330 - row.y)));
    const Vec2 hidden = rowMenu->convertToWorldSpace(Vec2());
    ASSERT_NEAR(hidden.y, 330, 0.5f);
    director().handleTouchBegan(1, Vec2(100, 330));
    director().handleTouchEnded(1, Vec2(100, 330));
    EXPECT_EQ(rowPresses, 1);
    EXPECT_EQ(screenPresses, 1);
}
