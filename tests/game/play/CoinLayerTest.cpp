/*
 * Covers what is particular to the Japan field: dark matter and the tutorial coins. The first dark
 * matter becomes a centre that stands for several units, and later ones are absorbed into it, so
 * one sprite can hold a count above 1. The tests collect or remove the centre at different moments
 * and check what takes its place. The tutorial test places coins in numbered slots and lets five
 * 1-yen coins merge into one of 5 yen.
 */
#include "game/play/CoinLayer.h"

#include <gtest/gtest.h>

#include "tests/game/play/CoinFieldFixture.h"

using engine::Vec2;
using fieldtest::CoinFieldTest;

namespace {

constexpr long long kDarkMatterValue = 150000000000LL;

TEST_F(CoinFieldTest, TheFirstDarkMatterIsTheCentreAndEveryLaterOneFliesIntoIt) {
    CoinLayer* field = japan();
    // No point is queued, because the first dark matter is thrown straight to the field centre.
    field->maked(COIN_DARK_MATTER);
    DarkMatter* centre = field->getCenterDarkMatter();
    ASSERT_NE(centre, nullptr);
    EXPECT_TRUE(centre->isCenter());
    EXPECT_EQ(centre->getCenterPoint(), field->getFieldCenter());
    run(1.0f);
    EXPECT_EQ(centre->getPosition(), field->getFieldCenter());
    EXPECT_TRUE(centre->canTouch());

    land(field, COIN_DARK_MATTER, spot(0));
    EXPECT_EQ(field->getCoinBatch()->getChildrenCount(), 1u);
    // The second unit first lands at spot(0) and then flies on; its sprite is gone and only the
    // count remembers it.
    EXPECT_EQ(centre->getCount(), 2);
    EXPECT_EQ(field->getCoinCounter()->getCount(COIN_DARK_MATTER), 2);
    run(0.2f);                                                  // the shake
    EXPECT_EQ(centre->getPosition(), field->getFieldCenter());  // no drift: it was thrown there
    expectCounterAgrees(field);

    // Collected, the centre takes every unit with it; the next dark matter is a new centre.
    field->touch(field->getFieldCenter());
    EXPECT_EQ(field->getCenterDarkMatter(), nullptr);
    EXPECT_EQ(recorder.earnedValues, std::vector<long long>({2 * kDarkMatterValue}));
    EXPECT_EQ(field->getCoinCounter()->getCount(COIN_DARK_MATTER), 0);
    run(0.2f);
    EXPECT_EQ(recorder.atlasValues, std::vector<long long>({2 * kDarkMatterValue}));
    field->maked(COIN_DARK_MATTER);
    ASSERT_NE(field->getCenterDarkMatter(), nullptr);
    run(1.0f);
    EXPECT_EQ(field->getCenterDarkMatter()->getPosition(), field->getFieldCenter());
    expectCounterAgrees(field);
}

TEST_F(CoinFieldTest, ADarkMatterLandingWithNoCentreBecomesOneAndCreepsTowardTheMiddle) {
    CoinLayer* field = japan();
    field->maked(COIN_DARK_MATTER);  // the centre, thrown to the field centre
    run(1.0f);
    queuePoint(field, spot(1));
    field->maked(COIN_DARK_MATTER);
    run(0.3f);
    // At 0.3 s the second one is still in the air, aimed at spot(1) while a centre existed. On
    // landing it finds none and takes the role where it lies, not in the middle.
    field->touch(field->getFieldCenter());  // the centre goes while the other flies
    run(0.7f);
    DarkMatter* centre = field->getCenterDarkMatter();
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->getPosition(), spot(1));
    EXPECT_TRUE(centre->isAutoAdjusting());
    EXPECT_EQ(centre->getCenterPoint(), field->getFieldCenter());

    // One shake moves the centre 1/80 of the way: from (140, 250) toward (320, 486) that is (2.25,
    // 2.95).
    const Vec2 step = (field->getFieldCenter() - spot(1)) / 80.0f;
    land(field, COIN_DARK_MATTER, spot(2));
    EXPECT_FALSE(centre->isShakeReady());
    EXPECT_EQ(centre->getCount(), 2);
    run(0.3f);
    EXPECT_TRUE(centre->isShakeReady());
    EXPECT_NEAR(centre->getPositionX(), spot(1).x + step.x, 0.01f);
    EXPECT_NEAR(centre->getPositionY(), spot(1).y + step.y, 0.01f);
    expectCounterAgrees(field);
}

TEST_F(CoinFieldTest, ARebuiltFieldGathersItsDarkMatterInOneCentre) {
    CoinLayer* field = japan();
    field->makedNotAnimationDarkMatter(3);
    DarkMatter* centre = field->getCenterDarkMatter();
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->getPosition(), field->getFieldCenter());
    EXPECT_TRUE(centre->canTouch());
    // With a centre present the units are added to it, 3 + 2 = 5, and the batch gains no sprite.
    field->makedNotAnimationDarkMatter(2);
    EXPECT_EQ(field->getCenterDarkMatter(), centre);
    EXPECT_EQ(centre->getCount(), 5);
    EXPECT_EQ(field->getCoinBatch()->getChildrenCount(), 1u);
    expectCounterAgrees(field);
    field->cleanCoinFeild(0);
    EXPECT_EQ(field->getCenterDarkMatter(), nullptr);
}

TEST_F(CoinFieldTest, TutorialCoinsLineUpAcrossTheMiddleAndTheFifthMerges) {
    CoinLayer* field = japan();
    const float w = 50;  // a 1-yen coin's width in the pack
    const float mid = 320, y = (1136 - 100) / 2.0f;
    struct Slot {
        int slot;
        float x;
    };
    // With mid 320 and w 50 the places are 208, 264, 320, 376 and 432, each a coin's width plus 6
    // apart. Slots 6 to 9 reuse the places of slots 1 to 4, and the numbers tried outside 1 to 9
    // give x = 0.
    for (Slot s : {Slot{1, mid - 2 * w - 12}, Slot{8, mid - 2 * w - 12}, Slot{2, mid - w - 6},
                   Slot{6, mid - w - 6}, Slot{5, mid}, Slot{3, mid + w + 6}, Slot{7, mid + w + 6},
                   Slot{4, mid + 2 * w + 12}, Slot{9, mid + 2 * w + 12}, Slot{0, 0}, Slot{10, 0},
                   Slot{-1, 0}}) {
        EXPECT_EQ(field->tutorialSlotPoint(s.slot, w), Vec2(s.x, y)) << s.slot;
    }

    EXPECT_TRUE(field->tutorialCheckZanCoin());
    field->tutorialMakeCoin(12);
    run(1.0f);
    ASSERT_EQ(field->getCoinBatch()->getChildrenCount(), 1u);
    EXPECT_EQ(coins(field->getCoinBatch())[0]->getPosition(), Vec2(0, y));
    EXPECT_FALSE(field->tutorialCheckZanCoin());
    field->touch(Vec2(0, y));
    run(0.2f);
    EXPECT_TRUE(field->tutorialCheckZanCoin());

    for (int slot : {1, 2, 3, 4}) {
        field->tutorialMakeCoin(slot);
        run(1.0f);
    }
    EXPECT_EQ(resting(field), (std::map<int, int>{{COIN_YEN1, 4}}));
    field->tutorialMakeCoin(5);
    // The flight takes 0.8 s; the rest leaves time for the five coins to come together at the slot
    // of the fifth.
    run(1.2f);
    EXPECT_EQ(resting(field), (std::map<int, int>{{COIN_YEN5, 1}}));
    EXPECT_EQ(coins(field->getCoinBatch())[0]->getPosition(), Vec2(mid, y));
    expectCounterAgrees(field);
}

}  // namespace
