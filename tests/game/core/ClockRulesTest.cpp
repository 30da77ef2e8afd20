/*
 * Checks the pure rules that decide whether a server's time may be believed, given the device
 * uptime, the boot id and what the last save recorded. judge answers with a verdict, the time to
 * use and the seconds to credit; agree compares two answers with the uptime that passed between
 * them; EndUptime is the saved text form of an uptime and boot id. No clock or store is involved,
 * so a row of the table holds the whole input.
 */
#include "game/core/ClockRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using Kind = ClockRules::Kind;
constexpr int64_t kEnd = 1'700'000'000;
constexpr int64_t kDay = ClockRules::kDay;

// An answer is a server time followed by the uptime at which it came; saved is the end time
// followed by the uptime and boot id of that save. Untrusted and AskAgain leave now and elapsed at
// 0.
struct Case {
    const char* what;
    ClockRules::Answer answer;
    std::string bootNow;
    ClockRules::Saved saved;
    std::optional<ClockRules::Answer> earlier;
    Kind kind;
    int64_t now;
    int64_t elapsed;
};

// In the same boot the uptime limits the gain: saved at 500 and asked at 800, at most 300 seconds
// count, however far ahead the answer lies, and an early answer is raised to the end time. After a
// restart that limit is gone, so a lone answer counts only within a day either way, the day itself
// included. Beyond that an earlier agreeing answer is needed, and then even a time before the end
// time is taken, with 0 elapsed.
TEST(ClockRulesTest, OneAnswerNeverGrantsMoreThanTheUptimeNorSetsTheEndTimeBack) {
    const EndUptime sameBootAt500{500, "boot-a"};
    const Case cases[] = {
        {"no uptime", {kEnd + 60, 0}, "boot-a", {kEnd, sameBootAt500}, {}, Kind::Untrusted, 0, 0},
        {"never saved", {kEnd, 100}, "", {0, {}}, {}, Kind::Accepted, kEnd, 0},
        // Same boot: held between the end time and the end time plus the uptime since.
        {"same boot, true",
         {kEnd + 60, 560},
         "boot-a",
         {kEnd, sameBootAt500},
         {},
         Kind::Accepted,
         kEnd + 60,
         60},
        {"same boot, far future",
         {2'147'483'647, 800},
         "boot-a",
         {kEnd, sameBootAt500},
         {},
         Kind::Accepted,
         kEnd + 300,
         300},
        {"same boot, early",
         {1'600'000'000, 800},
         "boot-a",
         {kEnd, sameBootAt500},
         {},
         Kind::Accepted,
         kEnd,
         0},
        {"no ids, grown uptime counts as the same boot",
         {kEnd + 9'000, 600},
         "",
         {kEnd, EndUptime{500, ""}},
         {},
         Kind::Accepted,
         kEnd + 100,
         100},
        {"implausible end time: no bound from it",
         {kEnd, 600},
         "boot-a",
         {INT64_MAX, sameBootAt500},
         {},
         Kind::AskAgain,
         0,
         0},
        // A restart (other boot, or a lower uptime): the answer counts within a day.
        {"other boot, an hour",
         {kEnd + 3'600, 9'000},
         "boot-b",
         {kEnd, sameBootAt500},
         {},
         Kind::Accepted,
         kEnd + 3'600,
         3'600},
        {"lower uptime, a day",
         {kEnd + kDay, 20},
         "boot-a",
         {kEnd, sameBootAt500},
         {},
         Kind::Accepted,
         kEnd + kDay,
         kDay},
        {"old store, a day back: end time kept",
         {kEnd - kDay, 20},
         "",
         {kEnd, {}},
         {},
         Kind::Accepted,
         kEnd,
         0},
        {"old store, more than a day away: ask again",
         {kEnd + kDay + 1, 20},
         "",
         {kEnd, {}},
         {},
         Kind::AskAgain,
         0,
         0},
        {"restart, early: ask again",
         {1'600'000'000, 20},
         "boot-b",
         {kEnd, sameBootAt500},
         {},
         Kind::AskAgain,
         0,
         0},
        // A second answer agreeing with the first and with the uptime between them.
        {"100 days, confirmed",
         {kEnd + 100 * kDay + 3, 23},
         "boot-b",
         {kEnd, sameBootAt500},
         ClockRules::Answer{kEnd + 100 * kDay, 20},
         Kind::Accepted,
         kEnd + 100 * kDay + 3,
         100 * kDay + 3},
        {"end time a year ahead, repaired",
         {kEnd - 365 * kDay + 3, 23},
         "",
         {kEnd, {}},
         ClockRules::Answer{kEnd - 365 * kDay, 20},
         Kind::Accepted,
         kEnd - 365 * kDay + 3,
         0},
        {"the early answer then the true one",
         {kEnd + 2 * kDay, 23},
         "",
         {kEnd, {}},
         ClockRules::Answer{1'600'000'000, 20},
         Kind::AskAgain,
         0,
         0},
        {"disagreeing with the uptime",
         {kEnd + 2 * kDay + 60, 23},
         "",
         {kEnd, {}},
         ClockRules::Answer{kEnd + 2 * kDay, 20},
         Kind::AskAgain,
         0,
         0},
    };
    for (const Case& c : cases) {
        // judge gets everything as arguments and the rows share nothing, so their order is free.
        const ClockRules::Verdict v = ClockRules::judge(c.answer, c.bootNow, c.saved, c.earlier);
        EXPECT_EQ(v.kind, c.kind) << c.what;
        EXPECT_EQ(v.now, c.now) << c.what;
        EXPECT_EQ(v.elapsed, c.elapsed) << c.what;
    }
}

TEST(ClockRulesTest, AgreementAllowsAFewSecondsEitherWayAndNeedsAForwardUptime) {
    const ClockRules::Answer first{kEnd, 100};
    EXPECT_TRUE(ClockRules::agree(first, {kEnd + 3, 103}));
    EXPECT_TRUE(ClockRules::agree(first, {kEnd + 3 + ClockRules::kAgreementSlack, 103}));
    // The server moves 4 seconds plus the slack while the uptime moves 3, which is one second over
    // the limit; the line above sits exactly on it.
    EXPECT_FALSE(ClockRules::agree(first, {kEnd + 4 + ClockRules::kAgreementSlack, 103}));
    EXPECT_TRUE(ClockRules::agree(first, {kEnd, 103}));  // a clock that ticked no further
    EXPECT_FALSE(ClockRules::agree(first, {kEnd + 3, 97}));
    // The uptime does go forward here, but 0 means no reading, so there is nothing to measure
    // from.
    EXPECT_FALSE(ClockRules::agree({kEnd, 0}, {kEnd + 3, 3}));
    // The difference of these times doesn't fit in 64 bits. It must be refused without a signed
    // overflow.
    EXPECT_FALSE(ClockRules::agree({INT64_MIN, 1}, {INT64_MAX, 2}));
}

TEST(EndUptimeTest, FormatsAndParsesBackOrCountsAsAbsent) {
    // The second uptime is 2^32 + 100, which 32 bits would cut to 100, and the last case pairs the
    // largest uptime with a 64-character id.
    for (const EndUptime& at : {EndUptime{1, ""}, EndUptime{4'294'967'396, "a1-b2"},
                                EndUptime{INT64_MAX, std::string(64, 'x')}}) {
        EXPECT_EQ(EndUptime::parse(at.format()), at) << at.format();
    }
    // Parsing is strict: zero, negative or too large numbers, stray spaces and a second word after
    // the id make the whole record absent, never a partly read one.
    for (const char* damaged : {"", "0", "-5", "12x", "12 ", "12  two", "12 a b",
                                "99999999999999999999", " 12", "0x10"}) {
        EXPECT_EQ(EndUptime::parse(damaged), std::nullopt) << damaged;
    }
}

}  // namespace
