/*
 * Runs the shared farm core through launches, time checks and the two twitter timers with
 * simulated engine frames and a simulated device uptime. The engine's frames drive the timers,
 * while the game clock follows the shell's uptime, so the fixture's run moves both together. A
 * time check makes the clock valid; the start timer unlocks the balloon; asking for the balloon
 * then opens a bonus window that a tweet or a second timer closes. The core, the director, the
 * shell and the time zone are global, and the fixture puts them back after each test.
 */
#include "game/core/FarmCore.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "engine/director/Director.h"
#include "engine/store/UserDefault.h"
#include "game/bridge/RecordingShell.h"
#include "game/store/BackupFileManager.h"
#include "tests/support/FreshStore.h"

namespace {

// Counts the callbacks, so a test can tell one that came twice from one that came once.
class CountingDelegate : public FarmCoreDelegate {
public:
    void delegate_unlockTwitterTimer() override { ++unlocks; }
    void delegate_timeupTwitterBonusTime() override { ++timeups; }
    void delegate_lostTrustedClock() override { ++lost; }
    int unlocks = 0;
    int timeups = 0;
    int lost = 0;
};

class FarmCoreTest : public ::testing::Test {
protected:
    static constexpr int64_t kServerTime = 1'700'000'000;  // 2023-11-14 22:13:20 UTC

    // The zone is fixed because the daily bonus depends on calendar dates, and tzset makes the C
    // library take up the change. The core is created at the first core() call, after the shell
    // and its uptime are in place.
    FarmCoreTest() {
        if (const char* tz = getenv("TZ"))
            savedZone_ = tz;
        setenv("TZ", "UTC", 1);
        tzset();
        engine::Director::getInstance().reset();
        Shell::install(&shell_);
        shell_.setUptime(1'000);
    }
    ~FarmCoreTest() override {
        // The core goes first, while the director and the shell it uses are still there.
        FarmCore::purgeFarmCore();
        engine::Director::getInstance().reset();
        Shell::install(nullptr);
        if (savedZone_)
            setenv("TZ", savedZone_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    FarmCore* core() { return FarmCore::sharedFarmCore(); }

    // A successful time check: the clock runs from here on.
    void goOnline() {
        core()->online();
        core()->getElapsedDidFinishLaunching(kServerTime, core()->whichFarm());
    }

    // Engine time and device uptime advance together, in frames of 1/60 s.
    void run(double seconds) {
        // Whole frames are counted, and framesRun_ carries the remainder from call to call.
        // run(60.1) is 3'606 frames: the uptime gains 60 seconds and the 6 frames left over count
        // towards the next one.
        long frames = lround(seconds * 60);
        for (long i = 0; i < frames; ++i) {
            engine::Director::getInstance().mainLoop(1.0f / 60);
            if (++framesRun_ % 60 == 0)
                shell_.setUptime(shell_.uptime() + 1);
        }
    }

    // A started twitter timer that has fired.
    void unlockBalloon() {
        core()->startTwitterTimer();
        // The extra 0.1 second keeps float rounding in the summed frame times from leaving the
        // timer just short of 60.
        run(60.1);
        ASSERT_TRUE(core()->isBalloonUnlocked());
    }

    FreshStore store_;
    RecordingShell shell_;
    CountingDelegate delegate_;
    long framesRun_ = 0;
    std::optional<std::string> savedZone_;
};

TEST_F(FarmCoreTest, StartsInStandbyOnTheLastVisitedFarm) {
    const std::pair<int, FarmCore::FARM_TYPE> cases[] = {{0, FarmCore::JAPAN},
                                                         {2, FarmCore::ZIMBABWE},
                                                         {3, FarmCore::EDO},
                                                         {7, FarmCore::EDO},
                                                         {-1, FarmCore::EDO}};
    for (auto [stored, farm] : cases) {
        EXPECT_TRUE(
            engine::UserDefault::getInstance()->setIntegerForKey("last_visit_farm_type", stored));
        // The stored farm is read when the core is created, so the old core has to go before a new
        // value shows. Values that name no farm, such as 7 and -1, lead to EDO.
        FarmCore::purgeFarmCore();
        EXPECT_EQ(core()->whichFarm(), farm) << stored;
        EXPECT_TRUE(core()->isStandby());
        EXPECT_FALSE(core()->isTwitterTimerStarted());
        EXPECT_FALSE(core()->isBalloonUnlocked());
        EXPECT_FALSE(core()->isBonusWindowOpen());
        EXPECT_EQ(core()->getDelegate(), nullptr);
    }
    EXPECT_EQ(core(), FarmCore::sharedFarmCore());
    EXPECT_TRUE(core()->isRunning());
}

TEST_F(FarmCoreTest, VisitsAreSavedAtOnce) {
    EXPECT_TRUE(core()->visitEdo());
    EXPECT_EQ(core()->whichFarm(), FarmCore::EDO);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("last_visit_farm_type"), 3);
    EXPECT_TRUE(core()->visitZimbabwe());
    EXPECT_EQ(BackupFileManager::restoreLastVisitFarm(), FarmCore::ZIMBABWE);
    EXPECT_TRUE(core()->visitJapan());
    EXPECT_EQ(BackupFileManager::restoreLastVisitFarm(), FarmCore::JAPAN);

    FarmCore::purgeFarmCore();
    // No explicit save follows this visit, yet the next core starts there.
    EXPECT_TRUE(core()->visitZimbabwe());
    FarmCore::purgeFarmCore();
    EXPECT_EQ(core()->whichFarm(), FarmCore::ZIMBABWE);
}

TEST_F(FarmCoreTest, SavesAnswerFalseWhenTheStoreCannotSave) {
    goOnline();
    { std::ofstream(store_.directory() + "/not-a-folder") << ""; }
    // A path below a plain file can't be opened as a database, so the store works but can't save.
    // The clock is already valid, which leaves the store as the reason for the false answers.
    engine::UserDefault::openAt(store_.directory() + "/not-a-folder/UserDefault.sqlite");
    ASSERT_FALSE(engine::UserDefault::getInstance()->isPersistent());
    EXPECT_FALSE(core()->backup(FarmCore::JAPAN));
    EXPECT_FALSE(core()->visitEdo());
    EXPECT_EQ(core()->whichFarm(), FarmCore::EDO);  // the farm changes all the same
}

TEST_F(FarmCoreTest, ConnectionStatesMoveOnlyAwayFromStandby) {
    core()->offline();
    EXPECT_TRUE(core()->isOffline());
    EXPECT_FALSE(core()->isStandby());
    core()->online();
    EXPECT_TRUE(core()->isOnline());
    EXPECT_FALSE(core()->isOffline());
}

TEST_F(FarmCoreTest, TheClockIsForwardedToTheGameTime) {
    // The end time lies 90 seconds before the server's. Synchronising answers 90 and leaves the
    // saved value alone, so after 10 more seconds the foreground check answers 100.
    EXPECT_TRUE(BackupFileManager::backupGameEndTime(kServerTime - 90, FarmCore::ZIMBABWE));
    EXPECT_EQ(core()->getNowTimeStamp(), 0);
    EXPECT_FALSE(core()->backup(FarmCore::ZIMBABWE));
    EXPECT_EQ(core()->getElapsedDidFinishLaunching(kServerTime, FarmCore::ZIMBABWE), 90);
    run(10);
    EXPECT_EQ(core()->getNowTimeStamp(), kServerTime + 10);
    EXPECT_EQ(core()->getElapsedWillEnterForeground(FarmCore::ZIMBABWE), 100);
    EXPECT_TRUE(core()->checkTransmitGameCenter());
    EXPECT_FALSE(core()->checkTransmitGameCenter());
    EXPECT_TRUE(core()->backup(FarmCore::ZIMBABWE));
    EXPECT_EQ(BackupFileManager::restoreGameEndTime(FarmCore::ZIMBABWE), kServerTime + 10);
}

TEST_F(FarmCoreTest, TheStartTimerFiresOnceSixtySecondsAfterTheFirstStart) {
    core()->setDelegate(&delegate_);
    core()->startTwitterTimer();
    run(30);
    core()->startTwitterTimer();  // does not restart the countdown
    // This makes 59.9 seconds since the first start; the 0.2 below takes it past 60. Had the
    // second start begun a new countdown, the timer would fire only at 90.
    run(29.9);
    EXPECT_FALSE(core()->isBalloonUnlocked());
    EXPECT_EQ(delegate_.unlocks, 0);
    run(0.2);
    EXPECT_TRUE(core()->isBalloonUnlocked());
    EXPECT_EQ(delegate_.unlocks, 1);

    core()->startTwitterTimer();
    run(120);
    EXPECT_EQ(delegate_.unlocks, 1);
}

TEST_F(FarmCoreTest, TimersWaitWhileTheEngineIsPausedAndWorkWithoutADelegate) {
    core()->startTwitterTimer();
    engine::Director::getInstance().pause();
    // The frames and the device uptime go on here, but a paused engine doesn't advance its timers,
    // so the full 60 seconds are still due after resume.
    run(120);
    EXPECT_FALSE(core()->isBalloonUnlocked());
    engine::Director::getInstance().resume();
    run(60.1);
    EXPECT_TRUE(core()->isBalloonUnlocked());
}

TEST_F(FarmCoreTest, TheBalloonNeedsTheUnlockAndAValidClock) {
    EXPECT_FALSE(core()->possibleShowTwitterBalloon());
    unlockBalloon();
    EXPECT_FALSE(core()->possibleShowTwitterBalloon());  // no time check answered yet
    EXPECT_FALSE(core()->possibleTwitterBonus());
    goOnline();
    // This is more than a question: a true answer opens the bonus window and starts its timer.
    EXPECT_TRUE(core()->possibleShowTwitterBalloon());  // no previous bonus: shows at once
    EXPECT_TRUE(core()->isBonusWindowOpen());
}

// The window opens at 60.1 seconds and closes 180 later, at 240.1. The uptime counts whole
// seconds, so the closing time is saved as 240 after the server time. That time then stands as the
// previous bonus and blocks another window on the same date.
TEST_F(FarmCoreTest, AWindowExpiresAfter180SecondsAndOnlyOneIsPending) {
    core()->setDelegate(&delegate_);
    goOnline();
    unlockBalloon();
    EXPECT_TRUE(core()->possibleShowTwitterBalloon());
    run(100);
    EXPECT_TRUE(core()->possibleShowTwitterBalloon());  // still open; its timer is not renewed
    run(79.9);
    EXPECT_EQ(delegate_.timeups, 0);
    run(0.2);
    EXPECT_EQ(delegate_.timeups, 1);
    EXPECT_FALSE(core()->isBonusWindowOpen());
    int64_t closedAt = BackupFileManager::restorePreviousTwitterBonusTime();
    EXPECT_EQ(closedAt, kServerTime + 240);

    EXPECT_FALSE(core()->possibleTwitterBonus());        // the window has closed
    EXPECT_FALSE(core()->possibleShowTwitterBalloon());  // and the same day has no other
    run(600);
    EXPECT_EQ(delegate_.timeups, 1);
}

TEST_F(FarmCoreTest, ATweetDuringTheWindowTakesTheBonusAndCancelsTheTimer) {
    core()->setDelegate(&delegate_);
    goOnline();
    unlockBalloon();
    ASSERT_TRUE(core()->possibleShowTwitterBalloon());
    run(50);
    // Taking the bonus closes the window and saves the time, 60 + 50 seconds after the server's,
    // so asking again at once fails.
    EXPECT_TRUE(core()->possibleTwitterBonus());
    EXPECT_FALSE(core()->isBonusWindowOpen());
    EXPECT_EQ(BackupFileManager::restorePreviousTwitterBonusTime(), kServerTime + 110);
    EXPECT_FALSE(core()->possibleTwitterBonus());
    run(300);
    EXPECT_EQ(delegate_.timeups, 0);
}

TEST_F(FarmCoreTest, ThePreviousBonusDecidesWhetherANewDayHasBegun) {
    goOnline();
    unlockBalloon();
    // At 22:14 UTC an hour earlier is still the same date. Two hours further east it would be
    // 00:14 on the 15th, and the same row would count as the day before.
    const int64_t now = kServerTime + 60;  // 14 November, 22:14 UTC
    const std::pair<int64_t, bool> cases[] = {
        {now + 1, false},       // saved later than now: never
        {now - 3'600, false},   // the same date
        {now - 86'400, true},   // the previous date, and it is after 08:00
        {now - 172'800, true},  // two days ago
        {0, true},              // never had one
    };
    for (auto [previous, shows] : cases) {
        EXPECT_TRUE(BackupFileManager::backupPreviousTwitterBonusTime(previous));
        EXPECT_EQ(core()->possibleShowTwitterBalloon(), shows) << previous;
    }
}

TEST_F(FarmCoreTest, AnUptimeThatGoesBackDropsTheClockAndTellsTheSceneOnce) {
    CountingDelegate delegate;
    core()->setDelegate(&delegate);
    goOnline();
    run(2.0);
    EXPECT_TRUE(core()->backup(core()->whichFarm()));
    EXPECT_EQ(delegate.lost, 0);

    // Within a second of the uptime going back, the farm core is no longer online and the clock
    // is gone; the scene hears it on the next frame, once.
    shell_.setUptime(10);
    // No save or time check happens in these 66 frames, so the core has to notice the lower uptime
    // by itself.
    run(1.1);
    EXPECT_TRUE(core()->isStandby());
    EXPECT_EQ(core()->getNowTimeStamp(), 0);
    EXPECT_FALSE(core()->backup(core()->whichFarm()));
    EXPECT_EQ(delegate.lost, 1);
    run(3.0);
    EXPECT_EQ(delegate.lost, 1);

    // A new accepted answer brings it back.
    goOnline();
    EXPECT_TRUE(core()->isOnline());
    EXPECT_TRUE(core()->backup(core()->whichFarm()));
    // The delegate is a local and dies before the fixture's destructor purges the core, so the
    // core must let go of it here.
    core()->setDelegate(nullptr);
}

TEST_F(FarmCoreTest, ASaveThatFindsTheUptimeGoneFailsAtOnce) {
    CountingDelegate delegate;
    core()->setDelegate(&delegate);
    goOnline();
    shell_.setUptime(0);
    // The save reads the uptime itself and drops the clock at once, without waiting for the
    // periodic check. The scene is told on a later frame, so its callback never runs in the middle
    // of a save.
    EXPECT_FALSE(core()->backup(core()->whichFarm()));
    EXPECT_TRUE(core()->isStandby());
    EXPECT_EQ(delegate.lost, 0);  // not inside the save
    run(0.1);
    EXPECT_EQ(delegate.lost, 1);
    core()->setDelegate(nullptr);
}

}  // namespace
