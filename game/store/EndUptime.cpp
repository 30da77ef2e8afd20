/*
 * Turns a saved uptime and boot identity into one line of text and back, for example 5400 and
 * "ab-12" into "5400 ab-12". format() writes the identity unchecked, while parse() accepts only
 * one that usableBootId() would return unchanged. An identity therefore has to pass through
 * usableBootId() before it is stored in the struct, or the text written will not read back.
 */
#include "game/store/EndUptime.h"

#include <cstddef>

namespace {

constexpr std::size_t kMaxBootId = 64;

// Bytes above 127 fail either way: they are negative where char is signed and above '~' where it
// is not.
bool isIdentityChar(char c) {
    return c > ' ' && c <= '~';
}

}  // namespace

std::string EndUptime::usableBootId(const std::string& reported) {
    // The kernel's boot id ends with a newline; nothing else is trimmed.
    std::string id = reported;
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r'))
        id.pop_back();
    if (id.empty() || id.size() > kMaxBootId)
        return {};
    for (char c : id) {
        if (!isIdentityChar(c))
            return {};
    }
    return id;
}

std::string EndUptime::format() const {
    std::string text = std::to_string(uptime);
    if (!bootId.empty())
        text += ' ' + bootId;
    return text;
}

std::optional<EndUptime> EndUptime::parse(const std::string& text) {
    std::size_t at = 0;
    int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        if (__builtin_mul_overflow(value, 10, &value) ||
            __builtin_add_overflow(value, text[at] - '0', &value))
            return std::nullopt;
    }
    // A minus sign is not a digit, so "-5" stops here with at still 0.
    if (at == 0 || value <= 0)
        return std::nullopt;
    EndUptime record{value, {}};
    if (at == text.size())
        return record;
    if (text[at] != ' ')
        return std::nullopt;
    record.bootId = text.substr(at + 1);
    // The second test is needed for text such as "5400 ", where the identity is empty and so
    // equals its cleaned form.
    if (usableBootId(record.bootId) != record.bootId || record.bootId.empty())
        return std::nullopt;
    return record;
}
