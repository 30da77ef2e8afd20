/*
 * Exercises the Edo field's lucky machine and the special items it pays out. A payout is thrown
 * from the machine as coins or as one item, lands, and can then be collected, saved or restored.
 * The tests follow money through these stages by comparing the value on the field, the recorder's
 * lists and the totals read back from the backup. Random numbers and landing points are queued
 * beforehand where a test needs fixed places.
 */
#include "game/play/EdoCoinLayer.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/store/BackupFileManager.h"
#include "tests/game/play/CoinFieldFixture.h"

using engine::Vec2;
using fieldtest::CoinFieldTest;

namespace {

// Largest value an item may hold. It lies below LLONG_MAX, so kItemLimit + 1 in the payout table
// is still a valid long long.
constexpr long long kItemLimit = 9000000000000000000LL;

TEST_F(CoinFieldTest, ALuckyLotPayoutComesOutAsCoinsUpToTenTrillionAndAsOneItemAbove) {
    struct Payout {
        long long amount;
        bool item;
        long long value;  // what lands
    };
    // The switch from coins to an item lies just above 10,000,000,000,000, and amounts over the
    // limit are cut down to it. The value must arrive in full in all other rows, 12345 included.
    for (Payout p : {Payout{10000000000000LL, false, 10000000000000LL},
                     Payout{10000000000001LL, true, 10000000000001LL},
                     Payout{kItemLimit, true, kItemLimit}, Payout{kItemLimit + 1, true, kItemLimit},
                     Payout{LLONG_MAX, true, kItemLimit}, Payout{12345, false, 12345}}) {
        EdoCoinLayer* field = edo();
        // Drops the sounds heard so far, so that the next call returns only those of the payout.
        sounds();
        field->makeCoinFromMachine(p.amount);
        // One sound and one machine action belong to the payout as a whole, however many coins it
        // throws.
        EXPECT_EQ(sounds(), std::vector<std::string>({Sound::kMake})) << p.amount;
        EXPECT_EQ(field->getLuckyMachineSprite()->getNumberOfRunningActions(), 1u);
        // Every coin sets off from the machine's mouth.
        const Vec2 mouth = field->getLuckyMachineSprite()->getPosition() + Vec2(0, 6);
        for (Money* coin : coins(field->getCoinBatch()))
            ASSERT_EQ(coin->getPosition(), mouth) << p.amount;
        run(1.0f);
        EXPECT_EQ(spriteValue(field), p.value) << p.amount;
        std::map<int, int> onField = resting(field);
        // Looks the type up with count() first because it may be missing from the map, as in the
        // rows paid in coins.
        EXPECT_EQ(onField.count(EDO_LUCKY_LOT_ITEM) ? onField[EDO_LUCKY_LOT_ITEM] : 0,
                  p.item ? 1 : 0)
            << p.amount;
        if (p.item) {
            Money* item = coins(field->getCoinBatch())[0];
            EXPECT_GE(item->getPositionY(), field->getItemAreaMinY());
            EXPECT_LE(item->getPositionY(), field->getItemAreaMaxY());
        }
        expectCounterAgrees(field);
        field->removeFromParent();
    }

    // A payout of zero must leave no trace: no sound, no coin and no movement of the machine.
    EdoCoinLayer* field = edo();
    sounds();
    field->makeCoinFromMachine(0);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(field->getCoinBatch()->getChildrenCount(), 0u);
    EXPECT_EQ(field->getLuckyMachineSprite()->getNumberOfRunningActions(), 0u);
}

TEST_F(CoinFieldTest, ProductionAndMachineCoinsAreThrownFromTheirOwnPlaces) {
    EdoCoinLayer* field = edo();
    queuePoint(field, spot(0));
    field->maked(EDO_MON10, MAKE_POINT_FACTORY);
    queuePoint(field, spot(1));
    field->maked(EDO_MON10, MAKE_POINT_LUCKY_MACHINE);
    std::vector<Money*> thrown = coins(field->getCoinBatch());
    ASSERT_EQ(thrown.size(), 2u);
    EXPECT_EQ(thrown[0]->getPosition(), field->getLaunchPoint());
    // The machine's mouth works out to y = 818, while the factory coin starts from the field's
    // launch point. Both positions are read before a frame runs, as the coins then leave them.
    EXPECT_EQ(thrown[1]->getPosition(), Vec2(320, 1136 - 100 - 224 + 6));
    run(1.0f);
    EXPECT_EQ(thrown[0]->getPosition(), spot(0));
    EXPECT_EQ(thrown[1]->getPosition(), spot(1));
}

TEST_F(CoinFieldTest, SpecialItemsNeverMergeAndAreCollectedLikeCoins) {
    EdoCoinLayer* field = edo();
    for (int i = 0; i < 12; ++i) {
        // Queues the numbers for this item's random choices. The first one goes from 0 to 220 in
        // steps of 20, so the twelve items do not all draw the same.
        RandomSource::shared().queue({static_cast<uint32_t>(20 * i), 100});
        field->makeLuckyLotItem(20000000000000LL + i);
        run(1.0f);
    }
    EXPECT_EQ(resting(field), (std::map<int, int>{{EDO_LUCKY_LOT_ITEM, 12}}));
    expectCounterAgrees(field);
    Money* first = coins(field->getCoinBatch())[0];
    // Read before the touch, since the coin leaves the field once it is collected. Each item has
    // its own value, which ties the recorded entries to this one.
    const long long value = first->getValue();
    field->touch(first->getPosition());
    // The earning is reported at once, but the atlas value follows only after the flight to the
    // board.
    EXPECT_EQ(recorder.earnedValues, std::vector<long long>({value}));
    run(0.2f);
    EXPECT_EQ(recorder.atlasValues, std::vector<long long>({value}));
    EXPECT_EQ(field->getCoinCounter()->getCount(EDO_LUCKY_LOT_ITEM), 11);
    expectCounterAgrees(field);
}

TEST_F(CoinFieldTest, SpecialItemsOnTheFieldComeBackAfterARestartAsOneWorthTheirSum) {
    EdoCoinLayer* field = edo();
    land(field, EDO_MON100, spot(0));
    field->makeLuckyLotItem(20000000000000LL);
    field->makeLuckyLotItem(30000000000000LL);
    // Saved whatever their state: one of them is still in the air.
    run(1.0f);
    field->makeLuckyLotItem(7);
    ASSERT_TRUE(field->backup());
    // Ordinary coins and special items are saved as two separate totals, so the 100 here leaves
    // out the three items.
    EXPECT_EQ(BackupFileManager::restoreGameFieldDropTotalValue(FarmCore::EDO), 100);
    EXPECT_EQ(BackupFileManager::restoreEdoSpecialItemTotalValue(), 50000000000007LL);
    field->removeFromParent();

    EdoCoinLayer* again = edo();
    // Brings the saved money back: the mon 100 returns as a coin, and the three items return as a
    // single one worth 50,000,000,000,007.
    again->cleanCoinFeild(0);
    EXPECT_EQ(resting(again), (std::map<int, int>{{EDO_MON100, 1}, {EDO_LUCKY_LOT_ITEM, 1}}));
    EXPECT_EQ(spriteValue(again), 100 + 50000000000007LL);
    expectCounterAgrees(again);

    // A field without items saves 0; items past the limit save the limit.
    again->touch(coins(again->getCoinBatch())[1]->getPosition());
    again->touch(coins(again->getCoinBatch())[0]->getPosition());
    run(0.2f);
    ASSERT_TRUE(again->backup());
    EXPECT_EQ(BackupFileManager::restoreEdoSpecialItemTotalValue(), 0);
    // Two items at the limit add up to 18,000,000,000,000,000,000, which no long long can hold, so
    // the total has to be capped without first forming that sum.
    again->makeLuckyLotItem(kItemLimit);
    again->makeLuckyLotItem(kItemLimit);
    ASSERT_TRUE(again->backup());
    EXPECT_EQ(BackupFileManager::restoreEdoSpecialItemTotalValue(), kItemLimit);
}

TEST_F(CoinFieldTest, ACollectedItemStillFlyingToTheBoardIsNotSavedAsOnTheField) {
    EdoCoinLayer* field = edo();
    RandomSource::shared().queue({100, 100});
    field->makeLuckyLotItem(20000000000000LL);
    run(1.0f);
    RandomSource::shared().queue({300, 100});
    field->makeLuckyLotItem(30000000000000LL);
    run(1.0f);
    // One more is still being thrown in: it counts.
    field->makeLuckyLotItem(7);
    Money* first = nullptr;
    // Takes an item that has landed; the one worth 7 is still in the air and cannot be touched
    // yet.
    for (Money* coin : coins(field->getCoinBatch())) {
        if (coin->canTouch() && !first)
            first = coin;
    }
    ASSERT_NE(first, nullptr);
    const long long taken = first->getValue();
    field->touch(first->getPosition());
    ASSERT_EQ(recorder.earnedValues, std::vector<long long>({taken}));
    // The collected item is still a child of the batch while it flies, so a save that simply
    // summed the children would count its value twice, on the field and in the score.
    ASSERT_EQ(field->getCoinBatch()->getChildrenCount(), 3u);
    ASSERT_TRUE(field->backup());
    EXPECT_EQ(BackupFileManager::restoreEdoSpecialItemTotalValue(), 50000000000007LL - taken);
    // Once the flight is over the saved total must be the same, which shows the item was already
    // left out during it.
    run(0.2f);
    ASSERT_TRUE(field->backup());
    EXPECT_EQ(BackupFileManager::restoreEdoSpecialItemTotalValue(), 50000000000007LL - taken);
}

TEST_F(CoinFieldTest, TappingTheMachineAsksToBetOnlyWithIncomeAndOnlyWhileItShows) {
    EdoCoinLayer* field = edo();
    // A coin resting at the top of the field reaches behind the machine's foot.
    land(field, EDO_MON100, Vec2(320, 792));
    const Vec2 tap(320, 815);
    // Both checks are needed for the taps below to mean anything: the point must hit the machine
    // and the coin together, so the result shows which of them wins.
    ASSERT_TRUE(field->getLuckyMachineSprite()->boundingBox().containsPoint(tap));
    ASSERT_TRUE(coins(field->getCoinBatch())[0]->boundingBox().containsPoint(tap));

    field->touchBegan(tap);
    EXPECT_EQ(recorder.machineErrors, 1);
    EXPECT_EQ(recorder.machineTaps, 0);
    EXPECT_TRUE(recorder.earnedValues.empty());

    // One owned factory gives the field an income, which turns the same tap from an error into a
    // request to bet.
    field->rentalFactoryManager()->buy(EDO_FACTORY_MON1);
    field->touchBegan(tap);
    EXPECT_EQ(recorder.machineTaps, 1);
    EXPECT_TRUE(recorder.earnedValues.empty());

    // A move over the machine collects; so does a tap while the machine is hidden.
    field->hiddenLuckyMachine();
    field->touchBegan(tap);
    EXPECT_EQ(recorder.earnedValues, std::vector<long long>({100}));
    EXPECT_EQ(recorder.machineTaps, 1);
    field->showLuckyMachine();
    EXPECT_TRUE(field->getLuckyMachineSprite()->isVisible());
    land(field, EDO_MON100, Vec2(320, 792));
    // Calls touch() rather than touchBegan(), so the visible machine does not take the tap and the
    // second mon 100 is collected.
    field->touch(tap);
    EXPECT_EQ(recorder.earnedValues, std::vector<long long>({100, 100}));
}

}  // namespace
