/*
 * Checks BonusDay::passedOneDay, which decides from two times in epoch seconds whether a new bonus
 * day has begun. Tests build local calendar times with local(), put them with the expected answer
 * in a DayCase and pass that to check(). The process time zone is shared state: the fixture sets
 * Tokyo first, and both local() and the expected answers depend on it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <optional>
#include <string>

#include "game/util/BonusDay.h"
#include "tests/support/LocalZone.h"

namespace {

// Runs the test in a fixed local time zone and restores the one before.
class BonusDayTest : public testsupport::LocalZoneTest {
protected:
    BonusDayTest() { useZone("Asia/Tokyo"); }

    // Seconds since the epoch of a local calendar time.
    static int64_t local(int year, int month, int day, int hour, int minute = 0) {
        // A tm counts years from 1900 and months from 0, so March 2023 is stored as 123 and 2. The
        // value -1 for tm_isdst lets mktime work out summer time itself.
        std::tm fields{};
        fields.tm_year = year - 1900;
        fields.tm_mon = month - 1;
        fields.tm_mday = day;
        fields.tm_hour = hour;
        fields.tm_min = minute;
        fields.tm_isdst = -1;
        return static_cast<int64_t>(mktime(&fields));
    }
};

struct DayCase {
    const char* what;
    int64_t previous;
    int64_t now;
    bool passed;
};

// Uses EXPECT, so one wrong case is reported by its text and the rest of the table still runs.
void check(const DayCase& c) {
    EXPECT_EQ(BonusDay::passedOneDay(c.previous, c.now), c.passed) << c.what;
}

TEST_F(BonusDayTest, TheNextDayCountsFromEightInTheMorningTwoDatesLaterAlways) {
    const int64_t march1Late = local(2023, 3, 1, 23);
    // On the following date the answer turns true at 08:00, and 07:59 is still too early. From the
    // second date on the hour does not matter. Month and year ends follow the same rule, so 28
    // February to 2 March 2023 is two dates, not one.
    const DayCase cases[] = {
        {"same date", local(2023, 3, 1, 0, 5), march1Late, false},
        {"next date before eight", march1Late, local(2023, 3, 2, 7, 59), false},
        {"next date at eight", march1Late, local(2023, 3, 2, 8), true},
        {"two dates later just after midnight", march1Late, local(2023, 3, 3, 0, 10), true},
        {"next month on the 1st after eight", local(2023, 1, 31, 10), local(2023, 2, 1, 9), true},
        {"next month on the 1st before eight", local(2023, 1, 31, 10), local(2023, 2, 1, 7), false},
        {"next month on the 2nd", local(2023, 2, 28, 23), local(2023, 3, 2, 1), true},
        {"leap day to the 1st", local(2024, 2, 29, 12), local(2024, 3, 1, 8), true},
        {"new year's day before eight", local(2022, 12, 31, 12), local(2023, 1, 1, 7), false},
        {"new year's day at eight", local(2022, 12, 31, 12), local(2023, 1, 1, 8), true},
        {"2 January", local(2022, 12, 31, 23), local(2023, 1, 2, 0, 30), true},
        {"earlier time", local(2023, 3, 2, 9), local(2023, 3, 1, 9), false},
    };
    for (const DayCase& c : cases)
        check(c);
}

TEST_F(BonusDayTest, FortyEightHoursIsAlwaysADay) {
    const int64_t previous = local(2023, 6, 10, 12);
    check({"exactly 172800 s", previous, previous + 172'800, true});
    // Noon on 10 June plus 172,799 s is 11:59:59 on 12 June, so the date rule gives true although
    // 48 hours are one second short.
    check({"172799 s, two dates later", previous, previous + 172'799, true});
    // 172,799 s from 00:00:00 ends at 23:59:59 of the next date, not yet a new day by date.
    const int64_t midnight = local(2023, 6, 10, 0);
    // Ends on 11 June at 23:59:59, which is the next date and past eight.
    check({"172799 s from midnight", midnight, midnight + 172'799, true});
    check({"far apart", previous, previous + 365 * 86'400, true});
}

TEST_F(BonusDayTest, CalendarFieldsAreLocal) {
    // 2023-03-01 23:00 UTC and 2023-03-02 08:30 UTC: in Tokyo (UTC+9) that is 2 March 08:00
    // and 2 March 17:30, the same date.
    const int64_t previous = 1'677'711'600;
    const int64_t now = previous + 9 * 3'600 + 1'800;
    check({"same date in Tokyo", previous, now, false});
    // The same two instants are now 1 March 23:00 and 2 March 08:30, so the answer changes with
    // the zone alone.
    useZone("UTC");
    check({"next date after eight in UTC", previous, now, true});
}

TEST_F(BonusDayTest, TheRuleHoldsAcrossJanuary2038) {
    // 2038-01-19 03:14:07 UTC is the last second a 32-bit time_t holds (12:14:07 in Tokyo).
    const int64_t last32 = 2'147'483'647;
    const DayCase cases[] = {
        {"same date across the limit", last32 - 3'600, last32 + 3'600, false},
        {"next date before eight", local(2038, 1, 19, 20), local(2038, 1, 20, 7, 59), false},
        {"next date at eight", local(2038, 1, 19, 20), local(2038, 1, 20, 8), true},
        {"next month on the 1st", local(2038, 1, 31, 10), local(2038, 2, 1, 9), true},
        {"new year's day 2039 before eight", local(2038, 12, 31, 12), local(2039, 1, 1, 7), false},
        {"2100, next date at eight", local(2100, 2, 28, 22), local(2100, 3, 1, 8), true},
    };
    for (const DayCase& c : cases)
        check(c);
}

TEST_F(BonusDayTest, CorruptTimesDoNotOverflow) {
    // Subtracting INT64_MIN from a time in 2023 does not fit in 64 bits, yet the answer must be
    // that a day has passed.
    check({"previous at the far past", INT64_MIN, local(2023, 3, 1, 9), true});
    check({"now at the far past", local(2023, 3, 1, 9), INT64_MIN, false});
    // The difference is zero here, but the year of such a time is too large for the int in a tm.
    check({"both huge", INT64_MAX, INT64_MAX, false});
}

}  // namespace
