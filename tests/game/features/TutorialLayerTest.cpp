#include "game/features/TutorialLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/util/Sound.h"
#include "tests/game/features/FeatureFixture.h"

namespace {

using Calls = std::vector<std::string>;

class RecordingTutorialScene : public TutorialLayerDelegate {
public:
    engine::Rect tutorialGetRectTotalMoneyBoard() override {
        calls.push_back("scoreBoard");
        return engine::Rect(100, 20, 440, 120);
    }
    engine::Rect tutorialGetRectShopButton() override {
        calls.push_back("shopButton");
        return engine::Rect(500, 900, 100, 60);
    }
    engine::Vec2 tutorialGetPositionItemBuyButonArrow() override {
        calls.push_back("buyArrow");
        return engine::Vec2(520, 700);
    }
    void tutorialUnlockShopButton() override { calls.push_back("unlockShop"); }
    void tutorialMakeCoinFastForward() override { calls.push_back("fastForward"); }
    void tutorialChallengeSwipe() override { calls.push_back("challengeSwipe"); }
    void tutorialEnd() override { calls.push_back("end"); }
    Calls calls;
};

class TutorialLayerTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        tutorial = TutorialLayer::create(&game);
        ASSERT_NE(tutorial, nullptr);
        scene->addChild(tutorial);
    }
    // Presses OK on the card, the way a finger does.
    void ok() { tap(tutorial->okButton()); }
    void expectWaitsForOk(int step, int card) {
        EXPECT_EQ(tutorial->getStep(), step);
        EXPECT_TRUE(tutorial->isDimmed()) << "step " << step;
        EXPECT_TRUE(tutorial->isOkTouchable()) << "step " << step;
        EXPECT_EQ(tutorial->getCard(), card) << "step " << step;
    }
    engine::Vec2 arrowAt() const { return tutorial->getPointerArrow()->getPosition(); }
    // Over two rounds of 0.8 s the arrow rises (or dips) by `height` and comes back to `base`,
    // every 48 frames, without moving sideways.
    void expectBobbing(engine::Vec2 base, float height) {
        float furthest = 0;
        std::vector<float> offsets;
        for (int frame = 0; frame < 96; ++frame) {
            runFrames(1);
            EXPECT_FLOAT_EQ(arrowAt().x, base.x);
            const float offset = arrowAt().y - base.y;
            offsets.push_back(offset);
            if (std::abs(offset) > std::abs(furthest))
                furthest = offset;
            EXPECT_LE(std::abs(offset), std::abs(height) + 0.01f);
            EXPECT_GE(offset * height, -0.01f);  // never on the wrong side
        }
        EXPECT_NEAR(furthest, height, 0.05);
        for (int frame = 0; frame + 48 < 96; ++frame)
            EXPECT_NEAR(offsets[frame], offsets[frame + 48], 0.01) << frame;
        EXPECT_NEAR(*std::min_element(offsets.begin(), offsets.end(),
                                      [](float a, float b) { return std::abs(a) < std::abs(b); }),
                    0, 0.01);
    }

    RecordingTutorialScene game;
    TutorialLayer* tutorial = nullptr;
};

TEST_F(TutorialLayerTest, NothingShowsBeforeTheFirstStep) {
    EXPECT_EQ(tutorial->getStep(), 0);
    EXPECT_FALSE(tutorial->isDimmed());
    EXPECT_FALSE(tutorial->getPointerArrow()->isVisible());
    EXPECT_FALSE(tutorial->getSwipeHand()->isVisible());
    ok();
    EXPECT_EQ(tutorial->getStep(), 0);
}

TEST_F(TutorialLayerTest, TheSixteenStepsInOrder) {
    tutorial->nextScenario();
    expectWaitsForOk(1, 1);

    // Two quick presses advance once: the first switches OK off before the next step.
    sounds();
    ok();
    ok();
    EXPECT_EQ(tutorial->getStep(), 2);
    EXPECT_EQ(sounds(), std::vector<std::string>{Sound::kPushButton});
    EXPECT_FALSE(tutorial->isDimmed());
    EXPECT_EQ(tutorial->getCard(), 2);
    run(1.15f);
    EXPECT_EQ(tutorial->getStep(), 2);
    run(0.1f);
    expectWaitsForOk(3, 2);
    // Over the score board's right end, standing on its top edge.
    EXPECT_TRUE(tutorial->getPointerArrow()->isVisible());
    EXPECT_EQ(arrowAt(), engine::Vec2(100 + 440 - 60, 20 + 4 + 120));
    run(1.0f);
    EXPECT_EQ(arrowAt(), engine::Vec2(480, 144));  // no motion here

    ok();
    EXPECT_EQ(tutorial->getStep(), 4);
    EXPECT_FALSE(tutorial->getPointerArrow()->isVisible());
    EXPECT_FALSE(tutorial->isDimmed());
    EXPECT_EQ(tutorial->getCard(), 3);
    run(0.45f);
    EXPECT_EQ(tutorial->getStep(), 5);
    EXPECT_EQ(game.calls, (Calls{"scoreBoard", "unlockShop", "shopButton"}));
    // Bobbing over the shop button: up by 20 at half time, back after 0.8 s, again and again.
    const engine::Vec2 shopTop(550, 960);
    EXPECT_TRUE(tutorial->getPointerArrow()->isVisible());
    EXPECT_EQ(tutorial->getPointerArrow()->getNumberOfRunningActions(), 1u);
    expectBobbing(shopTop, 20);
    // OK belongs to the card, hidden now.
    ok();
    EXPECT_EQ(tutorial->getStep(), 5);

    tutorial->nextScenario();  // the shop button was pressed
    EXPECT_EQ(tutorial->getStep(), 6);
    EXPECT_FALSE(tutorial->getPointerArrow()->isVisible());
    EXPECT_EQ(tutorial->getPointerArrow()->getNumberOfRunningActions(), 0u);
    tutorial->nextScenario();  // the shop board opened
    EXPECT_EQ(tutorial->getStep(), 7);
    run(0.45f);
    EXPECT_EQ(tutorial->getStep(), 8);
    // Turned round over the first buy button, bobbing the other way.
    EXPECT_FLOAT_EQ(tutorial->getPointerArrow()->getRotation(), 180);
    EXPECT_TRUE(tutorial->getPointerArrow()->isVisible());
    expectBobbing(engine::Vec2(520, 700), -20);

    tutorial->nextScenario();  // the purchase
    EXPECT_EQ(tutorial->getStep(), 9);
    EXPECT_FALSE(tutorial->getPointerArrow()->isVisible());
    EXPECT_EQ(tutorial->getPointerArrow()->getNumberOfRunningActions(), 0u);
    tutorial->nextScenario();  // the shop board closed
    expectWaitsForOk(10, 3);

    game.calls.clear();
    ok();
    EXPECT_EQ(tutorial->getStep(), 11);
    EXPECT_EQ(game.calls, Calls{"fastForward"});
    EXPECT_EQ(tutorial->getCard(), 4);
    EXPECT_FALSE(tutorial->isDimmed());
    run(5);
    EXPECT_EQ(tutorial->getStep(), 11);  // until the scene reports the fever's end
    tutorial->nextScenario();
    expectWaitsForOk(12, 4);

    ok();
    EXPECT_EQ(tutorial->getStep(), 13);
    EXPECT_EQ(game.calls, (Calls{"fastForward", "challengeSwipe"}));
    EXPECT_EQ(tutorial->getCard(), 5);
    EXPECT_FALSE(tutorial->isDimmed());
    engine::Sprite* hand = tutorial->getSwipeHand();
    EXPECT_TRUE(hand->isVisible());
    const engine::Vec2 handStart(kW / 2 - 170 + 42, (kH - 100) / 2 - 60);
    EXPECT_EQ(hand->getPosition(), handStart);
    run(0.7f);
    // Eased in: at half the time it has gone (1/2)^3.6 of the way.
    EXPECT_NEAR(hand->getPositionX(), handStart.x + 340 * 0.0825, 1.0);
    run(0.7f);
    EXPECT_NEAR(hand->getPositionX(), handStart.x + 340, 0.01);
    run(0.4f + 1.0f / 60);
    EXPECT_NEAR(hand->getPositionX(), handStart.x, 3.0);
    // However long the player takes, the hand keeps swiping from the same start.
    run(60);
    EXPECT_GT(hand->getNumberOfRunningActions(), 0u);
    EXPECT_GE(hand->getPositionX(), handStart.x - 0.01);
    EXPECT_LE(hand->getPositionX(), handStart.x + 340.01);

    tutorial->nextScenario();  // the field is empty
    expectWaitsForOk(14, 5);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    ok();
    expectWaitsForOk(15, 6);
    ok();
    EXPECT_EQ(tutorial->getStep(), 16);
    EXPECT_FALSE(tutorial->isDimmed());
    EXPECT_EQ(game.calls, (Calls{"fastForward", "challengeSwipe", "end"}));

    // Nothing follows the last step.
    tutorial->nextScenario();
    ok();
    run(2);
    EXPECT_EQ(tutorial->getStep(), 16);
    EXPECT_EQ(game.calls.size(), 3u);
}

TEST_F(TutorialLayerTest, TheCardsAreCentredInTheAreaBelowTheBanner) {
    tutorial->nextScenario();
    const engine::Node* card = tutorial->okButton()->getParent()->getParent();
    const engine::Vec2 centre = centreOf(card);
    EXPECT_FLOAT_EQ(centre.x, kW / 2);
    EXPECT_FLOAT_EQ(centre.y, (kH - 100) / 2 + 54);
    // The OK button stands 14 above the card's lower edge.
    const engine::Rect button = tutorial->okButton()->boundingBox();
    EXPECT_FLOAT_EQ(tutorial->okButton()->getParent()->convertToWorldSpace(button.origin).y,
                    card->convertToWorldSpace(engine::Vec2()).y + 14);
}

}  // namespace
