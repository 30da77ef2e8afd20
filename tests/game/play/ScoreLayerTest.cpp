/*
 * Drives the score layer from stored amounts: a test saves a farm's score and total, builds a
 * layer that reads them, changes the amounts and steps frames until the boards catch up. The layer
 * keeps true amounts apart from shown ones, the atlas amounts, which may lag behind while a count
 * runs. Level reports go to one recorder in the fixture, and tests about saving read the store
 * back or build a second layer from it.
 */
#include "game/play/ScoreLayer.h"

#include <string>
#include <vector>

#include "game/bridge/RecordingShell.h"
#include "game/economy/MoneyMath.h"
#include "game/store/BackupFileManager.h"
#include "tests/game/play/PlayLayerFixture.h"

using engine::Vec2;

namespace {

constexpr long long kJapanMax = 999999999999999999LL;
// This still fits in 64 bits, whose signed maximum is 9223372036854775807, but twice this amount
// does not. Adding it to itself therefore tests saturation before the sum wraps.
constexpr long long kWideMax = 9000000000000000000LL;

// Keeps the reports in order, so that a test can check the levels and also that none was reported
// twice. They are held as ints to compare directly with plain number lists.
class RecordingLevels : public ScoreLayerDelegate {
public:
    void observedLevelUp(LEVELES level) override { levels.push_back(level); }
    std::vector<int> levels;
};

class ScoreLayerTest : public PlayLayerTest {
protected:
    // Earlier layers stay in the scene, so a second call in a test stands for a rebuild from the
    // store while the first layer is still there.
    ScoreLayer* build(FarmCore::FARM_TYPE farm) {
        ScoreLayer* layer = ScoreLayer::create(&levels_, farm);
        scene_->addChild(layer);
        return layer;
    }

    // Stores the amounts the next layer of the farm starts with.
    static void stored(FarmCore::FARM_TYPE farm, long long score, long long total) {
        ASSERT_TRUE(BackupFileManager::backupGameScore(score, farm));
        ASSERT_TRUE(BackupFileManager::backupGameTotalScore(total, farm));
    }

    // Takes a coin the way the scene does: the amounts at once, the boards when it arrives.
    static void take(ScoreLayer* layer, long long value) {
        // The true amounts must move first, because scoreCountUpAtlas runs the shown score toward
        // the true score as it then stands, not merely by the value it is given.
        layer->scoreCountUp(value);
        layer->scoreCountUpAtlas(value);
    }

    // Sets a label's text the way its users do and lays it out.
    static void show(ScoreLayer* layer, const std::string& text) {
        // The old length has to be read before the text changes: refreshScoreAtlas compares it
        // with the new length to decide whether a new layout is needed.
        const int previous = static_cast<int>(layer->scoreLabel()->getString().size());
        layer->scoreLabel()->setString(text);
        layer->refreshScoreAtlas(previous);
    }

    // Shared by the layers a test builds, so a report from a rebuilt layer would show up in the
    // same list.
    RecordingLevels levels_;
};

TEST_F(ScoreLayerTest, ALayerStartsFromTheStoredAmountsWithItsFarmsLevel) {
    stored(FarmCore::JAPAN, 1234, 100000);
    ScoreLayer* layer = build(FarmCore::JAPAN);
    EXPECT_EQ(layer->getScore(), 1234);
    EXPECT_EQ(layer->getAtlasScore(), 1234);
    EXPECT_EQ(layer->getTotalScore(), 100000);
    EXPECT_EQ(layer->getAtlasTotalScore(), 100000);
    EXPECT_EQ(layer->scoreLabel()->getString(), "1234");
    EXPECT_EQ(layer->totalLabel()->getString(), "100000");
    EXPECT_EQ(layer->productionLabel()->getString(), "0");
    // The total of 100000 is exactly the Japan threshold of level 3. The layer takes this level
    // over silently at the start, which is why the list of reports stays empty.
    EXPECT_EQ(layer->getLevel(), 3);
    EXPECT_TRUE(layer->moneyBoard()->isVisible());
    EXPECT_FALSE(layer->totalBoard()->isVisible());
    EXPECT_TRUE(levels_.levels.empty());

    // Both boards rest centred h(10) above the bottom; production hangs under the banner.
    const engine::Rect board = layer->moneyBoard()->boundingBox();
    EXPECT_FLOAT_EQ(board.getMinY(), 10);
    EXPECT_FLOAT_EQ(board.getMidX(), kW / 2);
    EXPECT_EQ(layer->totalBoard()->getPosition(), layer->getBoardHome());
    EXPECT_EQ(layer->getScoreBoardBoundingBox(), board);
    const engine::Rect production = layer->productionBoard()->boundingBox();
    EXPECT_FLOAT_EQ(production.getMaxX(), kW - 110);
    // The lower edge of the banner is at 1136 - 100 = 1036, and the board's top lies 12 under it
    // at 1024.
    EXPECT_FLOAT_EQ(production.getMaxY(), kH - 100 - 12);
}

TEST_F(ScoreLayerTest, TheEdoLevelIsTheStoredOneAndNoRecordReadsAsOne) {
    // By the level table this total would be level 4 on the Edo farm. Expecting 1 shows that the
    // starting level comes from the level record and not from the total.
    stored(FarmCore::EDO, 0, 5000000000000LL);
    EXPECT_EQ(build(FarmCore::EDO)->getLevel(), 1);
    ASSERT_TRUE(BackupFileManager::backupEdoLevel(4));
    EXPECT_EQ(build(FarmCore::EDO)->getLevel(), 4);
    // A damaged record stays within the levels.
    ASSERT_TRUE(BackupFileManager::backupEdoLevel(77));
    EXPECT_EQ(build(FarmCore::EDO)->getLevel(), 6);
}

TEST_F(ScoreLayerTest, AStoredAmountOutsideTheFarmsRangeIsClamped) {
    // Both ends are tried in one layer: the score is cut down to the Japan maximum and the total
    // of -5 is raised to 0. The limits apply when the layer takes over the stored amounts, before
    // anything is added.
    stored(FarmCore::JAPAN, MoneyMath::kMax, -5);
    ScoreLayer* japan = build(FarmCore::JAPAN);
    EXPECT_EQ(japan->getScore(), kJapanMax);
    EXPECT_EQ(japan->getTotalScore(), 0);
    stored(FarmCore::ZIMBABWE, MoneyMath::kMax, MoneyMath::kMin);
    ScoreLayer* zimbabwe = build(FarmCore::ZIMBABWE);
    EXPECT_EQ(zimbabwe->getScore(), kWideMax);
    EXPECT_EQ(zimbabwe->getTotalScore(), 0);
    EXPECT_EQ(zimbabwe->maxAmount(), kWideMax);
    EXPECT_EQ(build(FarmCore::EDO)->maxAmount(), kWideMax);
}

TEST_F(ScoreLayerTest, AddingSaturatesAtTheFarmMaximumInsteadOfWrapping) {
    struct Case {
        FarmCore::FARM_TYPE farm;
        long long start, added, expected;
    };
    // The second row lands on the maximum exactly, while the others pass it. In the Edo row the
    // plain sum would be 18 x 10^18, more than a signed 64-bit number can hold.
    const Case cases[] = {
        {FarmCore::ZIMBABWE, kWideMax, 100000000000000LL, kWideMax},  // a note at the top
        {FarmCore::ZIMBABWE, kWideMax - 5, 5, kWideMax},
        {FarmCore::EDO, kWideMax, kWideMax, kWideMax},
        {FarmCore::JAPAN, kJapanMax, 1, kJapanMax},
        {FarmCore::JAPAN, kJapanMax - 10, kWideMax, kJapanMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << farmName(c.farm) << " " << c.start << " + " << c.added);
        stored(c.farm, c.start, c.start);
        ScoreLayer* layer = build(c.farm);
        take(layer, c.added);
        EXPECT_EQ(layer->getScore(), c.expected);
        EXPECT_EQ(layer->getTotalScore(), c.expected);
        // A count takes 24 frames, so 30 are enough for the shown amounts to arrive.
        runFrames(30);
        EXPECT_EQ(layer->getAtlasScore(), c.expected);
        EXPECT_EQ(layer->getAtlasTotalScore(), c.expected);
        ASSERT_TRUE(layer->backupScore());
        ASSERT_TRUE(layer->backupTotalScore());
        EXPECT_EQ(BackupFileManager::restoreGameScore(c.farm), c.expected);
        EXPECT_EQ(BackupFileManager::restoreGameTotalScore(c.farm), c.expected);
    }
}

TEST_F(ScoreLayerTest, PayingAndBettingNeverGoBelowZero) {
    stored(FarmCore::EDO, 100, 100);
    ScoreLayer* layer = build(FarmCore::EDO);
    // A negative count-up is a price and takes from the score only: 100 - 250 stops at 0 and the
    // total keeps its 100. The bet below, through scoreCountDown, takes from both amounts.
    layer->scoreCountUp(-250);
    EXPECT_EQ(layer->getScore(), 0);
    EXPECT_EQ(layer->getTotalScore(), 100) << "a price never lowers the total";
    layer->scoreCountDown(MoneyMath::kMax);
    EXPECT_EQ(layer->getScore(), 0);
    EXPECT_EQ(layer->getTotalScore(), 0);
    layer->scoreCountUp(MoneyMath::kMin);
    EXPECT_EQ(layer->getScore(), 0);
}

TEST_F(ScoreLayerTest, ACountMovesTheShownAmountsToTheTrueOnesIn0Point4Seconds) {
    stored(FarmCore::JAPAN, 500, 500);
    ScoreLayer* layer = build(FarmCore::JAPAN);
    take(layer, 300);
    // Starting a count changes nothing on the boards yet; the first movement comes with the next
    // frame.
    EXPECT_EQ(layer->getAtlasScore(), 500);
    std::vector<long long> shown, shownTotals;
    // 24 frames at 60 a second make the 0.4 seconds.
    for (int i = 0; i < 24; ++i) {
        runFrames(1);
        shown.push_back(layer->getAtlasScore());
        shownTotals.push_back(layer->getAtlasTotalScore());
    }
    EXPECT_EQ(shown.back(), 800);
    EXPECT_EQ(shownTotals.back(), 800);
    // Index 10 is the eleventh frame, not yet halfway, so this rules out a jump to the end value
    // early in the count.
    EXPECT_LT(shown[10], 800);
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i], shown[i - 1]);
        // The total climbs in step with the score.
        EXPECT_EQ(shownTotals[i] - shownTotals[i - 1], shown[i] - shown[i - 1]);
    }
    EXPECT_EQ(layer->scoreLabel()->getString(), "800");
    EXPECT_EQ(layer->totalLabel()->getString(), "800");
    // The count runs as an action on the layer itself, so none left means that it has finished.
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
}

// Runs a count to its end and checks every shown value lies between its two ends and moves
// one way only.
void expectSteadyCount(ScoreLayerTest* test, ScoreLayer* layer, long long from, long long to,
                       void (*step)()) {
    long long previous = layer->getAtlasScore();
    // Confirms that the count has not moved before the first step, so the values seen below cover
    // the whole way.
    EXPECT_EQ(previous, from);
    for (int i = 0; i < 30; ++i) {
        step();
        const long long now = layer->getAtlasScore();
        // A step that overflowed would show as a value outside the two ends. Taking the smaller
        // and the larger of them lets the same checks serve counts in both directions.
        EXPECT_GE(now, std::min(from, to));
        EXPECT_LE(now, std::max(from, to));
        if (to > from)
            EXPECT_GE(now, previous);
        else
            EXPECT_LE(now, previous);
        previous = now;
    }
    EXPECT_EQ(previous, to);
    (void)test;
}

TEST_F(ScoreLayerTest, CountsOverTheWholeRangeDoNotOverflow) {
    // The lambda captures nothing, so it converts to the plain function pointer that
    // expectSteadyCount takes.
    auto frame = [] { testsupport::EngineTest::runFrames(1); };
    stored(FarmCore::ZIMBABWE, 0, 0);
    ScoreLayer* layer = build(FarmCore::ZIMBABWE);

    // 0 up to 9 x 10^18 and back down by a purchase.
    take(layer, kWideMax);
    expectSteadyCount(this, layer, 0, kWideMax, frame);
    EXPECT_EQ(layer->getAtlasTotalScore(), kWideMax);
    take(layer, -kWideMax);
    expectSteadyCount(this, layer, kWideMax, 0, frame);

    // Shown far above the true score when a coin lands: the count runs down to it.
    take(layer, kWideMax);
    runFrames(30);
    // The true score drops from 9 x 10^18 to 5 without the boards being told. The positive value
    // passed next therefore starts a count that has to run downward.
    layer->scoreCountUp(-(kWideMax - 5));
    layer->scoreCountUpAtlas(5);
    expectSteadyCount(this, layer, kWideMax, 5, frame);

    // And a "countdown" whose target lies far above the shown amount.
    layer->scoreCountUp(kWideMax);
    layer->scoreCountUpAtlas(0);
    expectSteadyCount(this, layer, 5, kWideMax, frame);
}

TEST_F(ScoreLayerTest, ACoinWorthOneSetsBothLabelsAtOnceAndStillShakesTheBoards) {
    stored(FarmCore::JAPAN, 41, 41);
    ScoreLayer* layer = build(FarmCore::JAPAN);
    // One is the smallest step, with no values in between to count through, so the labels are set
    // directly.
    take(layer, 1);
    EXPECT_EQ(layer->getAtlasScore(), 42);
    EXPECT_EQ(layer->getAtlasTotalScore(), 42);
    EXPECT_EQ(layer->scoreLabel()->getString(), "42");
    EXPECT_EQ(layer->totalLabel()->getString(), "42");
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u) << "no count runs";
    // Both boards shake, although only one of them is visible at a time, so a swap during the
    // shake shows the other board moving as well.
    EXPECT_EQ(layer->moneyBoard()->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(layer->totalBoard()->getNumberOfRunningActions(), 1u);

    // The shake: +w(10) in 0.05 s, -2 w(10) in 0.1 s, +w(10) in 0.05 s, back home.
    const Vec2 home = layer->getBoardHome();
    // At 60 frames a second 0.05 s is 3 frames and 0.1 s is 6, so the checks fall on the turning
    // points after 3 and 9 frames and on the end after 12.
    runFrames(3);
    EXPECT_NEAR(layer->moneyBoard()->getPositionX(), home.x + 10, 1e-3);
    runFrames(6);
    EXPECT_NEAR(layer->moneyBoard()->getPositionX(), home.x - 10, 1e-3);
    runFrames(3);
    // Compared exactly, unlike the turning points: a rounding rest left by each shake would let
    // the board drift away over many coins.
    EXPECT_EQ(layer->moneyBoard()->getPosition(), home);
    EXPECT_EQ(layer->moneyBoard()->getNumberOfRunningActions(), 0u);
}

TEST_F(ScoreLayerTest, ACountOfZeroCountsTowardTheScoreWithoutALevelCheck) {
    stored(FarmCore::JAPAN, 0, 0);
    ScoreLayer* layer = build(FarmCore::JAPAN);
    layer->scoreCountUp(5000);
    // A value of 0 starts a countdown, which moves only the shown score toward the true one. The
    // total of 5000 is already past the level 2 threshold of 1000, yet no level is checked here.
    layer->scoreCountUpAtlas(0);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 1u);
    runFrames(24);
    EXPECT_EQ(layer->getAtlasScore(), 5000);
    EXPECT_EQ(layer->getAtlasTotalScore(), 0) << "a countdown leaves the total label alone";
    EXPECT_TRUE(levels_.levels.empty());
    EXPECT_EQ(layer->getLevel(), 1);
    // The next taken coin reports the level the total has reached.
    take(layer, 2);
    // The total is now 5002, and the level passed earlier is reported late but only once.
    EXPECT_EQ(levels_.levels, (std::vector<int>{2}));
}

TEST_F(ScoreLayerTest, ALevelUpIsReportedOnceWithTheHighestLevelReached) {
    stored(FarmCore::JAPAN, 0, 999);
    ScoreLayer* layer = build(FarmCore::JAPAN);
    // 999 + 1 reaches the level 2 threshold of 1000 exactly.
    take(layer, 1);
    EXPECT_EQ(levels_.levels, (std::vector<int>{2}));
    take(layer, 1);
    // From 1001 the total passes the thresholds of levels 3, 4, 5 and 6 in one step. Only the
    // highest is reported, so a delegate must not expect to hear of each level in between.
    take(layer, 10000000000000000LL);
    EXPECT_EQ(levels_.levels, (std::vector<int>{2, 6}));
    EXPECT_TRUE(layer->isMaxLevel());
    EXPECT_EQ(BackupFileManager::restoreEdoLevel(), 0) << "only the Edo level is stored";
    // A price lowers no level and reports nothing.
    take(layer, -10000000000000000LL);
    EXPECT_EQ(levels_.levels.size(), 2u);
}

TEST_F(ScoreLayerTest, AnEdoBetUnderAThresholdKeepsTheLevelAlsoAfterARebuild) {
    stored(FarmCore::EDO, 99999999999LL, 99999999999LL);
    ScoreLayer* layer = build(FarmCore::EDO);
    EXPECT_EQ(layer->getLevel(), 1);
    // The total becomes 100000000000, the Edo threshold of level 4. The layer started at level 1
    // because no level was stored, so it goes to 4 with a single report and saves the level at
    // once.
    take(layer, 1);
    EXPECT_EQ(levels_.levels, (std::vector<int>{4}));
    EXPECT_EQ(BackupFileManager::restoreEdoLevel(), 4);

    layer->scoreCountDown(50);
    EXPECT_EQ(layer->getScore(), 99999999950LL);
    EXPECT_EQ(layer->getTotalScore(), 99999999950LL);
    // The total shows the bet at once; the score counts down to it.
    EXPECT_EQ(layer->getAtlasTotalScore(), 99999999950LL);
    EXPECT_EQ(layer->getAtlasScore(), 100000000000LL);
    runFrames(24);
    EXPECT_EQ(layer->getAtlasScore(), 99999999950LL);
    // The bet leaves the total under the level 4 threshold. getLevel keeps the level once reached,
    // while currentLevel follows the present total and falls to 3.
    EXPECT_EQ(layer->getLevel(), 4);
    EXPECT_EQ(layer->currentLevel(), 3);
    ASSERT_TRUE(layer->backupScore());
    ASSERT_TRUE(layer->backupTotalScore());

    // The rebuilt layer reads the lowered total but finds the level in its own record, so it stays
    // at 4 and reports nothing new.
    ScoreLayer* again = build(FarmCore::EDO);
    EXPECT_EQ(again->getTotalScore(), 99999999950LL);
    EXPECT_EQ(again->getLevel(), 4);
    EXPECT_EQ(levels_.levels.size(), 1u);

    // A bet of exactly 1 shows at once.
    again->scoreCountDown(1);
    EXPECT_EQ(again->getAtlasScore(), 99999999949LL);
    EXPECT_EQ(again->getNumberOfRunningActions(), 0u);
}

// The rows serve two tests: the score label uses the scale as it stands, the production label
// multiplies it by 0.88.
struct LayoutCase {
    int digits;
    float scale;
    int marks;  // how many group marks show
};

// Up to 10 digits the scale is 1; from 11 to 18 the rows match 10 / digits to two places, as in 10
// / 17 = 0.59, and 19 digits stay at 0.56. A mark needs a digit to its left, so the marks number
// (digits - 1) / 4 rounded down: 0 for 4 digits, 1 for 5 and 4 for 17. Neighbouring rows differ in
// length, without which no new layout would happen.
const LayoutCase kLayouts[] = {
    {4, 1.0f, 0},   {5, 1.0f, 1},   {10, 1.0f, 2},  {11, 0.91f, 2},
    {17, 0.59f, 4}, {18, 0.56f, 4}, {19, 0.56f, 4},
};

TEST_F(ScoreLayerTest, LabelsShrinkWithTheirDigitsAndCarryTheGroupMarks) {
    ScoreLayer* layer = build(FarmCore::ZIMBABWE);
    // The position stays fixed while the text grows; the marks are measured leftward from it.
    const Vec2 end = layer->scoreLabel()->getPosition();
    EXPECT_EQ(end, Vec2(layer->moneyBoard()->getContentSize().width - 38,
                        layer->moneyBoard()->getContentSize().height / 2 + 6));
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(testing::Message() << c.digits << " digits");
        show(layer, std::string(c.digits, '8'));
        EXPECT_FLOAT_EQ(layer->scoreLabel()->getScale(), c.scale);
        // The marks do not grow beyond 0.71 and shrink with the digits only below that: 11 digits
        // at 0.91 still give 0.71, while 17 digits give 0.59.
        const float unit = std::min(c.scale, 0.71f);
        // The marks sit half a scaled digit height below the label's middle plus a small scaled
        // gap. For 17 digits that is 42 x 0.59 / 2 + 4 x 0.59 = 14.75 under it.
        const float line = end.y - 42 * c.scale / 2 - 4 * unit;
        EXPECT_FLOAT_EQ(layer->scoreUnit(0)->getScale(), unit);
        EXPECT_EQ(layer->scoreUnit(0)->getPosition(), Vec2(end.x, line));
        EXPECT_TRUE(layer->scoreUnit(0)->isVisible());
        for (int i = 1; i <= 4; ++i) {
            SCOPED_TRACE(testing::Message() << "mark " << i);
            EXPECT_EQ(layer->scoreUnit(i)->isVisible(), i <= c.marks);
            if (i <= c.marks) {
                EXPECT_FLOAT_EQ(layer->scoreUnit(i)->getScale(), unit);
                // Each mark lies four more digits to the left, with a digit 26 wide before
                // scaling. In a number of 5 digits the first mark is 104 left of the end.
                EXPECT_FLOAT_EQ(layer->scoreUnit(i)->getPositionX(), end.x - 4 * i * 26 * c.scale);
                EXPECT_FLOAT_EQ(layer->scoreUnit(i)->getPositionY(), line);
            }
        }
    }
}

TEST_F(ScoreLayerTest, TheProductionLabelIsSmallerWithItsMarksCloser) {
    ScoreLayer* layer = build(FarmCore::JAPAN);
    const Vec2 end = layer->productionLabel()->getPosition();
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(testing::Message() << c.digits << " digits");
        // Builds the smallest number with the wanted digits: for 4 digits it is 999 + 1 = 1000.
        // The detour through nines keeps the arithmetic in integers.
        layer->reloadOnceMakeMoneyAllFactory(std::stoll(std::string(c.digits - 1, '9')) + 1);
        const float scale = c.scale * 0.88f;
        const float unit = std::min(scale, 0.63f);
        EXPECT_FLOAT_EQ(layer->productionLabel()->getScale(), scale);
        EXPECT_FLOAT_EQ(layer->productionUnit(0)->getPositionY(),
                        end.y - 42 * scale / 2 - 2 * unit);
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(layer->productionUnit(i)->isVisible(), i <= c.marks) << "mark " << i;
    }
}

TEST_F(ScoreLayerTest, ALayoutWaitsForTheNumberOfDigitsToChange) {
    ScoreLayer* layer = build(FarmCore::JAPAN);
    show(layer, "12345");
    // Hidden by hand as a marker: only a new layout would show it again, so its visibility tells
    // whether one took place.
    layer->scoreUnit(1)->setVisible(false);
    show(layer, "54321");
    EXPECT_FALSE(layer->scoreUnit(1)->isVisible()) << "same length, no new layout";
    show(layer, "543210");
    EXPECT_TRUE(layer->scoreUnit(1)->isVisible());
}

TEST_F(ScoreLayerTest, TheTweetSpellsTheTotalWithTheJapaneseUnits) {
    // The digits are grouped by four from the right, with units for 10^4, 10^8, 10^12 and 10^16.
    // Only the leading group drops its zeros; the later ones are padded to four digits, so 10000
    // ends in 0000. The leading group may have up to three digits in the largest amount here.
    const std::pair<long long, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {10000, "1万0000"},
        {12345, "1万2345"},
        {123456789, "1億2345万6789"},
        {123456789012LL, "1234億5678万9012"},
        {10000000000000000LL, "1京0000兆0000億0000万0000"},
        {999999999999999999LL, "99京9999兆9999億9999万9999"},
        {9000000000000000000LL, "900京0000兆0000億0000万0000"},
    };
    for (const auto& [total, text] : cases)
        EXPECT_EQ(ScoreLayer::twitterMessageFor(total), text) << total;

    stored(FarmCore::JAPAN, 0, 12345);
    EXPECT_EQ(build(FarmCore::JAPAN)->getTotalScoreForTwitterMessage(), "1万2345");
}

TEST_F(ScoreLayerTest, TappingTheBoardSwapsItAndTheChoiceSurvivesARebuild) {
    ScoreLayer* layer = build(FarmCore::ZIMBABWE);
    const Vec2 centre = layer->getBoardHome();
    layer->touch(Vec2(centre.x, 180));  // at h(180) and above: the play field
    layer->touch(Vec2(5, centre.y));    // beside the board
    EXPECT_TRUE(layer->moneyBoard()->isVisible());

    layer->touch(centre);
    EXPECT_TRUE(layer->totalBoard()->isVisible());
    EXPECT_FALSE(layer->moneyBoard()->isVisible());
    // The tap itself saves the choice; no backup call is needed before the rebuild.
    EXPECT_TRUE(BackupFileManager::restorePreviousTotalScoreBoard(FarmCore::ZIMBABWE));

    ScoreLayer* again = build(FarmCore::ZIMBABWE);
    EXPECT_TRUE(again->totalBoard()->isVisible());
    EXPECT_FALSE(again->moneyBoard()->isVisible());
    EXPECT_TRUE(build(FarmCore::JAPAN)->moneyBoard()->isVisible()) << "each farm has its own";

    again->touch(centre);
    EXPECT_TRUE(again->moneyBoard()->isVisible());
    EXPECT_FALSE(BackupFileManager::restorePreviousTotalScoreBoard(FarmCore::ZIMBABWE));
}

TEST_F(ScoreLayerTest, TweetsAndBetsSwapTheBoardsForAMomentOnly) {
    ScoreLayer* layer = build(FarmCore::EDO);
    // Ending a tweet that was never begun must not swap the boards.
    layer->twittered();
    EXPECT_TRUE(layer->moneyBoard()->isVisible()) << "nothing was swapped";
    layer->twitter();
    EXPECT_TRUE(layer->totalBoard()->isVisible());
    layer->twittered();
    EXPECT_TRUE(layer->moneyBoard()->isVisible());
    layer->luckyLot();  // the money board already shows
    layer->luckyLotted();
    EXPECT_TRUE(layer->moneyBoard()->isVisible());

    layer->changeTotalScoreBoard();
    layer->twitter();  // the total already shows
    // The total was up before the tweet, so there is nothing to put back. The layer has to
    // remember whether it swapped and not just switch to the money board.
    layer->twittered();
    EXPECT_TRUE(layer->totalBoard()->isVisible());
    layer->luckyLot();
    EXPECT_TRUE(layer->moneyBoard()->isVisible());
    layer->luckyLotted();
    EXPECT_TRUE(layer->totalBoard()->isVisible());
    // Neither the direct change nor the swaps for tweets and bets touch the stored choice, so the
    // record still says money board although the total is showing.
    EXPECT_FALSE(BackupFileManager::restorePreviousTotalScoreBoard(FarmCore::EDO));
}

TEST_F(ScoreLayerTest, TheRankingGetsTheTotalWithTheFarm) {
    RecordingShell shell;
    Shell::install(&shell);
    stored(FarmCore::EDO, 5, 777);
    build(FarmCore::EDO)->transmitGameCenter();
    // Taken out before the assertion, which may leave the test early, and before the local shell
    // goes out of scope. Otherwise the installed pointer would outlive the shell.
    Shell::install(nullptr);
    ASSERT_EQ(shell.calls().size(), 1u);
    // The total is sent, not the score of 5. Both values travel as text, with the Edo farm given
    // as 3.
    EXPECT_EQ(shell.calls()[0], (RecordingShell::Call{"reportScore", {"777", "3"}}));
}

TEST_F(ScoreLayerTest, RevertShowsTheStoredAmountsAtOnce) {
    stored(FarmCore::JAPAN, 10, 20);
    ScoreLayer* layer = build(FarmCore::JAPAN);
    take(layer, 500000);
    // Overwrites the store while the count started by the coin is still pending. revert must then
    // drop the changed amounts and take these.
    stored(FarmCore::JAPAN, 123456, 654321);
    layer->revert();
    EXPECT_EQ(layer->getScore(), 123456);
    EXPECT_EQ(layer->getTotalScore(), 654321);
    EXPECT_EQ(layer->scoreLabel()->getString(), "123456");
    EXPECT_EQ(layer->totalLabel()->getString(), "654321");
    // The label went from two digits to six, so revert must also lay it out again for the first
    // mark to appear.
    EXPECT_TRUE(layer->scoreUnit(1)->isVisible());
}

TEST_F(ScoreLayerTest, ScreenshotsOfTheBoardsOnEachFarm) {
    for (FarmCore::FARM_TYPE farm : kFarms) {
        SCOPED_TRACE(farmName(farm));
        // Without this the layer of the farm before would still be drawn in the next picture.
        scene_->removeAllChildren();
        stored(farm, 1234567890123LL, 98765432109876543LL);
        ScoreLayer* layer = build(farm);
        layer->reloadOnceMakeMoneyAllFactory(1234567);
        shoot(std::string("score-") + farmName(farm) + "-money");
        const engine::Rect board = layer->moneyBoard()->boundingBox();
        EXPECT_NE(pixelAt(board.getMidX(), board.getMidY()), (engine::Color4B{0, 0, 0, 255}));
        layer->touch(layer->getBoardHome());
        shoot(std::string("score-") + farmName(farm) + "-total");
    }
}

}  // namespace
