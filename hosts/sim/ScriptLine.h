#pragma once

#include <optional>
#include <string>
#include <vector>

// One line of a simulator script: the command word, its words, and the raw text after the
// command and its first `textAfter` words (for commands whose last argument is free text).
struct ScriptLine {
    int number = 0;
    std::vector<std::string> words;  // words[0] is the command
    std::string raw;                 // the line without its end of line

    // Whether the line holds nothing to do (blank or a comment).
    bool isEmpty() const { return words.empty(); }
    const std::string& command() const { return words.front(); }
    // The words after the command.
    size_t argumentCount() const { return words.size() - 1; }
    const std::string& argument(size_t i) const { return words.at(i + 1); }

    // The text after the first `n` words and the one blank that follows them, with the escapes
    // \n, \r, \t and \\ turned into their characters. A `#` here is text, not a comment.
    std::string textAfter(size_t n) const;

    static ScriptLine parse(int number, const std::string& text);
};

// Number arguments: the whole word must be the number.
std::optional<long long> parseInteger(const std::string& word);
std::optional<double> parseReal(const std::string& word);
