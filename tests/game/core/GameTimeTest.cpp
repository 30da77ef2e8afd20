/*
 * Exercises the game clock, which pairs a server time with the device uptime at that moment and
 * derives the current time from the uptime gained since. Synchronising sets the pair and answers
 * the seconds since a farm's last save; backup stores the current time as that farm's end time and
 * moves the pair up to now. An uptime that is missing or lower than the pair's makes the clock
 * invalid, and then times read 0 and saves fail. The end times live in the shared store, one for
 * each farm.
 */
#include "game/core/GameTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/store/UserDefault.h"
#include "game/bridge/RecordingShell.h"
#include "game/store/BackupFileManager.h"
#include "tests/support/FreshStore.h"

namespace {

class GameTimeTest : public ::testing::Test {
protected:
    // The clock is created after the fresh store and the shell, which are declared before it.
    GameTimeTest() : clock_(GameTime::create()) { Shell::install(&shell_); }
    ~GameTimeTest() override {
        Shell::install(nullptr);
        // The reference is dropped and the pool drained while the store and the shell still exist,
        // so the clock isn't left to a later test's drain.
        clock_ = nullptr;
        engine::AutoreleasePool::getInstance().drain();
    }

    // Synchronises at the given device uptime.
    int64_t synchronise(int64_t serverTime, int64_t uptime,
                        FarmType::FARM_TYPE farm = FarmType::JAPAN) {
        // The uptime is set first because the clock reads it during the call to pair it with the
        // server time.
        shell_.setUptime(uptime);
        return clock_->getElapsedDidFinishLaunching(serverTime, farm);
    }

    FreshStore store_;
    RecordingShell shell_;
    engine::RefPtr<GameTime> clock_;
};

TEST_F(GameTimeTest, ANewClockIsZeroAndInvalid) {
    EXPECT_EQ(clock_->getTimeStamp(), 0);
    EXPECT_EQ(clock_->getUpTime(), 0);
    EXPECT_EQ(clock_->getLastTransmit(), 0);
    shell_.setUptime(100);
    // A plausible uptime alone doesn't validate the clock; it has no server time to count from.
    EXPECT_FALSE(clock_->validate(100));
    EXPECT_EQ(clock_->getNowTimeStamp(), 0);
}

TEST_F(GameTimeTest, MaskedFieldsReadBackWhatWasSetEvenAtTheLimits) {
    // Zero, a negative value and both ends of the 64-bit range must come back unchanged, so the
    // stored form may not reserve any value.
    for (int64_t value : {int64_t{0}, int64_t{-1}, int64_t{1'000'000}, INT64_MAX, INT64_MIN}) {
        clock_->setTimeStamp(value);
        clock_->setUpTime(value);
        EXPECT_EQ(clock_->getTimeStamp(), value);
        EXPECT_EQ(clock_->getUpTime(), value);
    }
}

TEST_F(GameTimeTest, SynchronisingAnswersTheSecondsSinceTheFarmsLastSave) {
    EXPECT_TRUE(BackupFileManager::backupGameEndTime(999'000, FarmType::JAPAN));
    EXPECT_EQ(synchronise(1'000'000, 500), 1'000);
    EXPECT_EQ(clock_->getTimeStamp(), 1'000'000);
    EXPECT_EQ(clock_->getUpTime(), 500);

    EXPECT_EQ(synchronise(1'000'000, 500, FarmType::ZIMBABWE), 0);  // never saved
    EXPECT_TRUE(BackupFileManager::backupGameEndTime(1'000'001, FarmType::EDO));
    // The end time is one second ahead, and the answer is 0 rather than -1: elapsed time never
    // goes negative.
    EXPECT_EQ(synchronise(1'000'000, 500, FarmType::EDO), 0);  // saved "later" than now
}

// A server time of 0 means no answer. The failed backup must leave the farm's old end time as it
// was, or its offline time would be lost.
TEST_F(GameTimeTest, AServerTimeOfZeroAnswersZeroAndLeavesTheClockInvalid) {
    EXPECT_TRUE(BackupFileManager::backupGameEndTime(999'000, FarmType::JAPAN));
    EXPECT_EQ(synchronise(0, 500), 0);
    shell_.setUptime(800);
    EXPECT_EQ(clock_->getNowTimeStamp(), 0);
    EXPECT_FALSE(clock_->backup(FarmType::JAPAN));
    EXPECT_EQ(BackupFileManager::restoreGameEndTime(FarmType::JAPAN), 999'000);
}

TEST_F(GameTimeTest, WithoutUptimeTheClockNeverValidatesAndNothingIsSaved) {
    synchronise(1'000'000, 0);
    EXPECT_EQ(clock_->getNowTimeStamp(), 0);
    EXPECT_EQ(clock_->getElapsedWillEnterForeground(FarmType::JAPAN), 0);
    EXPECT_FALSE(clock_->backup(FarmType::JAPAN));
    EXPECT_FALSE(clock_->checkTransmitGameCenter());
    // Neither the synchronising nor the failed backup may leave a record behind.
    EXPECT_TRUE(engine::UserDefault::getInstance()->allRecords().empty());
}

// At uptime 800 the clock has gained 800 - 500 = 300 seconds. At 400 it lies below the base, so
// the answer is 0 and not a time before the server's.
TEST_F(GameTimeTest, CurrentTimeRunsOnUptimeAndStopsWhenUptimeGoesBack) {
    synchronise(1'000'000, 500);
    const std::pair<int64_t, int64_t> cases[] = {
        {500, 1'000'000}, {800, 1'000'300}, {400, 0}, {-1, 0}, {0, 0}};
    for (auto [uptime, now] : cases) {
        shell_.setUptime(uptime);
        EXPECT_EQ(clock_->getNowTimeStamp(), now) << uptime;
    }
}

TEST_F(GameTimeTest, OfflineTimeIsMeasuredByTheRunningClock) {
    EXPECT_TRUE(BackupFileManager::backupGameEndTime(999'000, FarmType::ZIMBABWE));
    synchronise(1'000'000, 500, FarmType::ZIMBABWE);
    shell_.setUptime(600);
    // The clock stands at 1'000'100 by now, which is 1'100 after the saved 999'000.
    EXPECT_EQ(clock_->getElapsedWillEnterForeground(FarmType::ZIMBABWE), 1'100);
    EXPECT_EQ(clock_->getElapsedWillEnterForeground(FarmType::JAPAN), 0);  // never saved

    // Ahead of the clock.
    EXPECT_TRUE(BackupFileManager::backupGameEndTime(1'000'101, FarmType::ZIMBABWE));
    EXPECT_EQ(clock_->getElapsedWillEnterForeground(FarmType::ZIMBABWE), 0);
    // One second below the base uptime of 500 invalidates the clock.
    shell_.setUptime(499);
    EXPECT_EQ(clock_->getElapsedWillEnterForeground(FarmType::ZIMBABWE), 0);
}

TEST_F(GameTimeTest, BackupWritesTheCurrentTimeAndReBasesTheClock) {
    synchronise(1'000'000, 500);
    EXPECT_TRUE(clock_->backup(FarmType::JAPAN));
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("end_timestamp_file"), "1000000");

    shell_.setUptime(800);
    EXPECT_TRUE(clock_->backup(FarmType::EDO));
    EXPECT_EQ(BackupFileManager::restoreGameEndTime(FarmType::EDO), 1'000'300);
    // After the save the pair is 1'000'300 at uptime 800. It describes the same running time as
    // 1'000'000 at 500, so moving the base neither gains nor loses seconds.
    EXPECT_EQ(clock_->getTimeStamp(), 1'000'300);
    EXPECT_EQ(clock_->getUpTime(), 800);
    EXPECT_EQ(BackupFileManager::restoreGameEndTime(FarmType::JAPAN), 1'000'000);
}

TEST_F(GameTimeTest, ABackupWhoseEndTimeWasNotSavedAnswersFalse) {
    synchronise(1'000'000, 500);
    // A store that cannot save: its directory is a plain file.
    { std::ofstream(store_.directory() + "/not-a-folder") << ""; }
    engine::UserDefault::openAt(store_.directory() + "/not-a-folder/UserDefault.sqlite");
    ASSERT_FALSE(engine::UserDefault::getInstance()->isPersistent());
    // The clock is valid at this uptime, so the false answer comes from the store.
    shell_.setUptime(800);
    EXPECT_FALSE(clock_->backup(FarmType::JAPAN));
}

TEST_F(GameTimeTest, ScoreReportsPassAtMostOncePerMinuteOfGameTime) {
    synchronise(1'000'000, 1'000);
    // The mark moves only when a report passes. The refusal at 1'030 leaves it at 1'000, so 1'060
    // passes exactly 60 seconds later, while 1'119 is only 59 after that.
    const std::pair<int64_t, bool> steps[] = {{1'000, true}, {1'030, false}, {1'059, false},
                                              {1'060, true}, {1'119, false}, {1'120, true}};
    for (auto [uptime, passes] : steps) {
        shell_.setUptime(uptime);
        EXPECT_EQ(clock_->checkTransmitGameCenter(), passes) << uptime;
    }
    EXPECT_EQ(clock_->getLastTransmit(), 1'000'120);
}

TEST_F(GameTimeTest, TheClockKeepsWorkingAfter2038) {
    // The value is nearly twice INT32_MAX, so a 32-bit step anywhere in saving, reading or
    // subtracting would break the results below.
    const int64_t in2100 = 4'102'444'800;  // 2100-01-01 UTC
    EXPECT_TRUE(BackupFileManager::backupGameEndTime(in2100 - 3'600, FarmType::EDO));
    EXPECT_EQ(synchronise(in2100, 100, FarmType::EDO), 3'600);
    shell_.setUptime(250);
    EXPECT_EQ(clock_->getNowTimeStamp(), in2100 + 150);
    EXPECT_TRUE(clock_->backup(FarmType::EDO));
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("end_timestamp_edo_file"),
              "4102444950");

    // A later launch reads the post-2038 end time back.
    engine::RefPtr<GameTime> later = GameTime::create();
    shell_.setUptime(10);
    // The first clock saved in2100 + 150, so 1'150 - 150 = 1'000 seconds have passed. The uptime
    // of 10 is lower than at that save, as after a restart, and the answer is still within a day
    // of the end time.
    EXPECT_EQ(later->getElapsedDidFinishLaunching(in2100 + 1'150, FarmType::EDO), 1'000);
}

TEST_F(GameTimeTest, CorruptEndTimesNeverOverflow) {
    synchronise(1'000'000, 500);
    shell_.setUptime(600);
    // The text is far below INT64_MIN, and subtracting it from the current time would overflow, so
    // the difference stops at INT64_MAX.
    EXPECT_TRUE(engine::UserDefault::getInstance()->setStringForKey("end_timestamp_file",
                                                                    "-99999999999999999999999"));
    EXPECT_EQ(clock_->getElapsedWillEnterForeground(FarmType::JAPAN), INT64_MAX);
    // So far off that a second agreeing answer is needed; then the difference saturates.
    EXPECT_EQ(synchronise(1'000'000, 600), 0);
    // Server time and uptime have both moved by 3 seconds since the first answer, so the two agree
    // and the time is accepted.
    EXPECT_EQ(synchronise(1'000'003, 603), INT64_MAX);
    EXPECT_TRUE(
        engine::UserDefault::getInstance()->setStringForKey("end_timestamp_file", "tomorrow"));
    // Text that isn't a number counts like a farm that was never saved.
    EXPECT_EQ(clock_->getElapsedWillEnterForeground(FarmType::JAPAN), 0);
}

}  // namespace
