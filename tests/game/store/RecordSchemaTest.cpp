/*
 * Tests the rules that decide whether a single record may enter a save: each known key has a kind,
 * text or integer, and a range of values. RecordSchema::check answers with an empty string for an
 * accepted record and otherwise with a reason that names the key. Rows sit in pairs on both sides
 * of a limit wherever possible, so shifting a limit by one breaks a row.
 */
#include "game/store/RecordSchema.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using Value = engine::UserDefault::Value;

// The key and the kind of the value are both under test, so integers are spelled int64_t and text
// std::string to pick the kind explicitly.
struct Case {
    const char* key;
    Value value;
    const char* complaint;  // a part of the reason; empty: accepted
};

// The schema is stricter than the game's readers. Text such as "0x10" or "12abc", which they would
// read as 16 and 12, is refused here.
TEST(RecordSchema, EveryKeyIsHeldToItsKindAndRange) {
    // The kind is judged before the range: 99999999999999999999 doesn't fit in 64 bits and is
    // reported as not a whole number, not as outside the cap. For factory lines the type in the
    // key is checked too, so type 20 is the last for Japan and type 17 the last for Edo.
    const Case cases[] = {
        // Money: decimal text within the farm's cap.
        {"gamescore_file", std::string("999999999999999999"), ""},
        {"gamescore_file", std::string("1000000000000000000"), "outside 0 to 999999999999999999"},
        {"gamescore_file", std::string("-5"), "outside 0"},
        {"gamescore_file", int64_t{5}, "is an integer where"},
        {"gamescore_file", std::string("0x10"), "not a whole number in decimal"},
        {"gamescore_file", std::string("12abc"), "not a whole number"},
        {"gamescore_file", std::string(""), "not a whole number"},
        {"gamescore_zimbabwe_file", std::string("9000000000000000000"), ""},
        {"gamescore_zimbabwe_file", std::string("9000000000000000001"), "outside"},
        {"gametotalscore_edo_file", std::string("99999999999999999999"), "not a whole number"},
        // The old negative Edo score is repaired at launch, so it may come in.
        {"gamescore_edo_file", std::string("-1"), ""},
        {"game_edo_field_drop_total_value", std::string("123"), ""},
        {"game_edo_special_item_total_value", std::string("-1"), "outside"},
        // Times: decimal text, never negative.
        {"end_timestamp_file", std::string("1500000000"), ""},
        {"end_timestamp_zimbabwe_file", std::string("-1"), "outside"},
        {"previous_twitter_bonus_time_file", int64_t{1500000000}, "is an integer where"},
        // Integers: the store's own, in range.
        {"game_edo_level", int64_t{6}, ""},
        {"game_edo_level", int64_t{7}, "is 7, outside 0 to 6"},
        {"last_visit_farm_type", int64_t{3}, ""},
        {"last_visit_farm_type", int64_t{4}, "outside 0 to 3"},
        {"file_complete_tutorial", int64_t{1}, ""},
        {"file_complete_tutorial", int64_t{2}, "outside 0 to 1"},
        {"first_visit_to_edo", std::string("1"), "is text where the game keeps an integer"},
        {"file_boot_count", int64_t{-1}, "outside"},
        {"file_review", int64_t{0}, ""},
        // Factory lines: a real type of that farm, within its line limit.
        {"itemlevel_type0_file", int64_t{0}, ""},
        {"itemlevel_type20_file", int64_t{-1}, "outside"},
        {"itemlevel_type21_file", int64_t{1}, "names no factory"},
        {"itemlevel_zimbabwe_type26_file", int64_t{1}, ""},
        {"itemlevel_edo_type17_file", int64_t{1}, ""},
        {"itemlevel_edo_type18_file", int64_t{1}, "names no factory"},
        {"itemlevel_edo_type3_file", std::string("2"), "is text"},
        // The last bet as typed.
        {"luckylot_lastvalue", std::string("5000"), ""},
        {"luckylot_lastvalue", std::string(""), ""},
        {"luckylot_lastvalue", std::string("50; DROP"), "more than the digits"},
        {"luckylot_lastvalue", int64_t{5000}, "is an integer"},
        // Keys the game never reads pass as they are.
        {"someone_elses_key", std::string("anything"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string why = RecordSchema::check(c.key, c.value);
        // An empty complaint has to be handled apart, because searching for an empty string
        // succeeds in any text and would let a refusal pass as accepted.
        if (*c.complaint == '\0') {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find(c.complaint), std::string::npos) << why;
            EXPECT_NE(why.find(c.key), std::string::npos) << "names the key: " << why;
        }
    }
}

// The type number must be spelled just as the game writes it, so type07 is unknown although type7
// is known. An unknown key is still accepted by check; the two answers are independent.
TEST(RecordSchema, KnowsTheKeysTheGameReadsAndNoOthers) {
    EXPECT_TRUE(RecordSchema::knows("itemlevel_type7_file"));
    EXPECT_TRUE(RecordSchema::knows("luckylot_lastvalue"));
    EXPECT_FALSE(RecordSchema::knows("itemlevel_type07_file"));
    EXPECT_FALSE(RecordSchema::knows("itemlevel_type_file"));
    EXPECT_FALSE(RecordSchema::knows("gamescore"));
}

}  // namespace
