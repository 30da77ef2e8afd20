/*
 * Drives the lucky machine's board as a player would, through taps, typed text and the back key,
 * and checks what it tells its delegate, the shell, the sounds and the stored record.
 * RecordingScene plays the scene behind the board: it supplies the score, takes the bet off it and
 * logs the calls in order. A draw takes its number from the queued random source, so every result
 * is known beforehand. The bet is consumed when the lever is pulled, while the payout is presented
 * only when the result is touched or a running draw is finished early. The static helpers for
 * grouping, parsing, prizes and payouts are tested on their own as well.
 */
#include "game/features/LuckyLayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/AtlasLabel.h"
#include "game/store/MGRecordIO.h"
#include "game/util/RandomSource.h"
#include "game/util/Sound.h"
#include "tests/game/features/FeatureFixture.h"

namespace {

constexpr long long kCap = 9'000'000'000'000'000'000LL;

// The log keeps the order of calls, so one comparison shows both that the bet was taken and that
// the payout came after it. A presented payout is only logged and not added to score, so score
// shows just what was taken.
class RecordingScene : public LuckyLayerDelegate {
public:
    void delegate_closedLuckyLayer() override { calls.push_back("closed"); }
    void delegate_presentResultCoin(long long payout) override {
        calls.push_back("present " + std::to_string(payout));
    }
    long long delegate_getNowScore() override { return score; }
    void delegate_consumeCoin(long long bet) override {
        calls.push_back("consume " + std::to_string(bet));
        score -= bet;
    }
    long long score = 0;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// The slide, the pause and the unrolling, with a frame to spare.
constexpr float kDrawSeconds = 0.7f + 0.6f + 0.4f + 0.05f;

class LuckyLayerTest : public FeatureTest {
protected:
    // The layer reports to game and is added to the running scene, where taps can reach it. It
    // stays hidden until showInputBoard is called.
    LuckyLayer* machine() {
        LuckyLayer* layer = LuckyLayer::create(&game, engine::Color4B{0, 0, 0, 160});
        EXPECT_NE(layer, nullptr);
        scene->addChild(layer);
        return layer;
    }
    // Opens the board with a bet typed in and pulls the lever, the draw answering d.
    LuckyLayer* drawWith(long long bet, unsigned d) {
        // The record must be written before the board opens, because opening it fills the box from
        // the record. The caller must also have set game.score to at least the bet, or the lever
        // refuses and no draw starts.
        ASSERT_TRUE_OR_NULL(MGRecordIO::writeString("luckylot_lastvalue", std::to_string(bet)));
        LuckyLayer* layer = machine();
        layer->showInputBoard();
        // Only the last three digits decide the draw: d = 530 queues 7530 and still gives the
        // prize for 530.
        RandomSource::shared().queue({1000u * 7u + d});
        tap(layer->leverButton());
        return layer;
    }
    // The ASSERT macros of gtest contain a plain return, which does not compile in a function that
    // returns a pointer, as drawWith does. This one records a failure and lets the caller go on.
    static bool ASSERT_TRUE_OR_NULL(bool ok) {
        EXPECT_TRUE(ok);
        return ok;
    }
    // The names of the result pictures and numbers on the paper.
    static std::vector<std::string> resultOn(const LuckyLayer* layer) {
        std::vector<std::string> shown;
        // The list follows the order of the paper's children. A prize reads as class number, two
        // pictures, multiplier, two pictures, and a miss as two pictures only.
        for (engine::Node* child : layer->getLotPaper()->getChildren()) {
            if (auto* number = dynamic_cast<engine::AtlasLabel*>(child))
                shown.push_back(number->getString());
            else
                shown.push_back("picture");
        }
        return shown;
    }

    RecordingScene game;
};

TEST_F(LuckyLayerTest, BetsAreGroupedByFoursFromTheRight) {
    // Reading stops at the first character that is not a digit, so 12abc34 counts as 12 and -5 as
    // 0. Leading zeros vanish because the text is turned into a number before it is grouped.
    const std::map<std::string, std::string> cases = {
        {"", "0"},
        {"0", "0"},
        {"7", "7"},
        {"1234", "1234"},
        {"12345", "1,2345"},
        {"12345678", "1234,5678"},
        {"123456789", "1,2345,6789"},
        {"1234567890123456789", "123,4567,8901,2345,6789"},
        {"0012", "12"},
        {"12abc34", "12"},
        {"-5", "0"},
        // Too long for 64 bits: the largest value, not a wrapped small one.
        {"99999999999999999999999", "1844,6744,0737,0955,1615"},
    };
    for (const auto& [text, grouped] : cases)
        EXPECT_EQ(LuckyLayer::getConvertedCommaStringInteraval4(text), grouped) << text;
    // 19 digits make five groups, so four commas are added: 19 + 4 = 23.
    EXPECT_EQ(LuckyLayer::getConvertedCommaStringInteraval4("1234567890123456789").size(), 23u);
}

TEST_F(LuckyLayerTest, ABetTextBeyondSixtyFourBitsSaturatesInsteadOfWrapping) {
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    EXPECT_EQ(LuckyLayer::readBetNumber("18446744073709551615"), kMax);
    EXPECT_EQ(LuckyLayer::readBetNumber("18446744073709551616"), kMax);  // would wrap to 0
    EXPECT_EQ(LuckyLayer::readBetNumber("36893488147419103233"), kMax);  // would wrap to 1
    // This value lies above LLONG_MAX but below 2^64, so it has to be read exactly and not
    // saturated.
    EXPECT_EQ(LuckyLayer::readBetNumber("9999999999999999999"), 9999999999999999999ULL);

    // A pasted record of that kind is refused as more than the score, and nothing is taken.
    game.score = kCap;
    ASSERT_TRUE(MGRecordIO::writeString("luckylot_lastvalue", "36893488147419103233"));
    LuckyLayer* layer = machine();
    layer->showInputBoard();
    // Taking the calls empties the shell's list, so the comparison after the tap sees only what
    // the lever caused.
    shellCalls();
    tap(layer->leverButton());
    EXPECT_EQ(shellCalls(), Calls{"showErrorMessageLuckyMachineNotEnoughMoney"});
    EXPECT_TRUE(game.calls.empty());
    EXPECT_EQ(layer->getState(), LuckyLayer::State::BETTING);
}

TEST_F(LuckyLayerTest, TheDrawTableAndItsEdges) {
    struct Edge {
        unsigned d;
        int prizeClass, multiplier;
        bool gold;
    };
    // Each range is tried at its first and last number, and most also just outside: 529 and 540
    // miss, while 530 and 539 pay 10 times. 777 is a range of one number, so both neighbours must
    // miss.
    const Edge edges[] = {
        {776, 0, 0, false},  {777, 1, 100, true}, {778, 0, 0, false}, {529, 0, 0, false},
        {530, 2, 10, false}, {539, 2, 10, false}, {540, 0, 0, false}, {320, 3, 5, false},
        {349, 3, 5, false},  {640, 4, 3, false},  {689, 4, 3, false}, {200, 5, 2, false},
        {299, 5, 2, false},  {799, 0, 0, false},  {800, 6, 1, false}, {999, 6, 1, false},
        {0, 0, 0, false},
    };
    for (const Edge& e : edges) {
        const LuckyLayer::Prize prize = LuckyLayer::prizeFor(e.d);
        EXPECT_EQ(prize.prizeClass, e.prizeClass) << e.d;
        EXPECT_EQ(prize.multiplier, e.multiplier) << e.d;
        EXPECT_EQ(prize.gold, e.gold) << e.d;
    }
    // Over all thousand cases: 391 prizes, paying back 0.9 times the bet on average.
    std::map<int, int> casesOfClass;
    int paidBack = 0;
    for (unsigned d = 0; d < 1000; ++d) {
        const LuckyLayer::Prize prize = LuckyLayer::prizeFor(d);
        ++casesOfClass[prize.prizeClass];
        paidBack += prize.multiplier;
    }
    // The payback is the sum of cases times multiplier: 1 x 100 + 10 x 10 + 30 x 5 + 50 x 3 + 100
    // x 2 + 200 x 1 = 900 for a thousand bets of 1. A change to any range or multiplier shows up
    // in one of these two checks.
    EXPECT_EQ(casesOfClass, (std::map<int, int>{
                                {0, 609}, {1, 1}, {2, 10}, {3, 30}, {4, 50}, {5, 100}, {6, 200}}));
    EXPECT_EQ(paidBack, 900);
}

TEST_F(LuckyLayerTest, PayoutsSaturateAtTheCap) {
    EXPECT_EQ(LuckyLayer::payoutFor(1234, 0), 0);
    EXPECT_EQ(LuckyLayer::payoutFor(1234, 1), 1234);
    EXPECT_EQ(LuckyLayer::payoutFor(1234, 100), 123400);
    // kCap / 100 divides evenly, so this payout reaches the cap exactly. One more coin of bet
    // gives 9 x 10^18 + 100, which would still fit in 64 bits but must be cut to the cap. kCap x
    // 10 would not fit at all.
    EXPECT_EQ(LuckyLayer::payoutFor(kCap / 100, 100), kCap);
    EXPECT_EQ(LuckyLayer::payoutFor(kCap / 100 + 1, 100), kCap);
    EXPECT_EQ(LuckyLayer::payoutFor(kCap / 3 + 1, 3), kCap);
    EXPECT_EQ(LuckyLayer::payoutFor(kCap, 10), kCap);
    EXPECT_EQ(LuckyLayer::payoutFor(kCap, 1), kCap);
}

TEST_F(LuckyLayerTest, AmountsReadBackThroughTheirGetters) {
    LuckyLayer* layer = machine();
    // Negative amounts must come back unchanged too: the setters do not clamp.
    for (long long bet : {0LL, 1LL, 123456789LL, kCap, -1LL}) {
        layer->setBetCoint(bet);
        EXPECT_EQ(layer->getBetCoint(), bet);
    }
    for (int m : {0, 1, 100, -3}) {
        layer->setLotResultPer(m);
        EXPECT_EQ(layer->getLotResultPer(), m);
    }
}

TEST_F(LuckyLayerTest, TypingDropsALeadingZeroAndWhatFollowsTheDigitsAndGroupsAsItGoes) {
    LuckyLayer* layer = machine();
    EXPECT_FALSE(layer->isVisible());
    layer->showInputBoard();
    engine::EditBox* input = layer->getBetInput();
    // No earlier bet: the keyboard opens at once, and the buttons wait while it is open.
    EXPECT_TRUE(input->isEditing());
    EXPECT_EQ(input->getText(), "0");
    // While it is open the buttons look switched off, and the box shows its caret.
    EXPECT_EQ(layer->leverButton()->getParent()->getColor(), (engine::Color3B{130, 130, 130}));
    EXPECT_TRUE(input->caretShown());
    // A tap elsewhere (here on a waiting button) only puts the keyboard away, as on a phone.
    tap(layer->closeButton());
    // The first tap outside the box is used up by closing the keyboard, so the board is still open
    // and nothing was reported. A second tap would be needed to press the button.
    EXPECT_TRUE(game.calls.empty());
    EXPECT_FALSE(input->isEditing());
    EXPECT_EQ(layer->leverButton()->getParent()->getColor(), engine::Color3B::white());
    input->openKeyboard();

    // The box starts at 0, and a digit typed after it replaces it instead of making 00 or 07.
    input->insertText("0");
    EXPECT_EQ(input->getText(), "0");
    input->insertText("7");
    EXPECT_EQ(input->getText(), "7");
    input->deleteBackward();
    EXPECT_EQ(input->getText(), "");
    input->insertText("12345");
    EXPECT_EQ(input->getText(), "1,2345");
    input->insertText(".5");
    // The point is dropped but the 5 after it is kept, so 12345 becomes 123455 and all the groups
    // shift by one digit.
    EXPECT_EQ(input->getText(), "12,3455");
    input->deleteBackward();
    EXPECT_EQ(input->getText(), "1,2345");
    // The box holds at most 19 digits in their groups.
    input->insertText("999999999999999999999999");
    // The five digits already there leave room for 14 of the 24 nines: 5 + 14 = 19.
    EXPECT_EQ(input->getText(), "123,4599,9999,9999,9999");
    // The keyboard must be closed first, or the next tap would only put it away and the board
    // would stay open.
    input->returnPressed();
    EXPECT_FALSE(input->isEditing());
    tap(layer->closeButton());
    EXPECT_EQ(game.calls, Calls{"closed"});
}

TEST_F(LuckyLayerTest, TheLastAcceptedBetIsOfferedAgainAndAllBetOffersTheScore) {
    ASSERT_TRUE(MGRecordIO::writeString("luckylot_lastvalue", "123456"));
    game.score = 123456789;
    LuckyLayer* layer = machine();
    layer->showInputBoard();
    // With an earlier bet on record the keyboard stays closed, so the very first tap already
    // reaches a button.
    EXPECT_FALSE(layer->getBetInput()->isEditing());
    EXPECT_EQ(layer->getBetInput()->getText(), "12,3456");
    sounds();
    tap(layer->allBetButton());
    EXPECT_EQ(layer->getBetInput()->getText(), "1,2345,6789");
    EXPECT_EQ(sounds(), std::vector<std::string>{Sound::kPushButton});

    // The number 0 is a miss. The record must be written all the same, since it follows the
    // accepted bet and not the result.
    RandomSource::shared().queue({0});
    tap(layer->leverButton());
    EXPECT_EQ(MGRecordIO::maxRecordString("luckylot_lastvalue"), "123456789");
    EXPECT_EQ(game.calls, Calls{"consume 123456789"});

    // A new machine (a new visit to the farm) offers the record.
    LuckyLayer* next = machine();
    next->showInputBoard();
    EXPECT_EQ(next->getBetInput()->getText(), "1,2345,6789");
}

TEST_F(LuckyLayerTest, AnEmptyBetOrOneAboveTheScoreIsRefusedAndTheBoardStays) {
    game.score = 5000;
    LuckyLayer* layer = machine();
    layer->showInputBoard();
    engine::EditBox* input = layer->getBetInput();
    input->returnPressed();
    shellCalls();
    tap(layer->leverButton());
    EXPECT_EQ(shellCalls(), Calls{"showErrorMessageLuckyMachineNotInput"});

    tap(input);
    // The line break ends the typing like the return key, so the following tap on the lever is not
    // swallowed by an open keyboard.
    input->insertText("5001\n");
    tap(layer->leverButton());
    EXPECT_EQ(shellCalls(), Calls{"showErrorMessageLuckyMachineNotEnoughMoney"});
    EXPECT_TRUE(game.calls.empty());
    EXPECT_EQ(layer->getState(), LuckyLayer::State::BETTING);
    EXPECT_EQ(game.score, 5000);

    tap(input);
    // Deleting the 1 of 5001 leaves 500, and the new 0 makes it 5000. A bet equal to the whole
    // score is allowed; only a larger one is refused.
    input->deleteBackward();
    input->insertText("0\n");
    tap(layer->leverButton());
    EXPECT_TRUE(shellCalls().empty());
    EXPECT_EQ(game.calls, Calls{"consume 5000"});
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(layer->getBetCoint(), 5000);
    EXPECT_EQ(layer->getState(), LuckyLayer::State::DRAWING);
}

TEST_F(LuckyLayerTest, ANegativeScoreLeavesNothingToBet) {
    game.score = -5;
    ASSERT_TRUE(MGRecordIO::writeString("luckylot_lastvalue", "3"));
    LuckyLayer* layer = machine();
    layer->showInputBoard();
    shellCalls();
    // The bet of 3 is more than the score of -5, so the ordinary comparison has to be made on
    // signed values. Read as unsigned, -5 would be a huge score and the bet would pass.
    tap(layer->leverButton());
    EXPECT_EQ(shellCalls(), Calls{"showErrorMessageLuckyMachineNotEnoughMoney"});
    EXPECT_TRUE(game.calls.empty());
}

TEST_F(LuckyLayerTest, TheGoldPrizeSlidesInUnrollsAndPaysAHundredTimesOnTheNextTouch) {
    game.score = 1000;
    LuckyLayer* layer = drawWith(1000, 777);
    EXPECT_EQ(game.calls, Calls{"consume 1000"});
    EXPECT_FALSE(layer->getBetInput()->isVisible());
    EXPECT_TRUE(layer->getLotPaper()->isVisible());
    // The paper starts with its position at 1.5 times the screen height, 1704, and slides down to
    // the middle at 568.
    EXPECT_FLOAT_EQ(layer->getLotPaper()->getPositionY(), kH * 1.5f);
    // Touches and the back key do nothing while the paper moves.
    tapAt(engine::Vec2(10, 10));
    back();
    run(0.7f);
    EXPECT_FLOAT_EQ(layer->getLotPaper()->getPositionY(), kH / 2);
    EXPECT_EQ(layer->getState(), LuckyLayer::State::DRAWING);
    // This second covers the pause of 0.6 and the unrolling of 0.4 that follow the slide.
    run(1.0f);
    EXPECT_EQ(layer->getState(), LuckyLayer::State::RESULT);
    EXPECT_EQ(layer->getLotResultPer(), 100);
    EXPECT_EQ(resultOn(layer),
              (std::vector<std::string>{"1", "picture", "picture", "100", "picture", "picture"}));
    // The result is on show but not yet paid. The next touch presents 1000 x 100 = 100000, hides
    // the board and clears the bet and multiplier, so a further touch cannot pay again.
    EXPECT_EQ(game.calls, Calls{"consume 1000"});

    tapAt(engine::Vec2(10, 10));
    EXPECT_EQ(game.calls, (Calls{"consume 1000", "present 100000"}));
    EXPECT_FALSE(layer->isVisible());
    EXPECT_TRUE(layer->getLotPaper()->getChildren().empty());
    EXPECT_EQ(layer->getBetCoint(), 0);
    EXPECT_EQ(layer->getLotResultPer(), 0);
    tapAt(engine::Vec2(10, 10));
    EXPECT_EQ(game.calls.size(), 2u);
}

TEST_F(LuckyLayerTest, EachDrawShowsItsClassAndPaysBetTimesMultiplier) {
    struct Case {
        unsigned d;
        long long payout;
        std::vector<std::string> shown;
    };
    // A miss is still presented, with a payout of 0, so the delegate hears the end of every draw.
    const std::vector<std::string> miss{"picture", "picture"};
    const Case cases[] = {
        {776, 0, miss},
        {778, 0, miss},
        {529, 0, miss},
        {530, 300, {"2", "picture", "picture", "10", "picture", "picture"}},
        {540, 0, miss},
        {799, 0, miss},
        {800, 30, {"6", "picture", "picture", "1", "picture", "picture"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        game.calls.clear();
        // Each pass spends the whole 30, so the score is set again, or the next lever would be
        // refused.
        game.score = 30;
        LuckyLayer* layer = drawWith(30, c.d);
        run(kDrawSeconds);
        EXPECT_EQ(resultOn(layer), c.shown);
        tapAt(engine::Vec2(300, 300));
        EXPECT_EQ(game.calls, (Calls{"consume 30", "present " + std::to_string(c.payout)}));
        // The old layer leaves the scene so that the next pass has a single machine to receive the
        // taps.
        layer->removeFromParent();
    }
}

TEST_F(LuckyLayerTest, ClosingWithoutADrawTakesNothing) {
    game.score = 100;
    LuckyLayer* layer = machine();
    layer->showInputBoard();
    layer->getBetInput()->insertText("50\n");
    sounds();
    tap(layer->closeButton());
    EXPECT_EQ(game.calls, Calls{"closed"});
    EXPECT_EQ(game.score, 100);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(sounds(), std::vector<std::string>{Sound::kPushButton});
    // Typing alone does not touch the record; only a bet the lever accepts is stored.
    EXPECT_EQ(MGRecordIO::maxRecordString("luckylot_lastvalue"), "");
    // The back key is the scene's again.
    back();
    EXPECT_EQ(game.calls, Calls{"closed"});

    // Reopened, the typed bet is still there; the back key closes too.
    layer->showInputBoard();
    EXPECT_EQ(layer->getBetInput()->getText(), "50");
    back();
    EXPECT_EQ(game.calls, (Calls{"closed", "closed"}));
}

TEST_F(LuckyLayerTest, TheHelpBoardTakesTheButtonsUntilItClosesAndTheBackKeyClosesItFirst) {
    game.score = 100;
    // A stored bet keeps the keyboard closed, so the tap on the help button is not spent on
    // putting it away.
    ASSERT_TRUE(MGRecordIO::writeString("luckylot_lastvalue", "10"));
    LuckyLayer* layer = machine();
    layer->showInputBoard();
    tap(layer->helpButton());
    EXPECT_TRUE(layer->isHelpShown());
    shellCalls();
    tap(layer->leverButton());
    tap(layer->closeButton());
    EXPECT_TRUE(game.calls.empty());
    tap(layer->helpCloseButton());
    EXPECT_FALSE(layer->isHelpShown());

    tap(layer->helpButton());
    back();
    EXPECT_FALSE(layer->isHelpShown());
    EXPECT_TRUE(layer->isVisible());
    EXPECT_TRUE(game.calls.empty());
    // With the help gone, the same key now closes the board itself.
    back();
    EXPECT_EQ(game.calls, Calls{"closed"});
}

TEST_F(LuckyLayerTest, ADrawRunningWhenTheAppLeavesIsDrawnAndPaidAtOnce) {
    game.score = 40;
    LuckyLayer* layer = machine();
    // finishRunningDraw tells by its result whether there was a bet to settle. It is false on a
    // hidden board and while betting.
    EXPECT_FALSE(layer->finishRunningDraw());
    layer->showInputBoard();
    EXPECT_FALSE(layer->finishRunningDraw());  // betting: nothing was taken
    layer->removeFromParent();

    // Still sliding in: drawn now from the game's random source, and paid.
    layer = drawWith(40, 530);
    run(0.3f);
    // The queued 530 has to be honoured although the slide was cut off at 0.3 seconds: 40 x 10 =
    // 400 is presented within this call, without any touch.
    EXPECT_TRUE(layer->finishRunningDraw());
    EXPECT_EQ(game.calls, (Calls{"consume 40", "present 400"}));
    EXPECT_FALSE(layer->isVisible());
    run(kDrawSeconds);  // nothing of the stopped slide comes back
    EXPECT_EQ(game.calls.size(), 2u);
    layer->removeFromParent();

    // A result on show is paid.
    game.calls.clear();
    game.score = 40;
    layer = drawWith(40, 200);
    run(kDrawSeconds);
    // Here the prize is already drawn and only the touch is outstanding, so it pays 40 x 2 = 80.
    // The second call returns false, which keeps the same draw from being paid twice.
    EXPECT_TRUE(layer->finishRunningDraw());
    EXPECT_EQ(game.calls, (Calls{"consume 40", "present 80"}));
    EXPECT_FALSE(layer->finishRunningDraw());
}

}  // namespace
