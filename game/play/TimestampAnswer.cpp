#include "game/play/TimestampAnswer.h"

#include <cstddef>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::optional<int64_t> TimestampAnswer::parse(const std::vector<char>& body) {
    // Read in place: an empty body has no bytes to copy and needs none.
    std::size_t at = 0;
    const std::size_t end = body.size();
    while (at < end && isBlank(body[at]))
        ++at;
    bool negative = false;
    if (at < end && (body[at] == '+' || body[at] == '-')) {
        negative = body[at] == '-';
        ++at;
    }
    if (at == end || body[at] < '0' || body[at] > '9')
        return std::nullopt;
    // Accumulated as a negative number so that the most negative value fits too.
    int64_t value = 0;
    for (; at < end && body[at] >= '0' && body[at] <= '9'; ++at) {
        const int digit = body[at] - '0';
        if (__builtin_mul_overflow(value, 10, &value) ||
            __builtin_sub_overflow(value, digit, &value))
            return std::nullopt;
    }
    if (negative)
        return value;
    if (value == INT64_MIN)
        return std::nullopt;
    return -value;
}

std::optional<int64_t> TimestampAnswer::plausibleTime(const std::vector<char>& body) {
    std::optional<int64_t> seconds = parse(body);
    if (!seconds || !isPlausible(*seconds))
        return std::nullopt;
    return seconds;
}
