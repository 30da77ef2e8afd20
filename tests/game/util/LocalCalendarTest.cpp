/*
 * Checks that localCalendar gives the same local fields for times past a 32-bit time_t as the
 * system clock does. Passing a limit as the third argument makes a 64-bit machine take the path of
 * a 32-bit one, so both answers can be compared in one process. Each test must choose its zone
 * with useZone first.
 */
#include "game/util/LocalCalendar.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <optional>
#include <string>

#include "tests/support/LocalZone.h"

namespace {

using LocalCalendarTest = testsupport::LocalZoneTest;

// 2 to the power 31, minus 1.
constexpr int64_t kLast32BitSecond = 2'147'483'647;

// This machine's 64-bit time_t is the reference; the same times worked out as a phone with a
// 32-bit time_t must (the limit passed in) give the same calendar fields.
TEST_F(LocalCalendarTest, PastThe32BitLimitTheFieldsMatchA64BitClock) {
    const int64_t times[] = {
        kLast32BitSecond + 1,
        2'208'988'800 - 1,  // 2039-12-31 23:59:59 UTC
        2'224'108'800,      // 2040-06-24, summer time in Berlin
        2'240'524'800,      // 2040-12-31
        4'107'542'400,      // 2100-03-01
        4'102'444'800 - 1,  // 2099-12-31 23:59:59 UTC
    };
    for (const char* zone : {"UTC", "Asia/Tokyo", "Europe/Berlin", "America/New_York"}) {
        useZone(zone);
        for (int64_t t : times) {
            // The second pass adds 18,017 s, which is 5 h 0 min 17 s, so the hour and second vary
            // and late times cross into the next date.
            for (int64_t shift : {int64_t{0}, int64_t{3'600 * 5 + 17}}) {
                SCOPED_TRACE(std::string(zone) + " " + std::to_string(t + shift));
                std::tm reference{};
                std::tm as32{};
                ASSERT_TRUE(localCalendar(t + shift, &reference));
                ASSERT_TRUE(localCalendar(t + shift, &as32, kLast32BitSecond));
                EXPECT_EQ(as32.tm_year, reference.tm_year);
                EXPECT_EQ(as32.tm_mon, reference.tm_mon);
                EXPECT_EQ(as32.tm_mday, reference.tm_mday);
                EXPECT_EQ(as32.tm_hour, reference.tm_hour);
                EXPECT_EQ(as32.tm_min, reference.tm_min);
                EXPECT_EQ(as32.tm_sec, reference.tm_sec);
                EXPECT_EQ(as32.tm_wday, reference.tm_wday);
            }
        }
    }
}

TEST_F(LocalCalendarTest, TimesTheSystemCanHoldGoStraightToIt) {
    useZone("Asia/Tokyo");
    std::tm fields{};
    // The time equals the limit, so this is the last second still within the system's range: 19
    // January 2038, 12:14:07 in Tokyo.
    ASSERT_TRUE(localCalendar(kLast32BitSecond, &fields, kLast32BitSecond));
    // Years count from 1900, so 138 is 2038.
    EXPECT_EQ(fields.tm_year, 138);
    EXPECT_EQ(fields.tm_mon, 0);
    EXPECT_EQ(fields.tm_mday, 19);
    EXPECT_EQ(fields.tm_hour, 12);
}

}  // namespace
