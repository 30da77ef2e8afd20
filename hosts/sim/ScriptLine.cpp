/*
 * Splits a script line into words and keeps its raw text, from which a free-text argument can be
 * cut later. parse() fills both; textAfter() walks the raw text again, since the words have lost
 * their spacing and anything after a `#`. The two number parsers turn a single word into a value,
 * or into nothing when it does not fit.
 */
#include "ScriptLine.h"

#include <cerrno>
#include <cstdlib>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

ScriptLine ScriptLine::parse(int number, const std::string& text) {
    ScriptLine line;
    line.number = number;
    line.raw = text;
    // Lines from a CRLF file still carry the carriage return, which would otherwise stick to the
    // last word.
    if (!line.raw.empty() && line.raw.back() == '\r')
        line.raw.pop_back();
    size_t at = 0;
    const std::string& s = line.raw;
    while (at < s.size()) {
        while (at < s.size() && isBlank(s[at]))
            ++at;
        if (at == s.size())
            break;
        // A word beginning with # starts a comment that runs to the end of the line.
        if (s[at] == '#')
            break;
        size_t end = at;
        while (end < s.size() && !isBlank(s[end]))
            ++end;
        line.words.push_back(s.substr(at, end - at));
        at = end;
    }
    return line;
}

std::string ScriptLine::textAfter(size_t n) const {
    size_t at = 0;
    const std::string& s = raw;
    for (size_t word = 0; word < n; ++word) {
        while (at < s.size() && isBlank(s[at]))
            ++at;
        while (at < s.size() && !isBlank(s[at]))
            ++at;
    }
    if (at < s.size())
        ++at;  // the one blank that separates the text
    // Further blanks belong to the text: with n = 1, `say  hi` yields ` hi`. When the line has
    // fewer than n words the result is empty.
    std::string text;
    for (; at < s.size(); ++at) {
        // A backslash that ends the line has nothing to escape and is kept.
        if (s[at] != '\\' || at + 1 == s.size()) {
            text += s[at];
            continue;
        }
        const char next = s[++at];
        switch (next) {
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            case 't':
                text += '\t';
                break;
            case '\\':
                text += '\\';
                break;
            default:
                // An unknown escape such as \q keeps both characters.
                text += '\\';
                text += next;
                break;
        }
    }
    return text;
}

std::optional<long long> parseInteger(const std::string& word) {
    if (word.empty())
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(word.c_str(), &end, 10);
    // errno catches a value out of range, and the end pointer catches trailing characters, as in
    // `12x`.
    if (errno != 0 || end != word.c_str() + word.size())
        return std::nullopt;
    return value;
}

std::optional<double> parseReal(const std::string& word) {
    if (word.empty())
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    // Only NaN differs from itself, so the last test rejects the word `nan`.
    if (errno != 0 || end != word.c_str() + word.size() || value != value)
        return std::nullopt;
    return value;
}
