/*
 * Checks the scenery behind a farm and the menu buttons that lie on it. A test builds a layer for
 * one farm, moves it through city levels and fever with changeCitySpaceBackground, startFeverTime
 * and endFeverTime, and then looks among the children of the background sprite by tag or by
 * texture. Presses go through the director as touches and come back as names in a recorder.
 * Blinking changes are stepped with runFrames, where 300 frames stand for the five seconds a
 * change lasts.
 */
#include "game/play/BackgroundLayer.h"

#include <string>
#include <vector>

#include "engine/res/TextureCache.h"
#include "tests/game/play/PlayLayerFixture.h"

using engine::Vec2;

namespace {

// The two travel buttons record different names, which is how a test tells which of them answered
// at their shared position.
class RecordingButtons : public BackgroundLayerDelegate {
public:
    void clickedShopButton() override { calls.push_back("shop"); }
    void clickedTwitterButton() override { calls.push_back("twitter"); }
    void clickedGameCenterButton() override { calls.push_back("gamecenter"); }
    void clickedChangeFarmButton() override { calls.push_back("change"); }
    void clickedNotChangeFarmButton() override { calls.push_back("notchange"); }
    std::vector<std::string> calls;
};

class BackgroundLayerTest : public PlayLayerTest {
protected:
    // The helpers below look at layer_, so they see the layer built last. Tests that loop over the
    // farms empty the scene first, so that an older layer takes no touches.
    BackgroundLayer* build(FarmCore::FARM_TYPE farm) {
        layer_ = BackgroundLayer::create(&buttons_, farm);
        scene_->addChild(layer_);
        return layer_;
    }

    // A tap at the centre of the menu's button.
    void press(engine::Menu* menu) {
        // The touch goes to a point and not to a given menu, so whichever visible menu lies there
        // may answer it.
        const Vec2 centre = menu->getPosition();
        director().handleTouchBegan(1, centre);
        director().handleTouchEnded(1, centre);
    }

    // The children of the background picture showing `picture`, with the tag.
    int countShowing(const std::string& picture, int tag = engine::Node::kInvalidTag - 1) const {
        // The cache hands back the same texture for the same file name, so comparing pointers is
        // enough to recognise a picture.
        engine::Texture* texture = engine::TextureCache::getInstance().addImage(picture);
        int n = 0;
        for (engine::Node* child : layer_->backgroundSprite()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            // The default tag, kInvalidTag - 1, stands for any tag. It differs from kInvalidTag
            // itself, so untagged children can still be asked for.
            if (sprite && sprite->getTexture() == texture &&
                (tag == engine::Node::kInvalidTag - 1 || child->getTag() == tag))
                ++n;
        }
        return n;
    }

    // Gives null when no child has the tag, which tests use to prove that a picture is gone.
    engine::Sprite* tagged(int tag) const {
        return dynamic_cast<engine::Sprite*>(layer_->backgroundSprite()->getChildByTag(tag));
    }

    // A null sprite counts as not showing the picture, so the result of tagged() or of a cast can
    // be passed straight in.
    static bool shows(const engine::Sprite* sprite, const std::string& picture) {
        return sprite &&
               sprite->getTexture() == engine::TextureCache::getInstance().addImage(picture);
    }

    RecordingButtons buttons_;
    BackgroundLayer* layer_ = nullptr;
};

TEST_F(BackgroundLayerTest, ANewLayerIgnoresEveryButtonUntilTheSceneSwitchesItOn) {
    for (FarmCore::FARM_TYPE farm : kFarms) {
        SCOPED_TRACE(farmName(farm));
        scene_->removeAllChildren();
        // The recorder outlives the layer, so the calls of the previous farm have to go before the
        // empty check below.
        buttons_.calls.clear();
        BackgroundLayer* layer = build(farm);
        EXPECT_FALSE(layer->changeFarmMenu()->isVisible());
        EXPECT_TRUE(layer->notChangeFarmMenu()->isVisible());
        for (engine::Menu* menu : {layer->shopMenu(), layer->twitterMenu(), layer->gamecenterMenu(),
                                   layer->changeFarmMenu(), layer->notChangeFarmMenu()})
            press(menu);
        EXPECT_TRUE(buttons_.calls.empty());

        // Switching a menu on and making it visible are separate: here both travel menus are on,
        // but one of them is still hidden.
        layer->shopMenuOn();
        layer->twitterMenuOn();
        layer->gamecenterMenuOn();
        layer->notChangeFarmMenuOn();
        layer->changeFarmMenuOn();
        press(layer->shopMenu());
        press(layer->twitterMenu());
        press(layer->gamecenterMenu());
        press(layer->changeFarmMenu());  // on but hidden: the shown one in its place answers
        press(layer->notChangeFarmMenu());
        // Swaps which travel button is shown, so the next press at the same spot is recorded as
        // "change". Six presses thus give six names, with "notchange" twice.
        layer->notChangeFarmMenuInvisible();
        layer->changeFarmMenuVisible();
        press(layer->changeFarmMenu());
        EXPECT_EQ(buttons_.calls, (std::vector<std::string>{"shop", "twitter", "gamecenter",
                                                            "notchange", "notchange", "change"}));

        buttons_.calls.clear();
        layer->shopMenuOff();
        layer->twitterMenuOff();
        layer->gamecenterMenuOff();
        // The other travel menu stays switched on, but it is hidden, so the press at their shared
        // place below must record nothing.
        layer->changeFarmMenuOff();
        press(layer->shopMenu());
        press(layer->twitterMenu());
        press(layer->gamecenterMenu());
        press(layer->changeFarmMenu());
        EXPECT_TRUE(buttons_.calls.empty());
    }
}

TEST_F(BackgroundLayerTest, TheButtonsSitInTheCornersAndTheTravelButtonsUnderTheLeaderBoard) {
    BackgroundLayer* layer = build(FarmCore::JAPAN);
    const engine::Rect shop = layer->getShopMenuBoundingBox();
    const engine::Size shopSize = engine::Sprite::create("btn_shop.png")->getContentSize();
    EXPECT_EQ(shop, engine::Rect(12, 10, shopSize.width, shopSize.height));
    const engine::Rect tweet = layer->getTwitterMenuBoundingBox();
    const engine::Size tweetSize = engine::Sprite::create("bg_t.png")->getContentSize();
    // Mirrors the shop button: 12 in from the right edge and 10 up from the bottom.
    EXPECT_EQ(tweet,
              engine::Rect(kW - 12 - tweetSize.width, 10, tweetSize.width, tweetSize.height));

    // Half this height leads from the leader board's top edge to its centre. The top is at kH -
    // 100 - 16, so the centre is at kH - 116 - leader / 2, and 100 lower is the height expected of
    // the travel buttons.
    const float leader = engine::Sprite::create("btn_leader_board.png")->getContentSize().height;
    const engine::Rect board = layer->gamecenterMenu()->getChildren().front()->boundingBox();
    // The child's box is in the menu's own coordinates, so the menu's y is added to get the edge
    // on screen.
    EXPECT_FLOAT_EQ(layer->gamecenterMenu()->getPositionY() + board.getMaxY(), kH - 100 - 16);
    // Both travel buttons hang h(100) below the leader board, whatever their own height.
    EXPECT_FLOAT_EQ(layer->changeFarmMenu()->getPositionY(), kH - 100 - 116 - leader / 2);
    EXPECT_EQ(layer->notChangeFarmMenu()->getPosition(), layer->changeFarmMenu()->getPosition());
}

TEST_F(BackgroundLayerTest, EachFarmHasItsBackgroundAndEdoItsWaterAndSky) {
    // Indexed by farm - 1, so the order must follow the farm numbers, which start at 1.
    const char* backgrounds[] = {"bg.png", "bg_z.png", "bg_e.png"};
    for (FarmCore::FARM_TYPE farm : kFarms) {
        SCOPED_TRACE(farmName(farm));
        scene_->removeAllChildren();
        BackgroundLayer* layer = build(farm);
        engine::Sprite* background = layer->backgroundSprite();
        EXPECT_TRUE(shows(background, backgrounds[farm - 1]));
        EXPECT_FLOAT_EQ(background->boundingBox().getMaxY(), kH);
        EXPECT_FLOAT_EQ(background->boundingBox().getMidX(), kW / 2);
        // On the Edo farm bg_1.png is there as soon as the layer is built; the other farms have no
        // such child until a city level is set.
        EXPECT_EQ(countShowing("bg_1.png"), farm == FarmCore::EDO ? 1 : 0);
    }
}

TEST_F(BackgroundLayerTest, TheCityPictureOfALevelReplacesTheLastOne) {
    build(FarmCore::ZIMBABWE);
    // The arguments are the level, whether the change is animated and whether fever is running.
    // With both flags false the picture is replaced at once.
    layer_->changeCitySpaceBackground(1, false, false);
    layer_->changeCitySpaceBackground(3, false, false);
    EXPECT_TRUE(shows(tagged(BackgroundLayer::kCityTag), "bg_3.png"));
    // The old picture has to be removed, not merely covered, or the children would pile up with
    // the levels.
    EXPECT_EQ(countShowing("bg_1.png"), 0);
    EXPECT_EQ(tagged(BackgroundLayer::kCityTag)->getZOrder(), 0);
    // Both heights are in the background's coordinates: the city's top edge meets the top of its
    // parent.
    EXPECT_FLOAT_EQ(tagged(BackgroundLayer::kCityTag)->boundingBox().getMaxY(),
                    layer_->backgroundSprite()->getContentSize().height);
}

TEST_F(BackgroundLayerTest, AnAnimatedChangeBlinksTheNewCityInOverFiveSeconds) {
    build(FarmCore::JAPAN);
    layer_->changeCitySpaceBackground(1, false, false);
    layer_->changeCitySpaceBackground(2, true, false);
    // The old city keeps kCityTag until the blinking ends, so the new picture has to be found by
    // its texture.
    EXPECT_TRUE(shows(tagged(BackgroundLayer::kCityTag), "bg_1.png"));
    EXPECT_EQ(countShowing("bg_2.png"), 1);
    runFrames(60);
    EXPECT_TRUE(tagged(BackgroundLayer::kCityTag)->isVisible()) << "the old city stays meanwhile";
    // Eased in: the blinks crowd toward the end, so the new picture shows less early on.
    int shownEarly = 0, shownLate = 0;
    engine::Sprite* incoming = nullptr;
    for (engine::Node* child : layer_->backgroundSprite()->getChildren())
        if (shows(dynamic_cast<engine::Sprite*>(child), "bg_2.png"))
            incoming = static_cast<engine::Sprite*>(child);
    ASSERT_NE(incoming, nullptr);
    // Sixty frames have already run, so these 240 complete the 300 of the change.
    for (int i = 60; i < 300; ++i) {
        runFrames(1);
        // Frames 60 to 179 count as early and 180 to 298 as late. That is 120 against 119, so a
        // higher late count cannot come from a longer window. The last frame is left out because
        // the change completes there and the picture stays on.
        if (i < 299 && incoming->isVisible())
            ++(i < 180 ? shownEarly : shownLate);
    }
    EXPECT_LT(shownEarly, shownLate);
    // Once the blinking is over, the new picture has taken the tag and the old one has been
    // removed.
    EXPECT_TRUE(shows(tagged(BackgroundLayer::kCityTag), "bg_2.png"));
    EXPECT_TRUE(tagged(BackgroundLayer::kCityTag)->isVisible());
    EXPECT_EQ(countShowing("bg_1.png"), 0);
}

// The fever picture lies at order 1, above the city at order 0, so the city can change at once
// beneath it while the blinking is done by the fever picture.
TEST_F(BackgroundLayerTest, ALevelUpDuringFeverSwapsTheCityAndBlinksTheFeverPicture) {
    build(FarmCore::JAPAN);
    layer_->changeCitySpaceBackground(2, false, false);
    layer_->startFeverTime(2);
    layer_->changeCitySpaceBackground(3, true, true);
    EXPECT_TRUE(shows(tagged(BackgroundLayer::kCityTag), "bg_3.png"));
    EXPECT_EQ(countShowing("bg_2.png"), 0);
    // As with the city, the outgoing fever picture keeps its tag while the new one blinks in.
    EXPECT_TRUE(shows(tagged(BackgroundLayer::kFeverTag), "bg_e_2.png"));
    EXPECT_EQ(countShowing("bg_e_3.png"), 1);
    runFrames(300);
    EXPECT_TRUE(shows(tagged(BackgroundLayer::kFeverTag), "bg_e_3.png"));
    EXPECT_EQ(tagged(BackgroundLayer::kFeverTag)->getZOrder(), 1);
    EXPECT_EQ(countShowing("bg_e_2.png"), 0);
    // One call must be enough after the change: a leftover second picture with the tag would make
    // the next check fail.
    layer_->endFeverTime();
    EXPECT_EQ(tagged(BackgroundLayer::kFeverTag), nullptr);
}

// The Edo stage lies at order 2, in front of the fever picture, so here it is the stage that
// blinks.
TEST_F(BackgroundLayerTest, OnTheEdoFarmALevelUpDuringFeverBlinksTheStage) {
    build(FarmCore::EDO);
    layer_->changeCitySpaceBackground(1, false, false);
    layer_->startFeverTime(1);
    layer_->changeCitySpaceBackground(2, true, true);
    EXPECT_TRUE(shows(tagged(BackgroundLayer::kCityTag), "bg_edo_stage1.png"));
    runFrames(300);
    EXPECT_TRUE(shows(tagged(BackgroundLayer::kCityTag), "bg_edo_stage2.png"));
    EXPECT_EQ(tagged(BackgroundLayer::kCityTag)->getZOrder(), 2);
    // The fever picture stays the one of level 1 although the level is now 2.
    EXPECT_TRUE(shows(tagged(BackgroundLayer::kFeverTag), "bg_e_1.png"));
    EXPECT_EQ(countShowing("bg_edo_stage1.png"), 0);
}

TEST_F(BackgroundLayerTest, EdoStagesHangTheirOwnDepthBelowTheTop) {
    build(FarmCore::EDO);
    const float top = layer_->backgroundSprite()->getContentSize().height;
    // Pairs of level and distance from the background's top to the stage's top edge. Level 2 hangs
    // lowest at 257, and levels 5 and 6 share 209.
    const std::pair<int, float> drops[] = {{1, 239}, {2, 257}, {3, 239},
                                           {4, 233}, {5, 209}, {6, 209}};
    // Runs on a single layer, so each stage also has to replace the one before it under the same
    // tag.
    for (auto [level, drop] : drops) {
        layer_->changeCitySpaceBackground(level, false, false);
        engine::Sprite* stage = tagged(BackgroundLayer::kCityTag);
        EXPECT_TRUE(shows(stage, "bg_edo_stage" + std::to_string(level) + ".png"));
        EXPECT_FLOAT_EQ(stage->boundingBox().getMaxY(), top - drop) << "level " << level;
    }
}

TEST_F(BackgroundLayerTest, FeverPicturesComeAndGoOneAtATime) {
    build(FarmCore::ZIMBABWE);
    layer_->endFeverTime();  // none yet: nothing happens
    EXPECT_EQ(layer_->backgroundSprite()->getChildrenCount(), 0u);
    layer_->startFeverTime(4);
    // A second start does not replace the first picture but adds another, so the number of ends
    // has to match the number of starts.
    layer_->startFeverTime(4);
    EXPECT_EQ(countShowing("bg_e_4.png", BackgroundLayer::kFeverTag), 2);
    // Takes off one picture, not every one with the tag: the count goes from 2 to 1 here and to 0
    // at the next call.
    layer_->endFeverTime();
    EXPECT_EQ(countShowing("bg_e_4.png", BackgroundLayer::kFeverTag), 1);
    layer_->endFeverTime();
    EXPECT_EQ(countShowing("bg_e_4.png", BackgroundLayer::kFeverTag), 0);
}

TEST_F(BackgroundLayerTest, ScreenshotsOfEachFarmWithAndWithoutFever) {
    for (FarmCore::FARM_TYPE farm : kFarms) {
        SCOPED_TRACE(farmName(farm));
        scene_->removeAllChildren();
        build(farm);
        layer_->changeCitySpaceBackground(3, false, false);
        shoot(std::string("background-") + farmName(farm));
        // Sampled before fever starts, as the colour to compare with at the same point. The check
        // below asks for a different colour, not for a particular one.
        const engine::Color4B calm = pixelAt(kW / 2, kH - 200);
        layer_->startFeverTime(3);
        shoot(std::string("background-") + farmName(farm) + "-fever");
        EXPECT_NE(pixelAt(kW / 2, kH - 200), calm) << "the fever picture shows";
    }
}

}  // namespace
