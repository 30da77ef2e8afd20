/*
 * Checks what the three coin fields have in common: their layout, the factory picture, how coins
 * are thrown and collected, and how a field is rebuilt from its saved value. Templates run the
 * same layout and rebuild checks on each farm's class. The tests steer throws through the random
 * source, step frames to chosen moments of a flight, and then compare sprites, counter and
 * recorded reports. A rebuild takes the saved total from the store and adds income for the ticks
 * passed in, so the total must be stored before cleanCoinFeild is called.
 */
#include "game/play/CoinField.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/res/SpriteFrameCache.h"
#include "game/store/BackupFileManager.h"
#include "tests/game/play/CoinFieldFixture.h"

using engine::Vec2;
using fieldtest::CoinFieldTest;

namespace {

bool shows(const engine::Sprite* sprite, const char* frameName) {
    return sprite->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance().spriteFrameByName(frameName));
}

// Buys every factory of the farm once, or up to its maximum line.
template <class Manager>
void buyEvery(Manager* manager, bool toMaxLine) {
    using Type = typename Manager::FactoryType;
    for (int t = 0; t < Manager::kFactoryTypes; ++t) {
        int times = toMaxLine ? manager->checkMaxLine(static_cast<Type>(t)) : 1;
        for (int i = 0; i < times; ++i)
            manager->buy(static_cast<Type>(t));
    }
}

template <class Field>
void expectLayout(Field* field, const char* upper, const char* lower, const char* sheet) {
    // Children in order: factory (behind), [machine], upper fence, coins, lower fence in front.
    const auto& children = field->getChildren();
    ASSERT_GE(children.size(), 4u);
    EXPECT_EQ(children.front(), field->getFactorySprite());
    EXPECT_EQ(field->getFactorySprite()->getZOrder(), -1);
    EXPECT_EQ(field->getFactorySprite()->getTag(), 45);
    engine::Node* batch = field->getCoinBatch();
    auto at = std::find(children.begin(), children.end(), batch);
    ASSERT_NE(at, children.end());
    // With the check on either side, at - 1 and at + 1 below are real children. A failed ASSERT
    // returns from this helper only, not from the calling test.
    ASSERT_NE(at, children.begin());
    ASSERT_NE(at + 1, children.end());
    auto* upperFence = static_cast<engine::Sprite*>(*(at - 1));
    auto* lowerFence = static_cast<engine::Sprite*>(*(at + 1));
    EXPECT_EQ(upperFence->getTexture(), engine::TextureCache::getInstance().addImage(upper));
    EXPECT_EQ(lowerFence->getTexture(), engine::TextureCache::getInstance().addImage(lower));
    EXPECT_EQ(field->getCoinBatch()->getTexture(),
              engine::TextureCache::getInstance().addImage(sheet));
    // The upper fence is anchored at its bottom edge, at y = 1136 - 100 - 244 = 792, and the lower
    // one at its top edge, at 180. These two edges are the limits of the drop area checked below.
    EXPECT_EQ(upperFence->getPosition(), Vec2(320, 1136 - 100 - 244));
    EXPECT_EQ(upperFence->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(lowerFence->getPosition(), Vec2(320, 180));
    EXPECT_EQ(lowerFence->getAnchorPoint(), Vec2(0.5f, 1));

    EXPECT_EQ(field->getDropAreaMinX(), 50);
    EXPECT_EQ(field->getDropAreaMaxX(), 590);
    // Sizes count whole steps with both ends included: 590 - 50 + 1 = 541, and likewise 792 - 180
    // + 1 = 613. The centre is the midpoint of the limits.
    EXPECT_EQ(field->getDropAreaWidth(), 541);
    EXPECT_EQ(field->getDropAreaMinY(), 180);
    EXPECT_EQ(field->getDropAreaMaxY(), 792);
    EXPECT_EQ(field->getDropAreaHeight(), 613);
    EXPECT_EQ(field->getFieldCenter(), Vec2(320, 486));
    EXPECT_EQ(field->getLaunchPoint(), Vec2(80, 1136 - 100 - 212 + 18));
}

TEST_F(CoinFieldTest, EachFieldIsLaidOutBetweenItsFencesOverItsSheet) {
    expectLayout(japan(), "fence2.png", "fence.png", "sheet_coin.png");
    expectLayout(zimbabwe(), "fence2_z.png", "fence_z.png", "sheet_z_coin.png");
    EdoCoinLayer* field = edo();
    // The Edo names run the other way round: the picture with 2 in its name is the lower fence
    // here and the upper one on the other farms.
    expectLayout(field, "fence_e.png", "fence2_e.png", "sheet_edo_coin.png");
    // The lucky lot machine stands between the factory and the upper fence.
    EXPECT_EQ(field->getChildren()[1], field->getLuckyMachineSprite());
    EXPECT_EQ(field->getLuckyMachineSprite()->getPosition(), Vec2(320, 1136 - 100 - 224));
    // Items keep 60 more clear of the lower fence than coins do, which gives 792 - 240 + 1 = 553
    // steps.
    EXPECT_EQ(field->getItemAreaMinY(), 240);
    EXPECT_EQ(field->getItemAreaMaxY(), 792);
    EXPECT_EQ(field->getItemAreaHeight(), 553);
}

TEST_F(CoinFieldTest, FactoryPicturesOfLevelsFourAndSixStandFurtherRightExceptOnTheEdoFarm) {
    CoinLayer* j = japan();
    ZCoinLayer* z = zimbabwe();
    EdoCoinLayer* e = edo();
    for (int level = 1; level <= 6; ++level) {
        const float shifted = (level == 4 || level == 6) ? 14 : 0;
        // Without animation the picture is swapped inside the call, so no frames are run before
        // the checks.
        j->changeFactory(level, false);
        z->changeFactory(level, false);
        e->changeFactory(level, false);
        EXPECT_EQ(j->getFactorySprite()->getPosition(), Vec2(80 + shifted, 824)) << level;
        EXPECT_EQ(z->getFactorySprite()->getPosition(), Vec2(80 + shifted, 824)) << level;
        EXPECT_EQ(e->getFactorySprite()->getPosition(), Vec2(80, 824)) << level;
        EXPECT_EQ(j->getLaunchPoint(), Vec2(80 + shifted, 842)) << level;
        std::string name = "factory_" + std::to_string(level) + ".png";
        EXPECT_EQ(j->getFactorySprite()->getTexture(),
                  engine::TextureCache::getInstance().addImage(name));
        name = "factory_" + std::to_string(level) + "z.png";
        EXPECT_EQ(z->getFactorySprite()->getTexture(),
                  engine::TextureCache::getInstance().addImage(name));
        name = "factory_e_" + std::to_string(level) + ".png";
        EXPECT_EQ(e->getFactorySprite()->getTexture(),
                  engine::TextureCache::getInstance().addImage(name));
        // One picture at a time.
        int pictures = 0;
        // Tag 45 marks the current picture and 55 one still waiting to replace it, so a leftover
        // of either kind would raise the sum above 1.
        for (engine::Node* child : j->getChildren())
            pictures += child->getTag() == 45 || child->getTag() == 55;
        EXPECT_EQ(pictures, 1);
    }
}

TEST_F(CoinFieldTest, AThrownCoinArcsFromTheFactoryAndRestsWhereItLands) {
    CoinLayer* field = japan();
    const Vec2 target(400, 300);
    queuePoint(field, target);
    field->maked(COIN_YEN100);
    ASSERT_EQ(field->getCoinBatch()->getChildrenCount(), 1u);
    Money* coin = coins(field->getCoinBatch())[0];
    EXPECT_EQ(coin->getPosition(), field->getLaunchPoint());
    EXPECT_FLOAT_EQ(coin->getScale(), 0.7f);
    EXPECT_TRUE(shows(coin, "yen_100.png"));
    // The depth of where it will rest: -(300 - half its height), rounded.
    EXPECT_EQ(coin->getZOrder(),
              -static_cast<int>(std::lround(300 - coin->getContentSize().height / 2)));

    // The arc's height: a = 200, through m = (|dx| / 2, start y + a).
    const Vec2 start = field->getLaunchPoint();
    const Vec2 m(std::fabs(target.x - start.x) / 2, start.y + 200);
    // With start (80, 842) and target (400, 300), m is (160, 1042). The two legs are about 215.4
    // and 779.9 long, and half their sum is a height of about 497.6.
    const float height = 200 * (start.distance(m) + m.distance(target)) / 400;
    run(0.4f);
    // Halfway through the 0.8 s flight the jump adds its full height to the midpoint of start and
    // target, here 571 + 497.6, or about 1068.6.
    EXPECT_NEAR(coin->getPositionY(), (start.y + target.y) / 2 + height, 0.5f);
    EXPECT_FALSE(coin->canTouch());
    run(0.4f);
    EXPECT_EQ(coin->getPosition(), target);
    EXPECT_FLOAT_EQ(coin->getScale(), 1.0f);
    EXPECT_TRUE(coin->canTouch());
    EXPECT_TRUE(shows(coin, "yen_100s.png"));
    EXPECT_EQ(field->getCoinCounter()->getCount(COIN_YEN100), 1);
}

TEST_F(CoinFieldTest, TouchDownPointsComeFromTheRandomSourceOnWholeSteps) {
    ZCoinLayer* field = zimbabwe();
    // Values are used in pairs, x before y, and reduced to the area: 540 and 612 are the largest
    // offsets, while 541 and 613 wrap round to 0. Read as signed, 0xFFFFFFFF would be -1 and could
    // put the point left of the field.
    RandomSource::shared().queue({0, 0, 540, 612, 541, 613, 0xFFFFFFFFu, 7});
    EXPECT_EQ(field->createTouchDownPoint(), Vec2(50, 180));
    EXPECT_EQ(field->createTouchDownPoint(), Vec2(590, 792));
    EXPECT_EQ(field->createTouchDownPoint(), Vec2(50, 180));
    // Taken unsigned: 4294967295 mod 541 = 4294967295 - 541 * 7938940 = 355.
    EXPECT_EQ(field->createTouchDownPoint(), Vec2(50 + 4294967295u % 541, 187));
}

TEST_F(CoinFieldTest, ATouchTakesTheFirstRestingCoinInChildOrderAndPassesOverOnesInFlight) {
    CoinLayer* field = japan();
    // Two overlapping coins: the higher one on the screen comes first in child order.
    land(field, COIN_YEN10, Vec2(300, 400));
    // Landing 3 lower puts this coin after the first one in child order, while both still cover
    // the point touched below.
    land(field, COIN_YEN100, Vec2(300, 397));
    // A coin still flying to a point just above both comes first in child order; a touch on
    // it, a frame before it lands, is passed on to the coins behind.
    queuePoint(field, Vec2(300, 405));
    field->maked(COIN_YEN500);
    // A flight takes 48 frames, so after 47 the coin is almost at its target but still cannot be
    // touched.
    runFrames(47);
    Money* flying = coins(field->getCoinBatch())[0];
    ASSERT_EQ(flying->getTag(), COIN_YEN500);
    ASSERT_FALSE(flying->canTouch());
    const Vec2 finger(300, 424);
    ASSERT_TRUE(flying->boundingBox().containsPoint(finger));
    field->touch(finger);
    // The 10 is reported during the touch itself, with no frame run in between; earnedAtlas comes
    // only when the coin reaches the score board.
    EXPECT_EQ(recorder.earnedValues, std::vector<long long>({10}));
    EXPECT_EQ(field->getCoinCounter()->getCount(COIN_YEN10), 0);
    field->touch(finger);
    EXPECT_EQ(recorder.earnedValues, std::vector<long long>({10, 100}));

    // The collected coins fly to the score board, then count up there.
    EXPECT_TRUE(recorder.atlasValues.empty());
    run(0.1f);
    EXPECT_EQ(recorder.atlasValues, std::vector<long long>({10, 100}));
    std::vector<std::string> played = sounds();
    EXPECT_NE(std::find(played.begin(), played.end(), Sound::kScoreCountUp), played.end());
    // Only the thrown coin is left; the popups fade away in 1.4 s.
    run(0.2f);
    EXPECT_EQ(field->getCoinBatch()->getChildrenCount(), 1u);
    // About 0.3 s have passed since the touches, so the further 1.3 s outlast the fade. One popup
    // for each collected coin then leaves the field's own children.
    size_t withPopups = field->getChildrenCount();
    run(1.3f);
    EXPECT_EQ(field->getChildrenCount(), withPopups - 2);
    expectCounterAgrees(field);
}

TEST_F(CoinFieldTest, ATouchOnAnEmptyFieldOrBesideEveryCoinDoesNothing) {
    CoinLayer* field = japan();
    field->touch(Vec2(300, 400));
    land(field, COIN_YEN1, Vec2(300, 400));
    field->touch(Vec2(500, 700));
    field->touch(Vec2(-10, -10));
    EXPECT_TRUE(recorder.earnedValues.empty());
    EXPECT_EQ(field->getCoinBatch()->getChildrenCount(), 1u);
    EXPECT_EQ(field->getCoinCounter()->getCount(COIN_YEN1), 1);
}

TEST_F(CoinFieldTest, TheJapanTickBumpsTheFactoryEvenWithoutIncomeTheOthersOnlyWithIncome) {
    CoinLayer* j = japan();
    ZCoinLayer* z = zimbabwe();
    EdoCoinLayer* e = edo();
    // Empties the list of sounds, so that the exact comparison below sees this tick alone.
    sounds();
    j->oneSecondTimer();
    EXPECT_EQ(sounds(), std::vector<std::string>({Sound::kMake}));
    EXPECT_EQ(j->getFactorySprite()->getNumberOfRunningActions(), 1u);
    z->oneSecondTimer();
    e->oneSecondTimer();
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(z->getFactorySprite()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(e->getFactorySprite()->getNumberOfRunningActions(), 0u);
    run(0.1f);
    EXPECT_FLOAT_EQ(j->getFactorySprite()->getScale(), 0.8f);
    run(0.3f);
    EXPECT_FLOAT_EQ(j->getFactorySprite()->getScale(), 1.0f);

    // With income, each farm throws its production: 1 + 5 + 10 on every farm's first three.
    for (int t = 0; t < 3; ++t) {
        j->rentalFactoryManager()->buy(static_cast<FACTORY_TYPE>(t));
        z->rentalFactoryManager()->buy(static_cast<ZDOLLAR_FACTORY_TYPE>(t));
        e->rentalFactoryManager()->buy(static_cast<EDO_FACTORY_TYPE>(t));
    }
    j->oneSecondTimer();
    z->oneSecondTimer();
    e->oneSecondTimer();
    EXPECT_EQ(sounds().size(), 3u);
    run(1.0f);
    EXPECT_EQ(spriteValue(j), 1 + 5 + 10);
    EXPECT_EQ(spriteValue(z), 1 + 5 + 10);
    // The first three Edo factories make 15 together, one less than those of the other farms.
    EXPECT_EQ(spriteValue(e), 1 + 4 + 10);
    expectCounterAgrees(j);
    expectCounterAgrees(z);
    expectCounterAgrees(e);
}

// --- rebuilding ---

struct RebuildCase {
    // One row: the saved total plus ticks times the income of one tick, limited by the farm's cap,
    // must give the expected value.
    long long saved;
    int ticks;
    bool everyFactory;  // every factory bought once
    long long expected;
};

template <class Field>
void expectRebuilds(Field* field, FarmCore::FARM_TYPE farm, const std::vector<RebuildCase>& cases) {
    for (const RebuildCase& c : cases) {
        // Purchases last for the whole list of cases, so rows without factories must come before
        // the first row with them. The check for a complete set keeps later rows from buying again
        // and raising the income.
        if (c.everyFactory && !field->rentalFactoryManager()->checkFullCompleteFactory())
            buyEvery(field->rentalFactoryManager(), false);
        ASSERT_TRUE(BackupFileManager::backupGameFieldDropTotalValue(c.saved, farm));
        field->cleanCoinFeild(c.ticks);
        EXPECT_EQ(CoinFieldTest::spriteValue(field), c.expected)
            << "saved " << c.saved << " ticks " << c.ticks << " every " << c.everyFactory;
        EXPECT_EQ(field->getCoinCounter()->fieldValue(), c.expected) << c.saved;
        CoinFieldTest::expectCounterAgrees(field);
        for (Money* coin : CoinFieldTest::coins(field->getCoinBatch()))
            ASSERT_TRUE(coin->canTouch());
    }
}

TEST_F(CoinFieldTest, TheJapanFieldIsRebuiltFromItsSavedValueUpToTheCapThatFullFactoriesRaise) {
    // The limit is cap until every factory is owned and full after that. So cap + 1 is cut down to
    // cap in the early rows but kept whole in the later ones.
    const long long cap = 836985000000000LL, full = 150000000000000000LL;
    // Income with every factory bought once: each coin's value, summed.
    long long income = 0;
    // Summed from the table and not asked of the manager, so the expected income does not rest on
    // the code under test.
    for (const FactoryRow& row : JapanTable::kFactories)
        income += JapanTable::kCoins[row.coin].value;
    expectRebuilds(japan(), FarmCore::JAPAN,
                   {
                       {0, 0, false, 0},
                       {1234, 0, false, 1234},
                       {1000000000000LL, 0, false, 1000000000000LL},
                       {cap, 0, false, cap},
                       {cap + 1, 0, false, cap},
                       {LLONG_MAX, 0, false, cap},
                       {0, 2592000, true, full},
                       {0, 1, true, income},
                       {cap + 1, 0, true, cap + 1},
                       {full, 0, true, full},
                       {full + 1, 0, true, full},
                       {LLONG_MAX, 2592000, true, full},
                   });
}

TEST_F(CoinFieldTest, TheZimbabweAndEdoFieldsAreRebuiltUpToTheirOneCap) {
    // Unlike in Japan, owning every factory leaves these two limits where they are: the rows with
    // all factories still end at the same cap.
    const long long zcap = 1000000000000000000LL, ecap = 200000000000000LL;
    expectRebuilds(zimbabwe(), FarmCore::ZIMBABWE,
                   {
                       {0, 0, false, 0},
                       {1234567, 0, false, 1234567},
                       {zcap, 0, false, zcap},
                       {zcap + 1, 0, false, zcap},
                       {LLONG_MAX, 0, true, zcap},
                       {0, 2592000, true, zcap},
                   });
    expectRebuilds(edo(), FarmCore::EDO,
                   {
                       {0, 0, false, 0},
                       {1234567, 0, false, 1234567},
                       {ecap, 0, false, ecap},
                       {ecap + 1, 0, false, ecap},
                       {LLONG_MAX, 0, true, ecap},
                       {0, 2592000, true, ecap},
                   });
}

TEST_F(CoinFieldTest, ARebuildNeverWrapsNorTurnsANegativeRecordIntoTheCap) {
    // Every line of every Zimbabwe factory: the product with the longest absence passes 2^63.
    ZCoinLayer* z = zimbabwe();
    buyEvery(z->rentalFactoryManager(), true);
    const long long perTick = z->rentalFactoryManager()->onceMakeMoneyAllFactory();
    // The product is formed in 128 bits because signed 64-bit overflow is undefined; this confirms
    // that a plain long long could not hold it.
    ASSERT_GT(static_cast<__int128>(perTick) * 2592000, static_cast<__int128>(LLONG_MAX));
    ASSERT_TRUE(BackupFileManager::backupGameFieldDropTotalValue(0, FarmCore::ZIMBABWE));
    z->cleanCoinFeild(2592000);
    EXPECT_EQ(spriteValue(z), 1000000000000000000LL);

    // A negative saved value or tick count counts as nothing rather than as the whole cap.
    CoinLayer* j = japan();
    // No factory is owned yet, so a tick brings nothing and only the negative inputs could put
    // coins on the field.
    for (long long saved : {-1LL, -5LL, LLONG_MIN}) {
        ASSERT_TRUE(BackupFileManager::backupGameFieldDropTotalValue(saved, FarmCore::JAPAN));
        j->cleanCoinFeild(0);
        EXPECT_EQ(j->getCoinBatch()->getChildrenCount(), 0u) << saved;
        j->cleanCoinFeild(-3);
        EXPECT_EQ(j->getCoinBatch()->getChildrenCount(), 0u) << saved;
    }
    j->rentalFactoryManager()->buy(FACTORY_YEN1);
    ASSERT_TRUE(BackupFileManager::backupGameFieldDropTotalValue(-5, FarmCore::JAPAN));
    j->cleanCoinFeild(3);
    // Were -5 added in, the sum would be -2; taken as nothing, it leaves 3 ticks of 1 yen each.
    EXPECT_EQ(spriteValue(j), 3);
}

TEST_F(CoinFieldTest, ARebuildCarriesOutAtOnceEveryMergeItsCounterBooks) {
    // Change-making gives four platinum coins for this amount, which the counter books as one
    // emerald: the field merges them at once rather than keep coins the counter has let go.
    CoinLayer* j = japan();
    ASSERT_TRUE(BackupFileManager::backupGameFieldDropTotalValue(4 * 810000, FarmCore::JAPAN));
    j->cleanCoinFeild(0);
    EXPECT_EQ(resting(j), (std::map<int, int>{{COIN_EMERALD, 1}}));
    // Four coins of 810,000 make 3,240,000, while the emerald counts 3,300,000, so a merge can
    // raise the value of the field above what was saved.
    EXPECT_EQ(spriteValue(j), 3300000);
    expectCounterAgrees(j);
    // On the Edo farm six kohaku (1.8 billion) make one koban (2 billion).
    EdoCoinLayer* e = edo();
    ASSERT_TRUE(BackupFileManager::backupGameFieldDropTotalValue(6 * 300000000LL, FarmCore::EDO));
    e->cleanCoinFeild(0);
    EXPECT_EQ(resting(e), (std::map<int, int>{{EDO_KOBAN, 1}}));
    expectCounterAgrees(e);
}

TEST_F(CoinFieldTest, ARebuildReplacesWhatWasOnTheFieldEvenCoinsInFlight) {
    CoinLayer* field = japan();
    land(field, COIN_YEN100, Vec2(200, 300));
    queuePoint(field, Vec2(300, 300));
    field->maked(COIN_YEN5);
    run(0.3f);
    ASSERT_TRUE(BackupFileManager::backupGameFieldDropTotalValue(6, FarmCore::JAPAN));
    field->cleanCoinFeild(0);
    EXPECT_EQ(spriteValue(field), 6);
    // Long enough for the old flight to have ended, so a late landing that still touched the field
    // or its counter would show.
    run(1.0f);
    EXPECT_EQ(spriteValue(field), 6);
    expectCounterAgrees(field);
}

TEST_F(CoinFieldTest, ABackupSavesWhatTheFieldHoldsAndTheRebuildGivesItBack) {
    ZCoinLayer* field = zimbabwe();
    land(field, ZDOLLAR_500, spot(0));
    land(field, ZDOLLAR_20, spot(1));
    ASSERT_TRUE(field->backup());
    // The total, 500 + 20, is what comes back from the store; change-making then turns 520 into
    // the same two coins.
    EXPECT_EQ(BackupFileManager::restoreGameFieldDropTotalValue(FarmCore::ZIMBABWE), 520);
    field->cleanCoinFeild(0);
    EXPECT_EQ(resting(field), (std::map<int, int>{{ZDOLLAR_20, 1}, {ZDOLLAR_500, 1}}));
}

// --- the factory change ---

TEST_F(CoinFieldTest, AnAnimatedFactoryChangeBlinksFasterAndSwapsAfterFiveSeconds) {
    CoinLayer* field = japan();
    engine::Sprite* old = field->getFactorySprite();
    field->changeFactory(4, true);
    EXPECT_EQ(field->getFactorySprite(), old);
    engine::Node* next = field->getChildByTag(55);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isVisible());
    // Thrown coins start from the new picture at once.
    EXPECT_EQ(field->getLaunchPoint(), Vec2(94, 842));

    // Count the swaps of the blink, second by second: the ease-in makes them ever faster.
    std::vector<int> swapsPerSecond;
    bool shown = false;
    for (int second = 0; second < 5; ++second) {
        int swaps = 0;
        for (int f = 0; f < 60; ++f) {
            // Stops one frame short: 299 of the 300 frames are run, so the swap itself has not
            // happened yet.
            if (second == 4 && f == 59)
                break;
            run(1.0f / 60);
            ASSERT_NE(next->isVisible(), old->isVisible());
            // Adds 1 when visibility differs from the last frame's; shown starts false because the
            // new picture starts hidden.
            swaps += next->isVisible() != shown;
            shown = next->isVisible();
        }
        swapsPerSecond.push_back(swaps);
    }
    EXPECT_EQ(recorder.factoryChanges, 0);
    EXPECT_LT(swapsPerSecond.front(), swapsPerSecond.back());
    run(1.0f / 60);
    EXPECT_EQ(recorder.factoryChanges, 1);
    EXPECT_EQ(field->getFactorySprite(), next);
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(next->getTag(), 45);
    EXPECT_EQ(field->getChildByTag(55), nullptr);
    const auto& children = field->getChildren();
    // Only the pointer value is compared, since the old sprite may be gone by now and must not be
    // read.
    EXPECT_EQ(std::find(children.begin(), children.end(), old), children.end());
    run(1.0f);
    EXPECT_EQ(recorder.factoryChanges, 1);
}

}  // namespace
