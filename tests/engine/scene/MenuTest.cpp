/*
 * Sends touches through the director to a menu of two buttons and checks which callbacks run. A
 * touch that begins on a button is claimed by the menu, which shows the pressed picture while the
 * finger is on that button and runs the callback only if the release is there too. Touches the
 * menu does not claim go on to a recording layer, whose log shows the difference. A menu that is
 * off or hidden claims nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/TouchRecorder.h"
#include "tests/support/EngineFrames.h"

using namespace engine;

namespace {

Node* picture(float w, float h) {
    Node* node = Node::create();
    node->setContentSize(Size(w, h));
    return node;
}

}  // namespace

// A scene with a touch layer at the bottom and, above it, a menu at (200, 300) with a shop
// button at its centre and a second button 100 higher. Each button is 100 x 40.
class MenuTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        under = TouchRecorder::create();
        scene->addChild(under);
        shop = MenuItemSprite::create(picture(100, 40), picture(100, 42),
                                      [this](Node* sender) { pressedBy.push_back(sender); });
        other = MenuItemSprite::create(picture(100, 40), picture(100, 40),
                                       [this](Node* sender) { pressedBy.push_back(sender); });
        // This is in the menu's space, so on screen the button's centre is (200, 400) and it
        // covers y 380 to 420, clear of the shop's 280 to 320.
        other->setPosition(0, 100);
        menu = Menu::create(shop, other);
        menu->setPosition(200, 300);
        scene->addChild(menu);
        director().runWithScene(scene);
    }

    void tap(Vec2 at) {
        director().handleTouchBegan(1, at);
        director().handleTouchEnded(1, at);
    }

    Scene* scene = nullptr;
    TouchRecorder* under = nullptr;
    Menu* menu = nullptr;
    MenuItemSprite* shop = nullptr;
    MenuItemSprite* other = nullptr;
    // Senders in the order pressed. They are compared as addresses and not dereferenced, so a
    // removed node may stay in the list.
    std::vector<Node*> pressedBy;
};

TEST_F(MenuTest, ATapOnAButtonActivatesItAndSwallowsTheTouch) {
    // Inside the shop button, which covers x 150 to 250 and y 280 to 320.
    tap(Vec2(240, 310));
    EXPECT_EQ(pressedBy, (std::vector<Node*>{shop}));
    EXPECT_TRUE(under->log.empty());
    tap(Vec2(400, 310));  // beside the buttons: the layer underneath gets it
    EXPECT_EQ(pressedBy.size(), 1u);
    EXPECT_EQ(under->log, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(MenuTest, ThePressedPictureShowsWhileTheFingerStaysOnTheButton) {
    director().handleTouchBegan(1, Vec2(200, 300));
    EXPECT_TRUE(shop->getPressedImage()->isVisible());
    EXPECT_FALSE(shop->getNormalImage()->isVisible());
    director().handleTouchMoved(1, Vec2(200, 360));  // slid off
    EXPECT_FALSE(shop->getPressedImage()->isVisible());
    EXPECT_TRUE(shop->getNormalImage()->isVisible());
    director().handleTouchMoved(1, Vec2(210, 305));  // and back on
    EXPECT_TRUE(shop->isSelected());
    director().handleTouchEnded(1, Vec2(210, 305));
    EXPECT_EQ(pressedBy, (std::vector<Node*>{shop}));
    EXPECT_FALSE(shop->getPressedImage()->isVisible());
}

TEST_F(MenuTest, ReleasingOffThePressedButtonActivatesNothing) {
    director().handleTouchBegan(1, Vec2(200, 300));
    // (200, 400) is the centre of the other button; the touch belongs to shop, so neither may be
    // activated.
    director().handleTouchMoved(1, Vec2(200, 400));
    EXPECT_FALSE(other->isSelected());  // sliding does not press another button
    director().handleTouchEnded(1, Vec2(200, 400));
    EXPECT_TRUE(pressedBy.empty());
    director().handleTouchBegan(2, Vec2(200, 300));
    director().handleTouchCancelled(2, Vec2(200, 300));
    EXPECT_TRUE(pressedBy.empty());
    EXPECT_FALSE(shop->isSelected());
}

TEST_F(MenuTest, AMenuThatIsOffOrHiddenIgnoresTouches) {
    struct Case {
        const char* name;
        std::function<void(bool)> set;  // switch the condition on (true) or back (false)
    };
    // Each condition alone must stop the press. In the hidden ancestor case the scene hides the
    // layer as well, yet the layer is still expected to log the touch.
    const Case cases[] = {
        {"disabled menu", [this](bool on) { menu->setEnabled(!on); }},
        {"touch switched off", [this](bool on) { menu->setTouchEnabled(!on); }},
        {"hidden menu", [this](bool on) { menu->setVisible(!on); }},
        {"hidden ancestor", [this](bool on) { scene->setVisible(!on); }},
        {"disabled button", [this](bool on) { shop->setEnabled(!on); }},
        {"hidden button", [this](bool on) { shop->setVisible(!on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pressedBy.clear();
        under->log.clear();
        c.set(true);
        tap(Vec2(200, 300));
        EXPECT_TRUE(pressedBy.empty());
        EXPECT_EQ(under->log.size(), 2u);  // fell through to the layer
        // Put back so that the next case starts from a working menu; the second tap proves that it
        // does.
        c.set(false);
        tap(Vec2(200, 300));
        EXPECT_EQ(pressedBy.size(), 1u);
    }
}

TEST_F(MenuTest, OnOffIsIndependentOfVisibility) {
    menu->setEnabled(false);
    EXPECT_TRUE(menu->isVisible());
    menu->setVisible(false);
    menu->setEnabled(true);
    // Accepting touches needs both: enabling alone does not undo the hiding.
    EXPECT_FALSE(menu->acceptsTouches());
    menu->setVisible(true);
    EXPECT_TRUE(menu->acceptsTouches());
}

TEST_F(MenuTest, SwitchingOffWhileTheFingerIsDownCancelsTheActivation) {
    director().handleTouchBegan(1, Vec2(200, 300));
    // The touch is already claimed here, so the menu has to drop a press it holds, including the
    // pressed look.
    menu->setEnabled(false);
    director().handleTouchEnded(1, Vec2(200, 300));
    EXPECT_TRUE(pressedBy.empty());
    EXPECT_FALSE(shop->isSelected());
}

TEST_F(MenuTest, AButtonMayRemoveItsOwnMenu) {
    // The menu is removed while it is still handling the release, so it and the button must
    // outlive the callback.
    shop->setCallback([this](Node* sender) {
        pressedBy.push_back(sender);
        menu->removeFromParentAndCleanup(true);
    });
    tap(Vec2(200, 300));
    EXPECT_EQ(pressedBy.size(), 1u);
    runFrames(1);
    // The recording layer is the one child left.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    tap(Vec2(200, 300));
    EXPECT_EQ(pressedBy.size(), 1u);
}

TEST_F(MenuTest, ATargetAndHandlerCanStandForTheCallback) {
    struct Board {
        void clicked(Node* sender) { clicks.push_back(sender); }
        std::vector<Node*> clicks;
    } board;
    // The item keeps a pointer to board, a plain local, so board has to live until after the tap.
    auto* item = MenuItemSprite::create(picture(10, 10), picture(10, 10), &board, &Board::clicked);
    Menu* second = Menu::create(item);
    second->setPosition(50, 50);
    scene->addChild(second);
    tap(Vec2(50, 50));
    EXPECT_EQ(board.clicks, (std::vector<Node*>{item}));
}
