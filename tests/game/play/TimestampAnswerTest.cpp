/*
 * Checks how a time server's answer, given as raw bytes, becomes a number and then a time. The
 * table feeds bodies to parse, which takes a leading decimal number and ignores what follows it,
 * and the last test covers plausibleTime, which also refuses numbers outside its range. In both,
 * an empty optional means that there is no usable answer.
 */
#include "game/play/TimestampAnswer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// The result has no terminating zero, so the parser has to stop at the end of the bytes by itself.
std::vector<char> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

struct ParseCase {
    const char* body;
    std::optional<int64_t> number;
};

class TimestampParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TimestampParse, ReadsTheLeadingDecimalNumberIn64Bits) {
    EXPECT_EQ(TimestampAnswer::parse(bytes(GetParam().body)), GetParam().number)
        << '"' << GetParam().body << '"';
}

// Zero and no number are different results: 0x10 reads as 0 because reading stops at the x, while
// a lone minus sign gives nothing. A number one past either 64-bit end is refused, not cut to the
// limit.
INSTANTIATE_TEST_SUITE_P(
    Bodies, TimestampParse,
    ::testing::Values(
        ParseCase{"1400000000", 1400000000}, ParseCase{"1400000000\n", 1400000000},
        ParseCase{"  \t1400000000", 1400000000}, ParseCase{"1400000000 seconds", 1400000000},
        ParseCase{"+1400000000", 1400000000}, ParseCase{"-1400000000", -1400000000},
        // Past January 2038 and past 32 bits.
        ParseCase{"2200000000", 2200000000LL}, ParseCase{"9223372036854775807", INT64_MAX},
        ParseCase{"-9223372036854775808", INT64_MIN},
        // Decimal only: no octal, no hex.
        ParseCase{"010", 10}, ParseCase{"0x10", 0}, ParseCase{"0", 0},
        // No number at all, or one that does not fit.
        ParseCase{"", std::nullopt}, ParseCase{"plumvale", std::nullopt},
        ParseCase{"   ", std::nullopt}, ParseCase{"-", std::nullopt},
        ParseCase{"- 5", std::nullopt}, ParseCase{"9223372036854775808", std::nullopt},
        ParseCase{"-9223372036854775809", std::nullopt},
        ParseCase{"99999999999999999999999", std::nullopt}));

TEST(TimestampAnswer, AnEmptyBodyHasNothingToRead) {
    EXPECT_EQ(TimestampAnswer::parse({}), std::nullopt);
    EXPECT_EQ(TimestampAnswer::plausibleTime({}), std::nullopt);
}

TEST(TimestampAnswer, OnlyTimesFromSeptember2001ToTheYear9999ArePlausible) {
    // Both ends are tested from each side: 1000000000 and 253402300799 are accepted, while one
    // below and one above are not.
    EXPECT_EQ(TimestampAnswer::plausibleTime(bytes("999999999")), std::nullopt);
    EXPECT_EQ(TimestampAnswer::plausibleTime(bytes("1000000000")), 1000000000);
    EXPECT_EQ(TimestampAnswer::plausibleTime(bytes("1400000000\n")), 1400000000);
    EXPECT_EQ(TimestampAnswer::plausibleTime(bytes("253402300799")), 253402300799LL);
    EXPECT_EQ(TimestampAnswer::plausibleTime(bytes("253402300800")), std::nullopt);
    EXPECT_EQ(TimestampAnswer::plausibleTime(bytes("0")), std::nullopt);
    EXPECT_EQ(TimestampAnswer::plausibleTime(bytes("-1400000000")), std::nullopt);
    // This one parses without trouble, as the table above shows, so it is the range that refuses
    // it.
    EXPECT_EQ(TimestampAnswer::plausibleTime(bytes("9223372036854775807")), std::nullopt);
}

}  // namespace
