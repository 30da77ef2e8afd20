/*
 * Checks the coins of the yen, Z-dollar and mon farms: type tag, money value, flying and landed
 * pictures, and whether they can be touched. The fixture loads the coin sheets and starts a scene
 * before each test, then clears the director and the frame cache, which the tests share. Coins
 * come from their own create or from a type number, and time passes only when a test steps the
 * main loop by hand. The later tests follow DarkMatter, whose count, size, landed animation, drift
 * and shake depend on the order of calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/director/Director.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "game/economy/DarkMatter.h"
#include "game/economy/LuckyLotItem.h"
#include "game/economy/Mon.h"
#include "game/economy/Yen.h"
#include "game/economy/ZDollar.h"
#include "game/util/WindowUtility.h"

using engine::Director;
using engine::SpriteFrameCache;

namespace {

// One main loop step in seconds; run() divides by it to turn a duration into a number of steps.
constexpr float kFrame = 1.0f / 60;

// The coin sheets of the placeholder pack loaded, and a running scene for coins that animate.
class CoinTest : public ::testing::Test {
protected:
    // The search path is set first because the sheets are named without a folder. A failed ASSERT
    // here makes googletest skip the test body.
    void SetUp() override {
        engine::FileUtils::getInstance().setContentRoot(PLUMVALE_CONTENT_DIR);
        engine::FileUtils::getInstance().setSearchPaths({"images"});
        auto& frames = SpriteFrameCache::getInstance();
        ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet_coin.plist"));
        ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet_z_coin.plist"));
        ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet_edo_coin.plist"));
        // Set again for each test because the shake test switches to 320 x 480; the shake width of
        // 6 expected there belongs to this size.
        WindowUtility::calculateDisplayScale(640, 1136);
        scene = engine::Scene::create();
        Director::getInstance().runWithScene(scene);
    }
    // Both objects outlive a single test, so a scene or a sheet left in them would reach the next
    // one.
    void TearDown() override {
        Director::getInstance().reset();
        SpriteFrameCache::getInstance().removeAll();
    }

    // The name is looked up in the cache at the time of the call, so the sheet holding that frame
    // has to be loaded.
    static bool shows(const engine::Sprite* sprite, const std::string& frameName) {
        return sprite->isFrameDisplayed(
            SpriteFrameCache::getInstance().spriteFrameByName(frameName));
    }

    // Rounds to the nearest whole frame: 0.2 s is about 12 frames, and a quotient just under 12
    // would be cut to 11 without the added 0.5.
    static void run(float seconds) {
        int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i)
            Director::getInstance().mainLoop(kFrame);
    }

    engine::Scene* scene = nullptr;
};

// Every coin of a farm made by its type: tag, value and both looks as the farm's table says.
template <class CoinBase, class Type>
void expectEveryCoinOfTheFarm(int coins) {
    using Table = typename CoinBase::Table;
    // The loop number is cast to the type and also indexes the table, so the enum has to count
    // from 0 in the table's order.
    for (int t = 0; t < coins; ++t) {
        const CoinRow& row = Table::kCoins[t];
        CoinBase* flying = CoinBase::createOfType(static_cast<Type>(t), false);
        // Leaves this helper before the null pointer is used; the calling test still goes on to
        // its next farm.
        ASSERT_NE(flying, nullptr) << "type " << t;
        EXPECT_EQ(flying->getTag(), t);
        EXPECT_EQ(flying->getValue(), row.value) << "type " << t;
        EXPECT_FALSE(flying->canTouch());
        EXPECT_TRUE(flying->isFrameDisplayed(
            SpriteFrameCache::getInstance().spriteFrameByName(row.flightPicture)))
            << row.flightPicture;
        // The same object must change from its flight picture to the landed one, while the coin
        // made below starts out landed.
        flying->setShadow();
        EXPECT_TRUE(flying->isFrameDisplayed(
            SpriteFrameCache::getInstance().spriteFrameByName(row.landedPicture)))
            << row.landedPicture;
        CoinBase* landed = CoinBase::createOfType(static_cast<Type>(t), true);
        EXPECT_TRUE(landed->isFrameDisplayed(
            SpriteFrameCache::getInstance().spriteFrameByName(row.landedPicture)))
            << row.landedPicture;
        // Dark matter is made at scale 0.2. Its number is also a valid index in the 33-coin farm,
        // where it means another coin, so the count of 23 limits the exception to yen.
        EXPECT_EQ(landed->getScale(), t == COIN_DARK_MATTER && coins == 23 ? 0.2f : 1.0f);
    }
}

}  // namespace

TEST_F(CoinTest, Yen1InBothLooks) {
    Yen1* landed = Yen1::create(true);
    EXPECT_TRUE(shows(landed, "yen_1s.png"));
    EXPECT_EQ(landed->getTag(), 0);
    EXPECT_EQ(landed->getValue(), 1);
    EXPECT_EQ(Yen1::value(), 1);
    Yen1* flying = Yen1::create(false);
    EXPECT_TRUE(shows(flying, "yen_1.png"));
    EXPECT_FALSE(flying->getCheckFullCompleteFactory());
    flying->setCheckFullCompleteFactory(true);
    EXPECT_TRUE(flying->getCheckFullCompleteFactory());

    // A landed coin starts untouchable; statusStop opens it to touch and statusMove closes it
    // again.
    EXPECT_FALSE(landed->canTouch());
    landed->statusStop();
    EXPECT_TRUE(landed->canTouch());
    landed->statusMove();
    EXPECT_FALSE(landed->canTouch());
}

TEST_F(CoinTest, EveryCoinOfEveryFarmHasItsTypeValueAndPictures) {
    // The counts must match the farms' tables: a smaller number leaves the last coins unchecked, a
    // larger one reads past kCoins.
    expectEveryCoinOfTheFarm<Yen, COIN_TYPE>(23);
    expectEveryCoinOfTheFarm<ZDollar, ZDOLLAR_COIN_TYPE>(33);
    expectEveryCoinOfTheFarm<Mon, EDO_COIN_TYPE>(18);
    // Where class and picture names differ.
    EXPECT_TRUE(shows(Hukahire::create(false), "fukahire.png"));
    EXPECT_TRUE(shows(Silver1::create(true), "gin1_s.png"));
    EXPECT_TRUE(shows(Gold2::create(false), "kin2.png"));
    EXPECT_TRUE(shows(ZDollar50000000000x50::create(false), "zd_500oku_m.png"));
    // 100 notes of 100000000000000 make 10^16, far beyond 32 bits.
    EXPECT_EQ(ZDollar100000000000000x100::value(), 10000000000000000LL);
    EXPECT_EQ(Emerald::value(), 3300000);
    EXPECT_EQ(Ooban::value(), 100000000000LL);
}

TEST_F(CoinTest, TypesOutsideTheFarmMakeNoCoin) {
    EXPECT_EQ(Yen::createOfType(static_cast<COIN_TYPE>(-1), true), nullptr);
    // 23 and 33 are the first numbers past the end of their farms, whose types run from 0 to 22
    // and from 0 to 32.
    EXPECT_EQ(Yen::createOfType(static_cast<COIN_TYPE>(23), true), nullptr);
    EXPECT_EQ(ZDollar::createOfType(static_cast<ZDOLLAR_COIN_TYPE>(33), false), nullptr);
    // A named type, yet refused: the prize needs an amount, and createOfType has no argument for
    // one, so LuckyLotItem::create makes it.
    EXPECT_EQ(Mon::createOfType(EDO_LUCKY_LOT_ITEM, false), nullptr);
    EXPECT_EQ(Mon::createOfType(static_cast<EDO_COIN_TYPE>(-7), false), nullptr);
    // The cast shows that the yen factory builds the derived class; a plain Yen would give null
    // here.
    EXPECT_NE(dynamic_cast<DarkMatter*>(Yen::createOfType(COIN_DARK_MATTER, false)), nullptr);
}

TEST_F(CoinTest, LuckyLotItemCarriesTheAmountItWasMadeWith) {
    LuckyLotItem* item = LuckyLotItem::create(5000, false);
    EXPECT_EQ(item->getTag(), EDO_LUCKY_LOT_ITEM);
    EXPECT_EQ(item->getValue(), 5000);
    EXPECT_TRUE(shows(item, "syachihoko.png"));
    item->setShadow();
    EXPECT_TRUE(shows(item, "syachihoko_s.png"));
    // Just under the long long limit of about 9.22 * 10^18, so an amount kept in a narrower type
    // would show.
    EXPECT_EQ(LuckyLotItem::create(9000000000000000000LL, true)->getValue(), 9000000000000000000LL);
}

TEST_F(CoinTest, MissingSheetGivesAnEmptyPictureNotACrash) {
    // Undoes the loading done by SetUp, so the coins below are made without their frames.
    SpriteFrameCache::getInstance().removeAll();
    Yen500* coin = Yen500::create(true);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getTag(), COIN_YEN500);
    EXPECT_EQ(coin->getValue(), 500);
    coin->setShadow();
    DarkMatter* dark = DarkMatter::create(true);
    ASSERT_NE(dark, nullptr);
    // The coin spends a second in the running scene, where an animation could play; without
    // frames, no action may be left on it.
    scene->addChild(dark);
    run(1.0f);
    EXPECT_EQ(dark->getNumberOfRunningActions(), 0u);
}

TEST_F(CoinTest, DarkMatterInFlightIsSmallAndStill) {
    DarkMatter* dark = DarkMatter::create(false);
    scene->addChild(dark);
    EXPECT_TRUE(shows(dark, "dark_matter.png"));
    EXPECT_FLOAT_EQ(dark->getScale(), 0.2f);
    EXPECT_EQ(dark->getTag(), COIN_DARK_MATTER);
    EXPECT_EQ(dark->getCount(), 1);
    EXPECT_EQ(dark->getValue(), 150000000000LL);
    EXPECT_FALSE(dark->isCenter());
    EXPECT_TRUE(dark->isShakeReady());
    // A landed one would have changed its picture by now; in flight the picture stays and no
    // action runs.
    run(1.0f);
    EXPECT_TRUE(shows(dark, "dark_matter.png"));
    EXPECT_EQ(dark->getNumberOfRunningActions(), 0u);
}

TEST_F(CoinTest, DarkMatterLandedCyclesItsTenFramesEveryFourSeconds) {
    DarkMatter* dark = DarkMatter::create(true);
    scene->addChild(dark);
    EXPECT_TRUE(shows(dark, "dark_matter_0.png"));
    // Half-way through each frame's 0.4 s, for two full cycles.
    run(0.2f);
    for (int step = 0; step < 20; ++step) {
        // Step 13 is seen at 5.4 s, which is 1.4 s into the second cycle and 3.5 frames on, so
        // picture 3 is showing.
        EXPECT_TRUE(shows(dark, "dark_matter_" + std::to_string(step % 10) + ".png"))
            << "at " << 0.2f + 0.4f * step << " s";
        run(0.4f);
    }
    // The landed look of a thrown one starts the same animation.
    DarkMatter* thrown = DarkMatter::create(false);
    scene->addChild(thrown);
    thrown->setShadow();
    thrown->setShadow();
    EXPECT_TRUE(shows(thrown, "dark_matter_0.png"));
    EXPECT_EQ(thrown->getNumberOfRunningActions(), 1u) << "one animation, not two";
    // Lands in the middle of the second picture's span, 0.4 to 0.8 s.
    run(0.6f);
    EXPECT_TRUE(shows(thrown, "dark_matter_1.png"));
}

TEST_F(CoinTest, DarkMatterCountGrowsInSizeStepsUpToItsLimit) {
    DarkMatter* dark = DarkMatter::create(true);
    // A new coin counts as 1, so nine calls reach 10, the first size step.
    for (int i = 0; i < 9; ++i)
        dark->countup();
    EXPECT_EQ(dark->getCount(), 10);
    EXPECT_FLOAT_EQ(dark->getScale(), 0.4f);
    dark->countup();
    EXPECT_FLOAT_EQ(dark->getScale(), 0.4f) << "only exact steps change the size";

    struct Case {
        int n;
        int count;
        float scale;
    };
    // initCountup takes the highest step at or below the count: 10 gives 0.4, 100 gives 0.5, 1000
    // gives 0.6, 10000 gives 0.85 and 100000 gives 1.0. So 250 gets 0.5 without being a step
    // itself, and a count above 1000000 is cut to that limit.
    const Case initCases[] = {
        {250, 250, 0.5f},           {2000000, 1000000, 1.0f}, {10, 10, 0.4f},         {9, 9, 0.2f},
        {1000, 1000, 0.6f},         {10000, 10000, 0.85f},    {100000, 100000, 1.0f}, {1, 1, 0.2f},
        {2147483647, 1000000, 1.0f}};
    for (const Case& c : initCases) {
        DarkMatter* fresh = DarkMatter::create(false);
        fresh->initCountup(c.n);
        EXPECT_EQ(fresh->getCount(), c.count) << "initCountup(" << c.n << ")";
        EXPECT_FLOAT_EQ(fresh->getScale(), c.scale) << "initCountup(" << c.n << ")";
    }

    DarkMatter* bulk = DarkMatter::create(false);
    // Adds to the starting count, where initCountup sets it outright: 1 + 3 = 4, and then 4 + 96 =
    // 100 lands on a step.
    bulk->countup(3);
    EXPECT_EQ(bulk->getCount(), 4);
    EXPECT_FLOAT_EQ(bulk->getScale(), 0.2f);
    bulk->countup(96);
    EXPECT_EQ(bulk->getCount(), 100);
    EXPECT_FLOAT_EQ(bulk->getScale(), 0.5f);
    bulk->countup(2147483647);  // no int overflow on the way to the limit
    EXPECT_EQ(bulk->getCount(), 1000000);
    // 1000000 units at 150000000000 each are 1.5 * 10^17, which still fits a long long.
    EXPECT_EQ(bulk->getValue(), 150000000000000000LL);
    bulk->countup();
    EXPECT_EQ(bulk->getCount(), 1000000);

    DarkMatter* three = DarkMatter::create(false);
    three->initCountup(3);
    EXPECT_EQ(three->getValue(), 450000000000LL);
}

TEST_F(CoinTest, DarkMatterCreepsTowardItsCentreAndSnapsThere) {
    DarkMatter* dark = DarkMatter::create(true);
    dark->setPosition(0, 0);
    dark->setCenter();
    EXPECT_TRUE(dark->isCenter());
    dark->setCenterPoint(engine::Vec2(80, -40));
    dark->countup();
    EXPECT_EQ(dark->getPosition(), engine::Vec2(0, 0)) << "no drift until auto-adjust is on";
    // The target alone moves nothing; from here on each countup also takes one step toward it.
    dark->autoAdjustOn();
    dark->countup();
    // The first step is 1/80 of the way on both axes: 80 / 80 = 1 and -40 / 80 = -0.5.
    EXPECT_FLOAT_EQ(dark->getPositionX(), 1.0f);
    EXPECT_FLOAT_EQ(dark->getPositionY(), -0.5f);
    int steps = 0;
    // The bound of 10000 ends the loop if the coin does not arrive, so the test fails and does not
    // hang.
    while (dark->isAutoAdjusting() && steps < 10000) {
        dark->countup();
        ++steps;
    }
    EXPECT_FALSE(dark->isAutoAdjusting());
    EXPECT_EQ(dark->getPosition(), engine::Vec2(80, -40));
    EXPECT_LT(steps, 600);
    // After arrival the adjusting is off, so further counting must leave the coin exactly on its
    // centre.
    dark->countup();
    EXPECT_EQ(dark->getPosition(), engine::Vec2(80, -40));
}

TEST_F(CoinTest, DarkMatterShakesOnceAtATime) {
    DarkMatter* dark = DarkMatter::create(false);
    dark->setPosition(100, 100);
    scene->addChild(dark);
    // Steps of 10 ms land on the ends of the shake's 30, 80 and 30 ms moves.
    auto step = [](int tenths) {
        // The argument counts steps of 10 ms, so step(3) is 30 ms.
        for (int i = 0; i < tenths; ++i)
            Director::getInstance().mainLoop(0.01f);
    };
    // The coin swings 6 to the right, 12 back and 6 to the right again: x is 106 after 30 ms, 94
    // after 110 ms and 100 after 140 ms.
    dark->shake();
    EXPECT_FALSE(dark->isShakeReady());
    step(3);
    EXPECT_NEAR(dark->getPositionX(), 106, 1e-3);
    dark->shake();  // dropped: the first one keeps running alone
    EXPECT_EQ(dark->getNumberOfRunningActions(), 1u);
    step(8);
    EXPECT_NEAR(dark->getPositionX(), 94, 1e-3);
    step(3);
    EXPECT_NEAR(dark->getPositionX(), 100, 1e-3);
    EXPECT_FLOAT_EQ(dark->getPositionY(), 100);
    // One step past the 140 ms, the finished shake has left the coin and a new one may start.
    step(1);
    EXPECT_TRUE(dark->isShakeReady());
    EXPECT_EQ(dark->getNumberOfRunningActions(), 0u);

    // A new shake is accepted; its width follows the display: half on a small design.
    WindowUtility::calculateDisplayScale(320, 480);
    dark->shake();
    step(3);
    EXPECT_NEAR(dark->getPositionX(), 103, 1e-3);
    // 200 ms is more than the 110 ms that remain of this shake.
    step(20);
    EXPECT_NEAR(dark->getPositionX(), 100, 1e-3);
    EXPECT_TRUE(dark->isShakeReady());
}

TEST_F(CoinTest, DarkMatterStopsEverythingWhenCollected) {
    DarkMatter* dark = DarkMatter::create(true);
    scene->addChild(dark);
    dark->statusStop();
    dark->shake();
    // After one frame the landed animation and the shake are both running, and picture 0 is still
    // showing.
    run(kFrame);
    EXPECT_EQ(dark->getNumberOfRunningActions(), 2u);
    dark->statusMove();
    EXPECT_FALSE(dark->canTouch());
    EXPECT_EQ(dark->getNumberOfRunningActions(), 0u);
    run(1.0f);
    // Had the animation gone on, picture 2 would be showing after this second.
    EXPECT_TRUE(shows(dark, "dark_matter_0.png"));
}
