#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/core/ClockRules.h"

// Reading the timestamp server's answer: the Unix time as decimal seconds, optionally after
// white space, anything after the digits ignored.
class TimestampAnswer {
public:
    // Before September 2001 or after the year 9999, an answer cannot be today's time.
    static constexpr int64_t kEarliest = ClockRules::kEarliest;
    static constexpr int64_t kLatest = ClockRules::kLatest;

    // The decimal number at the start of the body (blanks, optional sign, digits), in 64 bits.
    // Decimal only: a leading 0 is not octal and "0x" is not hex. No digits, or a number too
    // large for 64 bits, gives nothing.
    static std::optional<int64_t> parse(const std::vector<char>& body);
    // The answer's time when it is a plausible current time, else nothing.
    static std::optional<int64_t> plausibleTime(const std::vector<char>& body);
    static bool isPlausible(int64_t seconds) { return seconds >= kEarliest && seconds <= kLatest; }
};
