#include "game/util/LocalCalendar.h"

namespace {

constexpr int64_t kSecondsPerDay = 86'400;
// 28 Gregorian years between 1901 and 2099 repeat dates and weekdays exactly.
constexpr int64_t kCalendarCycle = 10'227 * kSecondsPerDay;

int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's civil_from_days).
void civilFromDays(int64_t days, int64_t* year, int* month, int* day) {
    int64_t z = days + 719'468;
    int64_t era = floorDiv(z, 146'097);
    int64_t doe = z - era * 146'097;
    int64_t yoe = (doe - doe / 1'460 + doe / 36'524 - doe / 146'096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    *day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    *month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *year = yoe + era * 400 + (*month <= 2 ? 1 : 0);
}

}  // namespace

bool localCalendar(int64_t seconds, std::tm* out, int64_t latestSystemTime) {
    // The zone's offset at this moment, or at the same date in a cycle the C library can hold.
    int64_t probe = seconds;
    if (probe > latestSystemTime) {
        int64_t cycles = (probe - latestSystemTime) / kCalendarCycle + 1;
        probe -= cycles * kCalendarCycle;
    }
    if (probe < std::numeric_limits<std::time_t>::min() || probe > latestSystemTime)
        return false;
    std::time_t t = static_cast<std::time_t>(probe);
    std::tm zone{};
    if (!localtime_r(&t, &zone))
        return false;
    if (probe == seconds) {
        *out = zone;
        return true;
    }

    int64_t local = seconds + zone.tm_gmtoff;
    int64_t days = floorDiv(local, kSecondsPerDay);
    int64_t inDay = local - days * kSecondsPerDay;
    int64_t year = 0;
    int month = 0;
    int day = 0;
    civilFromDays(days, &year, &month, &day);
    if (year - 1900 > std::numeric_limits<int>::max())
        return false;
    *out = zone;
    out->tm_year = static_cast<int>(year - 1900);
    out->tm_mon = month - 1;
    out->tm_mday = day;
    out->tm_hour = static_cast<int>(inDay / 3'600);
    out->tm_min = static_cast<int>(inDay % 3'600 / 60);
    out->tm_sec = static_cast<int>(inDay % 60);
    out->tm_wday = static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
    out->tm_yday = -1;  // not needed by any caller; marked unknown rather than guessed
    return true;
}
