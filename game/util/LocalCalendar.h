#pragma once

#include <cstdint>
#include <ctime>
#include <limits>

// Local calendar fields (year, month, day, hour, minute, second, weekday) of a time in seconds
// since the epoch, for any 64-bit time, also where the C library's time_t is 32 bits (January
// 2038 on). The zone's offset comes from the C library at the same moment, or, past the last time
// it can represent, at the same date a whole number of 28-year calendar cycles earlier; the date
// itself is computed here without narrowing.
bool localCalendar(int64_t seconds, std::tm* out,
                   int64_t latestSystemTime = std::numeric_limits<std::time_t>::max());
