/*
 * Drives the launcher and ad bridges with no shell and with a recording one, and compares what
 * comes out with one shared table. Without a shell a call from the table turns into a single debug
 * log line; with one it turns into a record of its name and its arguments as text. Values read
 * back through the bridge, the uptime and the boot id, are filtered on the way and leave no
 * record. The installed shell is global state reached through a plain pointer, so the fixture
 * takes it out again after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/bridge/NativeCodeAD.h"
#include "game/bridge/NativeCodeLauncher.h"
#include "game/bridge/RecordingShell.h"
#include "tests/support/LogCapture.h"

namespace {

using Call = RecordingShell::Call;

// Pairs a call with its record, so the same table serves both the test without a shell and the one
// with it.
struct BridgeCall {
    std::function<void()> make;
    Call expected;
};

// Every shell operation the game can call, with the record the shell should keep of it.
std::vector<BridgeCall> everyCall() {
    using L = NativeCodeLauncher;
    using A = NativeCodeAD;
    // Arguments are expected as text: a bool as "true", an integer in decimal. The score
    // 9'000'000'000'000'000'000 is far beyond 32 bits but below INT64_MAX, so any narrowing on the
    // way would change the text.
    return {
        {L::showReviewAlert, {"showReviewAlert", {}}},
        {L::showKelvoAppsAlert, {"showKelvoAppsAlert", {}}},
        {L::preloadAppNotifier, {"preloadAppNotifier", {}}},
        {L::showAppNotifier, {"showAppNotifier", {}}},
        {[] { L::showRankings(2); }, {"showRankings", {"2"}}},
        {[] { L::reportScore(9'000'000'000'000'000'000, 3); },
         {"reportScore", {"9000000000000000000", "3"}}},
        {[] { L::tweet("I made 1万円!", "/data/plumvale_image.jpg", 1); },
         {"tweet", {"I made 1万円!", "/data/plumvale_image.jpg", "1"}}},
        {L::showZimbabweHelpAlert, {"showZimbabweHelpAlert", {}}},
        {L::showEdoHelpAlert, {"showEdoHelpAlert", {}}},
        {L::showLuckyLotMachineAlert, {"showLuckyLotMachineAlert", {}}},
        {L::showErrorMessageLuckyMachineNotInput, {"showErrorMessageLuckyMachineNotInput", {}}},
        {L::showErrorMessageLuckyMachineNotEnoughMoney,
         {"showErrorMessageLuckyMachineNotEnoughMoney", {}}},
        {L::showMarket, {"showMarket", {}}},
        {L::showApps, {"showApps", {}}},
        {A::initADynamic, {"initADynamic", {}}},
        {A::initAst, {"initAst", {}}},
        {A::initBead, {"initBead", {}}},
        {A::notificationConversionAst, {"notificationConversionAst", {}}},
        {A::displayAst, {"displayAst", {}}},
        {A::nonDisplayAst, {"nonDisplayAst", {}}},
        {A::displayBead, {"displayBead", {}}},
        {[] { A::displayADynamic(true); }, {"displayADynamic", {"true"}}},
        {A::displayAstForResult, {"displayAstForResult", {}}},
    };
}

class BridgeTest : public ::testing::Test {
protected:
    // The body runs before shell_ is destroyed, so the global pointer never outlives the object it
    // points to.
    ~BridgeTest() override { Shell::install(nullptr); }
    RecordingShell shell_;
};

TEST_F(BridgeTest, WithNoShellEveryCallIsSkippedAndLoggedAtDebugUnderVeskExt) {
    Shell::install(nullptr);
    LogCapture log;
    for (const BridgeCall& call : everyCall()) {
        size_t before = log.lines().size();
        call.make();
        // Exactly one new line per call. This has to be an ASSERT, since back() on an empty log
        // would be undefined.
        ASSERT_EQ(log.lines().size(), before + 1) << call.expected.name;
        const LogCapture::Line& line = log.lines().back();
        EXPECT_EQ(line.tag, "VeskExt");
        EXPECT_EQ(line.priority, engine::LogPriority::Debug);
        EXPECT_NE(line.message.find(call.expected.name), std::string::npos) << line.message;
    }
    // The uptime read is checked apart from the table because it returns a value: with nobody to
    // ask it answers 0, the same as no reading.
    EXPECT_EQ(NativeCodeLauncher::getSystemUptime(), 0);
    EXPECT_EQ(log.count("VeskExt", "getSystemUptime"), 1);
}

TEST_F(BridgeTest, AnInstalledShellReceivesEveryCallWithItsArgumentsInOrder) {
    Shell::install(&shell_);
    LogCapture log;
    std::vector<Call> expected;
    for (const BridgeCall& call : everyCall()) {
        call.make();
        expected.push_back(call.expected);
    }
    EXPECT_EQ(shell_.calls(), expected);
    // A log line marks a skipped call, so delivered calls must leave none.
    EXPECT_TRUE(log.lines().empty());

    // takeCalls hands over the same list and empties the recorder, where calls only looks.
    EXPECT_EQ(shell_.takeCalls(), expected);
    EXPECT_TRUE(shell_.calls().empty());
}

TEST_F(BridgeTest, UptimeComesFromTheShellInSixtyFourBits) {
    Shell::install(&shell_);
    // The third reading is 4'294'967'796; cut to 32 bits it would come back as 500.
    const std::pair<int64_t, int64_t> cases[] = {
        {0, 0},
        {12'345, 12'345},
        {(int64_t{1} << 32) + 500, (int64_t{1} << 32) + 500},
        {INT64_MAX, INT64_MAX},
        {-1, 0},  // a broken reading is no reading
    };
    for (auto [reported, kept] : cases) {
        shell_.setUptime(reported);
        EXPECT_EQ(NativeCodeLauncher::getSystemUptime(), kept) << reported;
    }
    EXPECT_EQ(shell_.uptimeReads(), 5);
    EXPECT_TRUE(shell_.calls().empty());  // reads are counted, not listed
}

TEST_F(BridgeTest, TheBootIdIsKeptOnlyWhenItIsAnIdentity) {
    Shell::install(&shell_);
    // A trailing newline is trimmed, but a space or a NUL inside, or a length of 65, turns the
    // whole id into an empty string instead of a shortened one. The length 10 is passed explicitly
    // because a string built from the bare literal would stop at the NUL.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"6f1c2d3e-0000-4a4b-8c8d-123456789abc\n", "6f1c2d3e-0000-4a4b-8c8d-123456789abc"},
        {"two words", ""},
        {std::string(65, 'a'), ""},
        {std::string("nul\0inside", 10), ""},
    };
    for (const auto& [reported, kept] : cases) {
        shell_.setBootId(reported);
        EXPECT_EQ(NativeCodeLauncher::getBootId(), kept) << reported;
    }
    EXPECT_TRUE(shell_.calls().empty());
}

// These four do nothing even with a shell installed: no record, no log line, and an empty string
// from both encData and decData. A caller can't tell that answer from a failure.
TEST_F(BridgeTest, AchievementsAndDataSealingReachNoShell) {
    Shell::install(&shell_);
    LogCapture log;
    NativeCodeLauncher::reportAchievement("rich", 100.0f);
    NativeCodeLauncher::checkCompletedAchievement();
    EXPECT_EQ(NativeCodeLauncher::encData("secret"), "");
    EXPECT_EQ(NativeCodeLauncher::decData("c2VjcmV0"), "");
    EXPECT_TRUE(shell_.calls().empty());
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
