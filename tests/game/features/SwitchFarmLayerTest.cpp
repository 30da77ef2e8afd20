/*
 * Checks the board from which a player leaves one farm for another: which two farms it offers,
 * which of them are unlocked and what its buttons do. A test writes the two totals to the record
 * store, adds a layer for the current farm to the scene, opens it with showSwitchFarmBoard and
 * presses buttons or the back key. Results are read from the layer's getters, from the recorded
 * delegate calls and from the fixture's sound and platform lists. The totals have to be stored
 * before the board is shown, because opening it is what reads them.
 */
#include "game/features/SwitchFarmLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/store/MGRecordIO.h"
#include "game/util/Sound.h"
#include "tests/game/features/FeatureFixture.h"

namespace {

// The threshold is inclusive: the cases keep a slot off at kTarget - 1 and expect it on at exactly
// kTarget.
constexpr long long kTarget = 10'000'000'000'000'000LL;

// Keeps the calls in order of arrival, so comparing the whole list also catches a report that
// comes twice or to the wrong farm.
class RecordingTravel : public SwitchFarmLayerDelegate {
public:
    void delegate_goJapan() override { calls.push_back("goJapan"); }
    void delegate_goZimbabwe() override { calls.push_back("goZimbabwe"); }
    void delegate_goEdo() override { calls.push_back("goEdo"); }
    void delegate_closedSwitchFarmBoard() override { calls.push_back("closed"); }
    std::vector<std::string> calls;
};

class SwitchFarmLayerTest : public FeatureTest {
protected:
    // The layers a test makes share the one recorder, so a test that builds several clears its
    // calls in between.
    SwitchFarmLayer* board(FarmCore::FARM_TYPE farm) {
        SwitchFarmLayer* layer = SwitchFarmLayer::create(&travel, farm);
        EXPECT_NE(layer, nullptr);
        scene->addChild(layer);
        return layer;
    }
    // Two totals are enough: Japan's opens Zimbabwe and Zimbabwe's opens Edo, and no slot here
    // depends on a total of Edo's own.
    static void storeTotals(long long japan, long long zimbabwe) {
        ASSERT_TRUE(MGRecordIO::writeLongLong("gametotalscore_file", japan));
        ASSERT_TRUE(MGRecordIO::writeLongLong("gametotalscore_zimbabwe_file", zimbabwe));
    }

    RecordingTravel travel;
};

// One row gives the current farm and the stored totals, then the farm expected in each slot and
// whether that slot is unlocked.
struct UnlockCase {
    FarmCore::FARM_TYPE farm;
    long long japanTotal, zimbabweTotal;
    FarmCore::FARM_TYPE left, right;
    bool leftOn, rightOn;
};

TEST_F(SwitchFarmLayerTest, EachFarmOffersTheOtherTwoByTheStoredTotalOfTheFarmBefore) {
    // Japan's slot is on even with both totals at 0, and from Edo both slots are on even at -5, so
    // the way back needs no score. The largest total, kTarget * 900, is 9 * 10^18 and still fits a
    // long long, whose maximum is about 9.22 * 10^18.
    const UnlockCase cases[] = {
        {FarmCore::JAPAN, kTarget - 1, 0, FarmCore::ZIMBABWE, FarmCore::EDO, false, false},
        {FarmCore::JAPAN, kTarget, 0, FarmCore::ZIMBABWE, FarmCore::EDO, true, false},
        // The Edo slot follows the Zimbabwe total, not the Japan one.
        {FarmCore::JAPAN, 0, kTarget, FarmCore::ZIMBABWE, FarmCore::EDO, false, true},
        {FarmCore::JAPAN, kTarget * 900, kTarget - 1, FarmCore::ZIMBABWE, FarmCore::EDO, true,
         false},
        {FarmCore::ZIMBABWE, 0, 0, FarmCore::JAPAN, FarmCore::EDO, true, false},
        {FarmCore::ZIMBABWE, 0, kTarget, FarmCore::JAPAN, FarmCore::EDO, true, true},
        {FarmCore::EDO, 0, 0, FarmCore::JAPAN, FarmCore::ZIMBABWE, true, true},
        {FarmCore::EDO, -5, -5, FarmCore::JAPAN, FarmCore::ZIMBABWE, true, true},
    };
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "farm " << c.farm << " totals " << c.japanTotal << ", " << c.zimbabweTotal);
        storeTotals(c.japanTotal, c.zimbabweTotal);
        SwitchFarmLayer* layer = board(c.farm);
        // Creating the layer must not open the board; that takes the explicit call below.
        EXPECT_FALSE(layer->isBoardShown());
        layer->showSwitchFarmBoard();
        EXPECT_TRUE(layer->isBoardShown());
        EXPECT_EQ(layer->slotFarm(SwitchFarmLayer::LEFT), c.left);
        EXPECT_EQ(layer->slotFarm(SwitchFarmLayer::RIGHT), c.right);
        EXPECT_EQ(layer->isSlotOn(SwitchFarmLayer::LEFT), c.leftOn);
        EXPECT_EQ(layer->isSlotOn(SwitchFarmLayer::RIGHT), c.rightOn);
        // Exactly one button of each slot is shown, and it carries the slot's farm.
        for (auto side : {SwitchFarmLayer::LEFT, SwitchFarmLayer::RIGHT}) {
            const bool on = layer->isSlotOn(side);
            // Visibility is read from the button's parent, the node that is shown or hidden, and
            // not from the button itself.
            EXPECT_EQ(layer->onButton(side)->getParent()->isVisible(), on);
            EXPECT_EQ(layer->offButton(side)->getParent()->isVisible(), !on);
            EXPECT_EQ(layer->onButton(side)->getTag(), layer->slotFarm(side));
            EXPECT_EQ(layer->offButton(side)->getTag(), layer->slotFarm(side));
        }
        // Takes this row's board out, so the next row starts without an older one in the scene.
        layer->removeFromParent();
    }
}

// The same layer is opened twice, so a total remembered from its creation or first opening would
// fail the second check.
TEST_F(SwitchFarmLayerTest, TheUnlockIsReadFromTheStoreEachTimeTheBoardOpens) {
    storeTotals(kTarget - 1, 0);
    SwitchFarmLayer* layer = board(FarmCore::JAPAN);
    layer->showSwitchFarmBoard();
    EXPECT_FALSE(layer->isSlotOn(SwitchFarmLayer::LEFT));
    back();
    // The total rises by one, from kTarget - 1 to kTarget, while the board is closed.
    storeTotals(kTarget, 0);
    layer->showSwitchFarmBoard();
    EXPECT_TRUE(layer->isSlotOn(SwitchFarmLayer::LEFT));
}

TEST_F(SwitchFarmLayerTest, AnOnButtonReportsItsFarmOnceWithTheAirSound) {
    storeTotals(kTarget, kTarget);
    SwitchFarmLayer* layer = board(FarmCore::JAPAN);
    layer->showSwitchFarmBoard();
    // The result is dropped on purpose, so the list compared below starts at the press.
    sounds();
    tap(layer->onButton(SwitchFarmLayer::RIGHT));
    EXPECT_EQ(travel.calls, std::vector<std::string>{"goEdo"});
    EXPECT_EQ(sounds(), std::vector<std::string>{Sound::kAir});
    // The scene fades away on the next frames; a second press or the back key does nothing.
    tap(layer->onButton(SwitchFarmLayer::LEFT));
    tap(layer->onButton(SwitchFarmLayer::RIGHT));
    back();
    EXPECT_EQ(travel.calls, std::vector<std::string>{"goEdo"});

    // Covers the two destinations not yet pressed. Both totals are still kTarget from the start of
    // the test.
    for (auto [farm, side, expected] :
         {std::tuple{FarmCore::ZIMBABWE, SwitchFarmLayer::LEFT, "goJapan"},
          std::tuple{FarmCore::EDO, SwitchFarmLayer::RIGHT, "goZimbabwe"}}) {
        // Without this the "goEdo" recorded above would still head the list.
        travel.calls.clear();
        SwitchFarmLayer* other = board(farm);
        other->showSwitchFarmBoard();
        tap(other->onButton(side));
        EXPECT_EQ(travel.calls, std::vector<std::string>{expected});
        other->removeFromParent();
    }
}

TEST_F(SwitchFarmLayerTest, AnOffButtonAsksThePlatformToExplainThatFarm) {
    storeTotals(0, 0);
    SwitchFarmLayer* layer = board(FarmCore::JAPAN);
    layer->showSwitchFarmBoard();
    shellCalls();
    sounds();
    tap(layer->offButton(SwitchFarmLayer::LEFT));
    tap(layer->offButton(SwitchFarmLayer::RIGHT));
    // The list is compared in order, so it also proves that the left button explains Zimbabwe and
    // the right one Edo.
    EXPECT_EQ(shellCalls(),
              (std::vector<std::string>{"showZimbabweHelpAlert", "showEdoHelpAlert"}));
    EXPECT_EQ(sounds(), (std::vector<std::string>{Sound::kPushButton, Sound::kPushButton}));
    // The board stays open and travels nowhere; the hidden on buttons take no touch.
    EXPECT_TRUE(layer->isBoardShown());
    tap(layer->onButton(SwitchFarmLayer::LEFT));
    EXPECT_TRUE(travel.calls.empty());
}

TEST_F(SwitchFarmLayerTest, CloseButtonAndBackKeyHideTheBoardAndHandTheKeyBack) {
    storeTotals(kTarget, 0);
    SwitchFarmLayer* layer = board(FarmCore::JAPAN);
    back();  // the board holds no key until shown
    EXPECT_TRUE(travel.calls.empty());

    layer->showSwitchFarmBoard();
    sounds();
    tap(layer->closeButton());
    EXPECT_FALSE(layer->isBoardShown());
    EXPECT_EQ(travel.calls, std::vector<std::string>{"closed"});
    EXPECT_EQ(sounds(), std::vector<std::string>{Sound::kPushButton});
    // Closed, its buttons take nothing and the back key is the scene's again.
    tap(layer->onButton(SwitchFarmLayer::LEFT));
    // The close button must not report a second time, so the list below still holds a single
    // "closed".
    tap(layer->closeButton());
    back();
    EXPECT_EQ(travel.calls, std::vector<std::string>{"closed"});

    // The same layer can be opened again, and closing it by the back key reports through the same
    // delegate call as the button.
    layer->showSwitchFarmBoard();
    back();
    EXPECT_FALSE(layer->isBoardShown());
    EXPECT_EQ(travel.calls, (std::vector<std::string>{"closed", "closed"}));
}

TEST_F(SwitchFarmLayerTest, TheBoardSitsAboveTheMiddleOfTheAreaBelowTheBanner) {
    SwitchFarmLayer* layer = board(FarmCore::JAPAN);
    layer->showSwitchFarmBoard();
    const engine::Vec2 centre = centreOf(layer->getChildren().front());
    EXPECT_FLOAT_EQ(centre.x, kW / 2);
    // The banner takes 100 off the height, half of the rest is the middle, and the board's centre
    // stands 40 above that.
    EXPECT_FLOAT_EQ(centre.y, (kH - 100) / 2 + 40);
    const engine::Vec2 close = centreOf(layer->closeButton());
    EXPECT_FLOAT_EQ(close.x, kW / 2);
}

}  // namespace
