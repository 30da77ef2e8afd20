/*
 * Feeds numbered touches to the director and checks which of them a touch layer passes on to its
 * delegate. The fixture stacks two layers: the one under test and, beneath it, a layer that claims
 * whatever it is offered, so a counter tells a swallowed touch from one that went through. The
 * delegate writes its calls down as text, which lets a test compare order and positions in one
 * step.
 */
#include "game/play/TouchLayer.h"

#include <string>
#include <vector>

#include "engine/base/Create.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "tests/game/play/PlayLayerFixture.h"

using engine::Vec2;

namespace {

// The entries carry no finger number, so a test with several fingers has to tell them apart by
// position.
class RecordingTouches : public TouchLayerDelegate {
public:
    void touchBegan(Vec2 p) override { record("began", p); }
    void touchMoved(Vec2 p) override { record("moved", p); }
    void touchEnded(Vec2 p) override { record("ended", p); }
    std::vector<std::string> calls;

private:
    void record(const char* what, Vec2 p) {
        // The casts drop the fraction; std::to_string on a float would give 100.000000 where the
        // tests expect 100.
        calls.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                        std::to_string(static_cast<int>(p.y)));
    }
};

// A layer under the touch layer that would claim everything it is offered.
class Underneath : public engine::Layer {
public:
    static Underneath* create() {
        auto* layer = new Underneath();
        return engine::finishCreate(layer, layer->init());
    }
    bool onTouchBegan(engine::Touch*) override {
        ++claimed;
        return true;
    }
    int claimed = 0;
};

class TouchLayerTest : public PlayLayerTest {
protected:
    void SetUp() override {
        // The base runs first because scene_, used below, comes from it.
        PlayLayerTest::SetUp();
        under_ = Underneath::create();
        // This priority has to rank behind the touch layer's, otherwise the counter would rise
        // even while the touch layer is on.
        under_->setTouchPriority(1);
        under_->setTouchEnabled(true);
        scene_->addChild(under_);
        layer_ = TouchLayer::create(&touches_);
        scene_->addChild(layer_);
    }

    engine::Director& d() { return director(); }

    RecordingTouches touches_;
    Underneath* under_ = nullptr;
    TouchLayer* layer_ = nullptr;
};

TEST_F(TouchLayerTest, ANewLayerIsOffAndForwardsNothing) {
    EXPECT_FALSE(layer_->isTouchEnabled());
    d().handleTouchBegan(1, Vec2(100, 300));
    d().handleTouchMoved(1, Vec2(110, 300));
    d().handleTouchEnded(1, Vec2(120, 300));
    EXPECT_TRUE(touches_.calls.empty());
    EXPECT_EQ(under_->claimed, 1) << "while off, the touch goes on to the layers below";
}

TEST_F(TouchLayerTest, WhileOnItForwardsBeginMovesAndEndAndSwallowsThem) {
    layer_->touchOn();
    layer_->touchOn();  // twice changes nothing
    d().handleTouchBegan(1, Vec2(100, 300));
    d().handleTouchMoved(1, Vec2(110, 310));
    d().handleTouchEnded(1, Vec2(120, 320));
    EXPECT_EQ(touches_.calls,
              (std::vector<std::string>{"began 100,300", "moved 110,310", "ended 120,320"}));
    EXPECT_EQ(under_->claimed, 0);

    layer_->touchOff();
    EXPECT_FALSE(layer_->isTouchEnabled());
    d().handleTouchBegan(2, Vec2(1, 1));
    EXPECT_EQ(touches_.calls.size(), 3u);
}

TEST_F(TouchLayerTest, ATouchBegunWhileOffIsNeverForwarded) {
    // The touch layer is off when finger 1 lands, and that settles the whole touch: switching on
    // halfway does not adopt it, so the delegate gets no move or end without a begin.
    d().handleTouchBegan(1, Vec2(100, 300));
    layer_->touchOn();
    d().handleTouchMoved(1, Vec2(110, 300));
    d().handleTouchEnded(1, Vec2(120, 300));
    EXPECT_TRUE(touches_.calls.empty());

    // The next finger is forwarded.
    d().handleTouchBegan(2, Vec2(5, 6));
    EXPECT_EQ(touches_.calls, (std::vector<std::string>{"began 5,6"}));
}

TEST_F(TouchLayerTest, ACancelledTouchGetsNoEnd) {
    layer_->touchOn();
    d().handleTouchBegan(1, Vec2(100, 300));
    // The cancel drops the finger without a word to the delegate, and the end after it finds
    // nothing to forward.
    d().handleTouchCancelled(1, Vec2(100, 300));
    d().handleTouchEnded(1, Vec2(100, 300));
    EXPECT_EQ(touches_.calls, (std::vector<std::string>{"began 100,300"}));
}

TEST_F(TouchLayerTest, AButtonAboveClaimsItsTouchFirst) {
    layer_->touchOn();
    int pressed = 0;
    engine::Sprite* picture = engine::Sprite::create("btn_shop.png");
    auto* item = engine::MenuItemSprite::create(picture, engine::Sprite::create("btn_shop.png"),
                                                [&](engine::Node*) { ++pressed; });
    engine::Menu* menu = engine::Menu::create(item);
    // The menu sits where the touch lands while the touch layer is on, so an empty call list shows
    // that the menu was asked first.
    menu->setPosition(200, 200);
    scene_->addChild(menu);

    d().handleTouchBegan(1, Vec2(200, 200));
    d().handleTouchEnded(1, Vec2(200, 200));
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(touches_.calls.empty());
}

TEST_F(TouchLayerTest, SeveralFingersAreForwardedEachOnItsOwn) {
    layer_->touchOn();
    d().handleTouchBegan(1, Vec2(10, 10));
    d().handleTouchBegan(2, Vec2(20, 20));
    d().handleTouchMoved(1, Vec2(11, 11));
    d().handleTouchMoved(2, Vec2(21, 21));
    // The fingers lift in the opposite order to their landing, so ending one must not disturb the
    // other.
    d().handleTouchEnded(2, Vec2(22, 22));
    d().handleTouchEnded(1, Vec2(12, 12));
    EXPECT_EQ(touches_.calls,
              (std::vector<std::string>{"began 10,10", "began 20,20", "moved 11,11", "moved 21,21",
                                        "ended 22,22", "ended 12,12"}));
}

}  // namespace
