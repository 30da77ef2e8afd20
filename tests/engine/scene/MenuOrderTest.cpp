// Which handler a touch goes to when menus, items and layers overlap.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/TouchRecorder.h"
#include "tests/support/EngineFrames.h"

using namespace engine;

namespace {

Node* itemPicture(float w, float h) {
    Node* node = Node::create();
    node->setContentSize(Size(w, h));
    return node;
}

class MenuOrderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        director().runWithScene(scene);
    }
    MenuItemSprite* item(const char* name) {
        return MenuItemSprite::create(itemPicture(100, 40), itemPicture(100, 40),
                                      [this, name](Node*) { pressed.push_back(name); });
    }
    void tap(Vec2 at) {
        director().handleTouchBegan(1, at);
        director().handleTouchEnded(1, at);
    }
    Scene* scene = nullptr;
    std::vector<std::string> pressed;
};

}  // namespace

TEST_F(MenuOrderTest, ATouchWhereTwoItemsOverlapGoesToTheOneAddedLast) {
    MenuItemSprite* under = item("under");
    MenuItemSprite* over = item("over");
    over->setPosition(50, 0);  // half over the first
    Menu* menu = Menu::create(under, over);
    menu->setPosition(200, 300);
    scene->addChild(menu);
    tap(Vec2(230, 300));  // in both
    tap(Vec2(160, 300));  // in the first alone
    tap(Vec2(290, 300));  // in the second alone
    EXPECT_EQ(pressed, (std::vector<std::string>{"over", "under", "over"}));
}

TEST_F(MenuOrderTest, MenusAreAskedBeforeLayersAndEditBoxesWhateverTheirPlaceOnScreen) {
    EXPECT_EQ(Menu::kTouchPriority, -128);
    Menu* menu = Menu::create(item("button"));
    menu->setPosition(200, 300);
    scene->addChild(menu);
    // Layers at the edit boxes' and the layers' priority, both put on screen after the menu
    // and drawn above it: the menu still has the touch first and swallows it.
    TouchRecorder* box = TouchRecorder::create(-1);
    TouchRecorder* layer = TouchRecorder::create(0);
    scene->addChild(box, 10);
    scene->addChild(layer, 20);
    tap(Vec2(200, 300));
    EXPECT_EQ(pressed, (std::vector<std::string>{"button"}));
    EXPECT_TRUE(box->log.empty());
    EXPECT_TRUE(layer->log.empty());
    // Beside the button the touch falls through, to the edit box's priority first.
    tap(Vec2(400, 300));
    EXPECT_EQ(box->log, (std::vector<std::string>{"began", "ended"}));
    EXPECT_TRUE(layer->log.empty());
}
