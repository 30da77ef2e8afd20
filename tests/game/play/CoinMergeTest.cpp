/*
 * Drives the merging of coins on the Japan, Zimbabwe and Edo fields. A table of landing sequences
 * goes through one shared helper, which drops the coins at distinct spots, lets the merges finish
 * and compares the coins left, the counter and the place of the last coin made. The other tests
 * step through single merges in time: who may be touched while partners fly, what the counter says
 * meanwhile, and how dark matter gathers. Each field comes from the fixture, and the recorder
 * notes the values collected from it.
 */
#include "game/play/CoinMerge.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/res/SpriteFrameCache.h"
#include "tests/game/play/CoinFieldFixture.h"

using engine::Vec2;
using fieldtest::CoinFieldTest;

namespace {

// Coins land one after another at distinct places; once all merges have run the field holds
// `after`, and the last coin made stands where the last coin landed.
struct Cascade {
    // Shown through SCOPED_TRACE, so a failing row can be told from the others in its table.
    std::string name;
    std::vector<int> landings;
    // Maps a coin type to how many of it rest at the end. The whole map is compared, so a stray
    // coin of an unlisted type fails the case too.
    std::map<int, int> after;
    int madeAtLastPlace;  // the type resting at the last landing's place; -1: not checked
};

// Appends n coins of one type behind those in `before`, so the repeated type lands last and
// triggers the merge: times(COIN_YEN1, 5, {COIN_YEN5}) lands a 5-yen first and then five 1-yen.
std::vector<int> times(int type, int n, std::vector<int> before = {}) {
    before.insert(before.end(), n, type);
    return before;
}

// Runs the same checks for each field class. `make` is a pointer to the fixture method that builds
// the field, and Field supplies the matching static z-order rule.
template <class Field>
void expectCascades(CoinFieldTest& test, Field* (CoinFieldTest::*make)(),
                    const std::vector<Cascade>& cases) {
    for (const Cascade& c : cases) {
        SCOPED_TRACE(c.name);
        // A new field for each row keeps coins of one case from becoming partners in the next; it
        // is taken off its parent at the end of the loop body.
        Field* field = (test.*make)();
        for (size_t i = 0; i < c.landings.size(); ++i)
            CoinFieldTest::land(field, c.landings[i], CoinFieldTest::spot(static_cast<int>(i)));
        // Gives a whole chain time to finish, since a coin made by one merge can start another.
        CoinFieldTest::run(1.0f);
        EXPECT_EQ(CoinFieldTest::resting(field), c.after);
        CoinFieldTest::expectCounterAgrees(field);
        if (c.madeAtLastPlace >= 0) {
            const Vec2 last = CoinFieldTest::spot(static_cast<int>(c.landings.size()) - 1);
            bool found = false;
            // Type and position must match on the same coin. Its z-order must also be the one the
            // field computes for that place, so a merged coin is layered like one that landed
            // there.
            for (Money* coin : CoinFieldTest::coins(field->getCoinBatch())) {
                if (coin->getTag() == c.madeAtLastPlace && coin->getPosition() == last) {
                    found = true;
                    EXPECT_EQ(coin->getZOrder(), Field::createTouchDownZOrder(coin, last));
                }
            }
            EXPECT_TRUE(found) << "no coin " << c.madeAtLastPlace << " at the last place";
        }
        field->removeFromParent();
    }
}

TEST_F(CoinFieldTest, JapanCoinsMergeInGroupsAndCascade) {
    // The row of three levels runs like this: five 1-yen make a 5, which pairs with the waiting 5
    // into a 10, which joins four 10 into a 50, which pairs with the waiting 50 into a 100. Order
    // matters, as the small coins must come last to set off the chain.
    expectCascades<CoinLayer>(
        *this, &CoinFieldTest::japan,
        {
            {"four 1-yen rest", times(COIN_YEN1, 4), {{COIN_YEN1, 4}}, -1},
            {"the fifth 1-yen makes a 5-yen", times(COIN_YEN1, 5), {{COIN_YEN5, 1}}, COIN_YEN5},
            {"the 5-yen made merges on into a 10-yen",
             times(COIN_YEN1, 5, {COIN_YEN5}),
             {{COIN_YEN10, 1}},
             COIN_YEN10},
            {"three levels at once",
             times(COIN_YEN1, 5,
                   {COIN_YEN50, COIN_YEN10, COIN_YEN10, COIN_YEN10, COIN_YEN10, COIN_YEN5}),
             {{COIN_YEN100, 1}},
             COIN_YEN100},
            {"mixed kinds merge only with their own",
             times(COIN_YEN1, 5, {COIN_YEN10, COIN_YEN1}),
             {{COIN_YEN1, 1}, {COIN_YEN5, 1}, {COIN_YEN10, 1}},
             -1},
            {"ten-thousand notes go by three",
             times(COIN_YEN10000, 3),
             {{COIN_COPPER, 1}},
             COIN_COPPER},
            {"adamantite takes thirty before every factory is owned",
             times(COIN_ADAMANTITE, 29),
             {{COIN_ADAMANTITE, 29}},
             -1},
            {"and thirty make adamantite silver",
             times(COIN_ADAMANTITE, 30),
             {{COIN_ADAMANTITE_SILVER, 1}},
             COIN_ADAMANTITE_SILVER},
            {"adamantite gold never merges",
             times(COIN_ADAMANTITE_GOLD, 31),
             {{COIN_ADAMANTITE_GOLD, 31}},
             -1},
        });
}

TEST_F(CoinFieldTest, TheMasterWaitsForItsPartnersThenGivesWayToTheLargerCoin) {
    CoinLayer* field = japan();
    for (int i = 0; i < 4; ++i)
        land(field, COIN_YEN1, spot(i));
    // Fixes where the coin thrown by the following maked() call comes down, so the test knows
    // which place the merged coin must take.
    queuePoint(field, spot(4));
    field->maked(COIN_YEN1);
    runFrames(48);  // the fifth has landed: its partners set off toward it
    std::vector<Money*> all = coins(field->getCoinBatch());
    ASSERT_EQ(all.size(), 5u);
    // All five coins are still on the field, yet none can be touched: the landed one waits while
    // the other four fly to it.
    for (Money* coin : all)
        EXPECT_FALSE(coin->canTouch());
    // The counter runs ahead of the sprites. The five 1-yen are already taken off, and the 5-yen
    // to come is held in the vacuum count until the merge ends, when it moves to the normal count.
    EXPECT_EQ(field->getCoinCounter()->getCount(COIN_YEN1), 0);
    EXPECT_EQ(field->getCoinCounter()->getVacuumCount(COIN_YEN5), 1);
    // Nothing to collect meanwhile.
    field->touch(spot(0));
    field->touch(spot(4));
    EXPECT_TRUE(recorder.earnedValues.empty());
    run(0.1f);
    all = coins(field->getCoinBatch());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->getTag(), COIN_YEN5);
    EXPECT_EQ(all[0]->getPosition(), spot(4));
    // The surviving coin must show the picture of its new type as well as carry its tag.
    EXPECT_TRUE(all[0]->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance().spriteFrameByName("yen_5s.png")));
    EXPECT_TRUE(all[0]->canTouch());
    EXPECT_EQ(field->getCoinCounter()->getVacuumCount(COIN_YEN5), 0);
    EXPECT_EQ(field->getCoinCounter()->getCount(COIN_YEN5), 1);
}

TEST_F(CoinFieldTest, CoinsBeingCollectedAreNeverTakenAsPartners) {
    CoinLayer* field = japan();
    for (int i = 0; i < 4; ++i)
        land(field, COIN_YEN1, spot(i));
    field->touch(spot(0));  // on its way to the score board
    queuePoint(field, spot(4));
    field->maked(COIN_YEN1);
    run(0.9f);
    // Five 1-yen were dropped, but the collected one no longer counts as a partner. The newcomer
    // finds three instead of the four it needs, so four coins stay at rest.
    EXPECT_EQ(resting(field), (std::map<int, int>{{COIN_YEN1, 4}}));
    EXPECT_EQ(recorder.atlasValues, std::vector<long long>({1}));
    // This coin brings the resting 1-yen to five, which shows that the failed attempt left the
    // others free to merge.
    land(field, COIN_YEN1, spot(5));
    EXPECT_EQ(resting(field), (std::map<int, int>{{COIN_YEN5, 1}}));
    expectCounterAgrees(field);
}

// Values are kept by the jumps and doubles: 10,000 + 2 x 20,000 = 50,000, 5 x 20,000 = 100,000,
// and 25 x 20,000,000,000 equals ten notes of 50,000,000,000. For {20,000, 10,000, 10,000, 10,000}
// the second 10,000 makes another 20,000 plainly, and the third then finds two 20,000 and makes
// the double.
TEST_F(CoinFieldTest, ZimbabweNotesMergePlainlyByJumpsAndInDoubles) {
    const int k10 = ZDOLLAR_10000, k20 = ZDOLLAR_20000;
    expectCascades<ZCoinLayer>(
        *this, &CoinFieldTest::zimbabwe,
        {
            {"five 1-dollar notes cascade to a 10",
             times(ZDOLLAR_1, 5, {ZDOLLAR_5}),
             {{ZDOLLAR_10, 1}},
             ZDOLLAR_10},
            {"a 10,000 beside two 20,000 make 50,000",
             {k20, k20, k10},
             {{ZDOLLAR_50000, 1}},
             ZDOLLAR_50000},
            {"a 20,000 beside a 10,000 and a 20,000 make 50,000",
             {k10, k20, k20},
             {{ZDOLLAR_50000, 1}},
             ZDOLLAR_50000},
            {"a fifth 20,000 jumps to 100,000",
             times(k20, 5),
             {{ZDOLLAR_100000, 1}},
             ZDOLLAR_100000},
            {"two 10,000 make 20,000 plainly", {k10, k10}, {{k20, 1}}, k20},
            {"a 20,000 made plainly waits for another 10,000", {k20, k10, k10}, {{k20, 2}}, -1},
            {"which then makes a double",
             {k20, k10, k10, k10},
             {{ZDOLLAR_50000, 1}},
             ZDOLLAR_50000},
            {"200,000,000 notes jump to 1,000,000,000",
             times(ZDOLLAR_200000000, 5),
             {{ZDOLLAR_1000000000, 1}},
             ZDOLLAR_1000000000},
            {"twenty-four 20,000,000,000 rest",
             times(ZDOLLAR_20000000000, 24),
             {{ZDOLLAR_20000000000, 24}},
             -1},
            {"the twenty-fifth jumps to a bundle of ten 50,000,000,000",
             times(ZDOLLAR_20000000000, 25),
             {{ZDOLLAR_50000000000_X10, 1}},
             ZDOLLAR_50000000000_X10},
            {"the largest bundle never merges",
             times(ZDOLLAR_100000000000000_X100, 3),
             {{ZDOLLAR_100000000000000_X100, 3}},
             -1},
        });
}

// A mon 4 has no plain merge with its own kind below twenty-five, where 25 x 4 = 100. The mixed
// merge needs two of each, 1 + 1 + 4 + 4 = 10, and works whichever of the two kinds lands last.
TEST_F(CoinFieldTest, EdoMonMergeByTheirOwnRules) {
    expectCascades<EdoCoinLayer>(
        *this, &CoinFieldTest::edo,
        {
            {"four mon 1 make a mon 4", times(EDO_MON1, 4), {{EDO_MON4, 1}}, EDO_MON4},
            {"a mon 1 beside a mon 1 and two mon 4 make a mon 10",
             {EDO_MON4, EDO_MON4, EDO_MON1, EDO_MON1},
             {{EDO_MON10, 1}},
             EDO_MON10},
            {"a mon 4 beside two mon 1 and a mon 4 make a mon 10",
             {EDO_MON1, EDO_MON1, EDO_MON4, EDO_MON4},
             {{EDO_MON10, 1}},
             EDO_MON10},
            {"one mon 4 alone waits",
             {EDO_MON1, EDO_MON1, EDO_MON4},
             {{EDO_MON1, 2}, {EDO_MON4, 1}},
             -1},
            {"twenty-four mon 4 rest", times(EDO_MON4, 24), {{EDO_MON4, 24}}, -1},
            {"the twenty-fifth jumps to a mon 100",
             times(EDO_MON4, 25),
             {{EDO_MON100, 1}},
             EDO_MON100},
            {"ten mon 10 make a mon 100", times(EDO_MON10, 10), {{EDO_MON100, 1}}, EDO_MON100},
            {"the oban never merges", times(EDO_OOBAN, 11), {{EDO_OOBAN, 11}}, -1},
        });
}

TEST_F(CoinFieldTest, WithEveryFactoryOwnedAdamantiteBecomesDarkMatterThatGathers) {
    CoinLayer* field = japan();
    // Buys one line of each of the 21 factory types, which lowers the adamantite needed from
    // thirty to five and changes what it turns into.
    for (int t = 0; t < 21; ++t)
        field->rentalFactoryManager()->buy(static_cast<FACTORY_TYPE>(t));
    for (int i = 0; i < 5; ++i)
        land(field, COIN_ADAMANTITE, spot(i));
    run(0.5f);
    DarkMatter* centre = field->getCenterDarkMatter();
    ASSERT_NE(centre, nullptr);
    // The first dark matter becomes the centre at the place of the last landing, like an ordinary
    // merge.
    EXPECT_EQ(centre->getPosition(), spot(4));
    EXPECT_TRUE(centre->isCenter());
    EXPECT_TRUE(centre->isAutoAdjusting());
    EXPECT_TRUE(centre->canTouch());
    // Five more make a second dark matter, which flies into the centre; the centre creeps
    // toward the field centre.
    for (int i = 0; i < 5; ++i)
        land(field, COIN_ADAMANTITE, spot(8 + i));
    run(0.5f);
    EXPECT_EQ(field->getCenterDarkMatter(), centre);
    EXPECT_EQ(centre->getCount(), 2);
    // The expected shift is one eightieth of the way from the landing place to the field centre.
    const Vec2 drift = (field->getFieldCenter() - spot(4)) / 80.0f;
    EXPECT_NEAR(centre->getPositionX(), spot(4).x + drift.x, 0.01f);
    EXPECT_NEAR(centre->getPositionY(), spot(4).y + drift.y, 0.01f);
    // The second dark matter is absorbed: one coin rests on the field, and the centre's own count
    // of 2 remembers both.
    EXPECT_EQ(resting(field), (std::map<int, int>{{COIN_DARK_MATTER, 1}}));
    expectCounterAgrees(field);
}

}  // namespace
