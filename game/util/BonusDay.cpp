#include "game/util/BonusDay.h"

#include <ctime>

#include "game/util/LocalCalendar.h"

namespace {

constexpr int64_t kTwoDaysLessOneSecond = 172799;
constexpr int kNewDayHour = 8;

}  // namespace

bool BonusDay::passedOneDay(int64_t previous, int64_t now) {
    // A corrupt previous time far in the past must not overflow the difference.
    int64_t apart = 0;
    if (__builtin_sub_overflow(now, previous, &apart))
        return now > previous;
    if (apart > kTwoDaysLessOneSecond)
        return true;
    std::tm was{};
    std::tm is{};
    if (!localCalendar(previous, &was) || !localCalendar(now, &is))
        return false;
    int dy = is.tm_year - was.tm_year;
    int dm = is.tm_mon - was.tm_mon;
    int dd = is.tm_mday - was.tm_mday;
    if (dy == 0 && dm == 0 && dd == 0)
        return false;

    // Month and year ends only count when now falls on the 1st or 2nd of the new month.
    bool nextMonth = dy == 0 && dm == 1;
    bool nextYearJanuary = dy == 1 && is.tm_mon == 0;
    bool twoDatesLater =
        (dy == 0 && dm == 0 && dd == 2) || ((nextMonth || nextYearJanuary) && is.tm_mday == 2);
    if (twoDatesLater)
        return true;
    bool nextDate =
        (dy == 0 && dm == 0 && dd == 1) || ((nextMonth || nextYearJanuary) && is.tm_mday == 1);
    if (nextDate)
        return is.tm_hour >= kNewDayHour;
    return false;
}
