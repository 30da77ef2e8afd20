/*
 * Judges saved records by key: the form a value must have and the range it must lie in. ruleFor()
 * looks for a Rule among the fixed keys first, then takes apart the numbered factory keys. check()
 * applies that rule and answers with a complaint or an empty string, and checkAll() does this for
 * a whole set of records. Money and line limits come from the farms' economy tables, so changing a
 * limit there also changes which saves are accepted here.
 */
#include "game/store/RecordSchema.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "game/economy/EdoTable.h"
#include "game/economy/JapanTable.h"
#include "game/economy/MoneyMath.h"
#include "game/economy/ZimbabweTable.h"
#include "game/play/Leveles.h"
#include "game/play/TimestampAnswer.h"

namespace {

// Decides which type the stored value must hold and which branch of check() tests it.
enum class Kind {
    Integer,     // the store's own integer, 32-bit
    NumberText,  // a signed 64-bit number written as plain decimal text
    BetText,     // the lucky lot's last bet as typed: digits (and a decimal point), or nothing
};

// Both bounds are inclusive. BetText ignores them, being tested by length and characters instead,
// and a rule with low above high is one that no number can meet.
struct Rule {
    Kind kind;
    int64_t low;
    int64_t high;
};

// Store values arrive as int64_t, so the 32-bit limit of an integer record has to be tested
// explicitly.
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
constexpr Rule kBoolean{Kind::Integer, 0, 1};
constexpr Rule kCounter{Kind::Integer, 0, kInt32Max};
// Game-clock seconds: 0 until the first save, never later than a server answer may name.
constexpr Rule kTime{Kind::NumberText, 0, TimestampAnswer::kLatest};
constexpr size_t kLongestBet = 64;

// Money starts at 0, so a negative amount is refused, while an amount equal to the cap still
// passes.
constexpr Rule money(long long cap) {
    return {Kind::NumberText, 0, cap};
}

const std::map<std::string_view, Rule>& exactKeys() {
    // Built on the first call and kept for the rest of the run. The keys are views of string
    // literals, which live as long as the program; a view of a temporary string would dangle.
    static const std::map<std::string_view, Rule> table = {
        {"gamescore_file", money(JapanTable::kPriceLimit)},
        {"gamescore_zimbabwe_file", money(ZimbabweTable::kPriceLimit)},
        // A negative Edo score is an old save's fault that every launch repairs.
        {"gamescore_edo_file", {Kind::NumberText, kInt64Min, EdoTable::kPriceLimit}},
        {"gametotalscore_file", money(JapanTable::kPriceLimit)},
        {"gametotalscore_zimbabwe_file", money(ZimbabweTable::kPriceLimit)},
        {"gametotalscore_edo_file", money(EdoTable::kPriceLimit)},
        {"game_field_drop_total_value", money(JapanTable::kFieldLimit)},
        {"game_zimbabwe_field_drop_total_value", money(ZimbabweTable::kFieldLimit)},
        {"game_edo_field_drop_total_value", money(EdoTable::kFieldLimit)},
        {"game_edo_special_item_total_value", money(EdoTable::kLuckyLotItemLimit)},
        {"game_edo_level", {Kind::Integer, 0, LEVEL_6}},
        {"end_timestamp_file", kTime},
        {"end_timestamp_zimbabwe_file", kTime},
        {"end_timestamp_edo_file", kTime},
        {"previous_twitter_bonus_time_file", kTime},
        {"previous_total_score_board", kBoolean},
        {"previous_zimbabwe_total_score_board", kBoolean},
        {"previous_edo_total_score_board", kBoolean},
        {"first_visit_to_zimbabwe", kBoolean},
        {"first_visit_to_edo", kBoolean},
        {"showed_help_zimbabwe", kBoolean},
        {"showed_help_edo", kBoolean},
        // 0 and 1 both open Japan.
        {"last_visit_farm_type", {Kind::Integer, 0, FarmType::EDO}},
        {"file_boot_count", kCounter},
        {"file_boot_count_second", kCounter},
        {"file_complete_tutorial", kBoolean},
        {"file_review", kBoolean},
        {"luckylot_lastvalue", {Kind::BetText, 0, 0}},
    };
    return table;
}

// The lines bought of one factory type: "<prefix><type>_file", the type a row of the farm's
// table and the count within that row's line limit.
template <typename Table>
std::optional<Rule> factoryLineRule(std::string_view key, std::string_view prefix) {
    constexpr std::string_view kSuffix = "_file";
    // No prefix passed in ends with the beginning of "_file", so prefix and suffix cannot overlap
    // in a key. The length computed below therefore cannot wrap below zero.
    if (!key.starts_with(prefix) || !key.ends_with(kSuffix))
        return std::nullopt;
    const std::string_view digits =
        key.substr(prefix.size(), key.size() - prefix.size() - kSuffix.size());
    int type = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), type);
    // The whole middle part must be the number: "3x" leaves end short of the last character, and a
    // value too large for int sets error. "03" is refused because "itemlevel_type03_file" is a
    // different key from "itemlevel_type3_file". Such keys count as unknown rather than as bad
    // records.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        (digits.size() > 1 && digits[0] == '0')) {
        return std::nullopt;
    }
    // Types are row indexes, so a table of 10 factories would accept 0 to 9. A rule is returned
    // here rather than nothing, because a key without a rule would pass check().
    if (type < 0 || static_cast<size_t>(type) >= Table::kFactories.size())
        return Rule{Kind::Integer, 1, 0};  // no such factory: nothing fits
    return Rule{Kind::Integer, 0, Table::kFactories[static_cast<size_t>(type)].maxLine};
}

std::optional<Rule> ruleFor(const std::string& key) {
    if (auto found = exactKeys().find(key); found != exactKeys().end())
        return found->second;
    // The three prefixes differ right after "itemlevel_", so a key matches at most one of them and
    // the order of these attempts does not matter.
    if (auto rule = factoryLineRule<JapanTable>(key, "itemlevel_type"))
        return rule;
    if (auto rule = factoryLineRule<ZimbabweTable>(key, "itemlevel_zimbabwe_type"))
        return rule;
    return factoryLineRule<EdoTable>(key, "itemlevel_edo_type");
}

// The plain decimal text the writers make: an optional minus and digits, nothing else.
std::optional<int64_t> decimal(const std::string& text) {
    int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (text.empty() || (text[0] == '-' && text.size() == 1))
        return std::nullopt;
    // std::from_chars takes no leading blanks, plus sign or "0x", and reports overflow as an
    // error. It does stop quietly at a stray character, which the test of end catches: "12x" and
    // "0x10" are refused, although MGRecordIO::parseNumber() would read them as 12 and 16.
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

std::string quoted(const std::string& key) {
    return "record \"" + key + "\"";
}

std::string outside(const std::string& key, int64_t value, const Rule& rule) {
    // The impossible range marks a factory number beyond the farm's table; printing it as "outside
    // 1 to 0" would tell the reader nothing.
    if (rule.low > rule.high)
        return quoted(key) + " names no factory of its farm";
    return quoted(key) + " is " + std::to_string(value) + ", outside " + std::to_string(rule.low) +
           " to " + std::to_string(rule.high);
}

}  // namespace

bool RecordSchema::knows(const std::string& key) {
    return ruleFor(key).has_value();
}

std::string RecordSchema::check(const std::string& key, const engine::UserDefault::Value& value) {
    const std::optional<Rule> rule = ruleFor(key);
    if (!rule)
        return "";
    // get_if gives null when the value holds the other type, so each case below detects a wrong
    // form by a null pointer and must test it before dereferencing.
    const auto* number = std::get_if<int64_t>(&value);
    const auto* text = std::get_if<std::string>(&value);
    switch (rule->kind) {
        case Kind::Integer:
            if (!number)
                return quoted(key) + " is text where the game keeps an integer";
            // For example, 4 under "last_visit_farm_type" is above the high bound of 3 and gives:
            // record "last_visit_farm_type" is 4, outside 0 to 3.
            if (*number < rule->low || *number > rule->high)
                return outside(key, *number, *rule);
            return "";
        case Kind::NumberText: {
            if (!text)
                return quoted(key) + " is an integer where the game keeps a number as text";
            const std::optional<int64_t> parsed = decimal(*text);
            if (!parsed)
                return quoted(key) + " is not a whole number in decimal";
            if (*parsed < rule->low || *parsed > rule->high)
                return outside(key, *parsed, *rule);
            return "";
        }
        case Kind::BetText:
            if (!text)
                return quoted(key) + " is an integer where the game keeps the bet as text";
            if (text->size() > kLongestBet)
                return quoted(key) + " is longer than a bet can be typed";
            // An empty bet passes, as the loop then has nothing to refuse.
            for (char c : *text) {
                if ((c < '0' || c > '9') && c != '.')
                    return quoted(key) + " holds more than the digits of a bet";
            }
            return "";
    }
    return "";
}

std::string RecordSchema::checkAll(const Records& records) {
    // The map is sorted by key, so with several bad records the complaint is about the first in
    // key order, the same on each run.
    for (const auto& [key, value] : records) {
        if (std::string why = check(key, value); !why.empty())
            return why;
    }
    return "";
}
