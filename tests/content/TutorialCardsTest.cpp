// The tutorial's cards are written for the moment each is seen: the generator's table says at
// which step each card shows, and the real tutorial script must show it exactly then.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "engine/director/Director.h"
#include "engine/res/FileUtils.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/Scene.h"
#include "game/features/TutorialLayer.h"
#include "game/util/WindowUtility.h"
#include "tests/support/EngineFrames.h"
#include "tools/assetgen/TutorialCards.h"

namespace {

// A scene that does nothing the tutorial asks of it, so the script can be walked step by step.
struct IdleFarm : TutorialLayerDelegate {
    engine::Rect tutorialGetRectTotalMoneyBoard() override { return {120, 20, 400, 106}; }
    engine::Rect tutorialGetRectShopButton() override { return {10, 10, 100, 100}; }
    engine::Vec2 tutorialGetPositionItemBuyButonArrow() override { return {530, 700}; }
    void tutorialUnlockShopButton() override {}
    void tutorialMakeCoinFastForward() override {}
    void tutorialChallengeSwipe() override {}
    void tutorialEnd() override {}
};

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

class TutorialCardsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance().setContentRoot(PLUMVALE_CONTENT_DIR);
        engine::FileUtils::getInstance().setSearchPaths({"images", "images/hd", "sounds"});
        director().setDesignResolutionSize(640, 1136);
        WindowUtility::calculateDisplayScale(640, 1136);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::TextureCache::getInstance().removeAll();
        engine::FileUtils::getInstance().setSearchPaths({});
        engine::FileUtils::getInstance().setContentRoot("");
    }
};

}  // namespace

TEST_F(TutorialCardsTest, EachCardIsWrittenForTheStepThatShowsIt) {
    IdleFarm farm;
    engine::Scene* scene = engine::Scene::create();
    TutorialLayer* tutorial = TutorialLayer::create(&farm);
    scene->addChild(tutorial);
    director().runWithScene(scene);
    // The first step at which each card is on screen (the dimming shows it).
    std::map<int, int> firstShown;
    for (int step = 1; step <= TutorialLayer::kLastStep; ++step) {
        tutorial->nextScenario();
        ASSERT_EQ(tutorial->getStep(), step);
        if (tutorial->isDimmed())
            firstShown.emplace(tutorial->getCard(), step);
    }
    for (size_t i = 0; i < std::size(assetgen::kTutorialCards); ++i) {
        const assetgen::TutorialCard& card = assetgen::kTutorialCards[i];
        const int number = static_cast<int>(i) + 1;
        EXPECT_EQ(card.file, "help_" + std::to_string(number) + ".png");
        ASSERT_TRUE(firstShown.count(number)) << card.file << " is never shown";
        EXPECT_EQ(firstShown[number], card.shownAtStep) << card.file;
    }
}

TEST(TutorialCards, NoCardAsksForWhatThePlayerHasAlreadyDone) {
    // Steps of the script: the purchase ends step 8, the fever demonstration step 11, the swipe
    // step 13.
    for (const assetgen::TutorialCard& card : assetgen::kTutorialCards) {
        const std::string text = lower(std::string(card.title) + " " + card.body);
        if (card.shownAtStep > 8) {
            EXPECT_EQ(text.find("buy"), std::string::npos) << card.file << ": " << text;
        }
        if (card.shownAtStep > 13) {
            EXPECT_EQ(text.find("swipe over"), std::string::npos) << card.file << ": " << text;
        }
        if (card.shownAtStep > 8 && card.shownAtStep < 11) {
            EXPECT_NE(text.find("fever"), std::string::npos)
                << card.file << " comes before the fever";
        }
        if (card.shownAtStep > 11 && card.shownAtStep < 13) {
            EXPECT_NE(text.find("swipe"), std::string::npos)
                << card.file << " comes before the swipe";
        }
    }
}
