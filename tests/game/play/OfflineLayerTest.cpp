/*
 * Puts an offline layer over a bright background and drives it through its three states: waiting,
 * offline and online. The tests check which panel the layer reports as shown, where the panels
 * lie, and how they change the drawn picture. Each state call replaces the state before it, so the
 * tests run calls in sequence on one layer instead of building a new one for each state.
 */
#include "game/play/OfflineLayer.h"

#include "engine/scene/Sprite.h"
#include "tests/game/play/PlayLayerFixture.h"

namespace {

class OfflineLayerTest : public PlayLayerTest {
protected:
    void SetUp() override {
        PlayLayerTest::SetUp();
        // Something bright under the curtain, so the dimming shows in the picture.
        engine::Sprite* background = engine::Sprite::create("bg.png");
        // The anchor is the middle of the top edge, so the picture hangs down from the top centre
        // of the screen.
        background->setAnchorPoint(engine::Vec2(0.5f, 1));
        background->setPosition(kW / 2, kH);
        scene_->addChild(background);
        layer_ = OfflineLayer::create(&delegate_);
        scene_->addChild(layer_);
    }

    void call(char state) {
        if (state == 'w')
            layer_->wait();
        else if (state == 'o')
            layer_->offline();
        else
            layer_->online();
    }

    OfflineLayerDelegate delegate_;
    OfflineLayer* layer_ = nullptr;
};

TEST_F(OfflineLayerTest, ANewLayerShowsNeitherPanel) {
    EXPECT_FALSE(layer_->isWaitShown());
    EXPECT_FALSE(layer_->isOfflineShown());
}

TEST_F(OfflineLayerTest, EachStateShowsAtMostOnePanel) {
    struct Step {
        char call;  // w: wait(), o: offline(), n: online()
        bool waitShown, offlineShown;
    };
    // The order covers a direct change between the panels in both directions, leaving each of them
    // for online, and a repeated online call that has nothing left to hide.
    const Step steps[] = {
        {'w', true, false}, {'o', false, true},  {'w', true, false},  {'n', false, false},
        {'o', false, true}, {'n', false, false}, {'n', false, false},
    };
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << i++ << " " << step.call);
        call(step.call);
        EXPECT_EQ(layer_->isWaitShown(), step.waitShown);
        EXPECT_EQ(layer_->isOfflineShown(), step.offlineShown);
    }
}

TEST_F(OfflineLayerTest, ThePanelsLeaveTheScoreBoardBandUncovered) {
    // The panels start at 120 and reach the top of the screen, so their height is 1136 - 120 =
    // 1016.
    const float band = 10 + 106 + 4;
    EXPECT_FLOAT_EQ(OfflineLayer::coveredFrom(), band);
    for (engine::LayerColor* panel : {layer_->waitPanel(), layer_->offlinePanel()}) {
        const engine::Rect box = panel->boundingBox();
        EXPECT_FLOAT_EQ(box.getMinY(), band);
        EXPECT_FLOAT_EQ(box.getMaxY(), kH);
        EXPECT_FLOAT_EQ(box.size.width, kW);
        EXPECT_EQ(panel->getOpacity(), 120);
        // The picture sits h(360) up inside the panel, centred.
        const engine::Node* picture = panel->getChildren().front();
        EXPECT_EQ(picture->getPosition(), engine::Vec2(kW / 2, 360));
    }
}

TEST_F(OfflineLayerTest, ScreenshotsOfTheWaitAndOfflinePanels) {
    shoot("offline-none");
    // pixelAt reads the last picture taken, so these colours must be fetched before the loop
    // shoots again. Height 600 lies under the panels and height 60 below their lower edge at 120.
    const engine::Color4B clearAbove = pixelAt(40, 600), clearBelow = pixelAt(40, 60);
    for (auto [state, name] : {std::pair{'w', "offline-wait"}, std::pair{'o', "offline-offline"}}) {
        SCOPED_TRACE(name);
        call(state);
        shoot(name);
        // Darker above the band, untouched inside it.
        const engine::Color4B above = pixelAt(40, 600), below = pixelAt(40, 60);
        // The channels are summed because dimming need not lower each one: a channel that is
        // already 0 stays there.
        EXPECT_LT(above.r + above.g + above.b, clearAbove.r + clearAbove.g + clearAbove.b);
        EXPECT_EQ(below, clearBelow);
    }
}

}  // namespace
