#pragma once

#include "database/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lunavia {

/// Dates and times as day counts: the whole part counts days since 30 December 1899 (day 0),
/// the fraction is the time of day, so 1.5 is noon of 31 December 1899. A negative count keeps
/// its fraction as a positive time of day: -1.25 is 06:00 of 29 December 1899.
namespace daycount {

/// Days from 30 December 1899 to the date (negative before it). Exact for every valid date.
std::int64_t DaysFrom(const Date& date);
Date DateFromDays(std::int64_t days);

/// Time of day in 1/10000 s since midnight (Firebird's resolution).
std::int64_t TicksFrom(const Time& time);
Time TimeFromTicks(std::int64_t ticks);
constexpr std::int64_t kTicksPerSecond = 10000;
constexpr std::int64_t kTicksPerDay = 86400 * kTicksPerSecond;

double ToDayCount(const Date& date);
/// The fraction of a day; midnight is 0.
double ToDayCount(const Time& time);
double ToDayCount(const Timestamp& stamp);

/// The date of a day count (the whole part, as described above).
Date DateOf(double dayCount);
/// The time of day of a day count, rounded to the nearest millisecond.
Time TimeOf(double dayCount);
/// Date and time of a day count; a time that rounds up to 24:00 moves to the next day.
Timestamp TimestampOf(double dayCount);

/// Formats with the pattern letters yyyy (four-digit year), mm (month, or minutes right after
/// hh), dd, hh (00-23), nn (minutes), ss; every other character is copied as it is.
std::string Format(std::string_view pattern, const Timestamp& stamp);

/// Reads a regional (Brazilian) date and time text: "dd/mm/yyyy", "dd/mm/yyyy hh:mm[:ss]",
/// "hh:mm[:ss]", as well as the ISO forms "yyyy-mm-dd[ hh:mm:ss]". A two-digit year is taken
/// as 20xx below 50 and 19xx otherwise. Returns nothing when the text is not such a value.
std::optional<Timestamp> Parse(std::string_view text);

bool Valid(const Date& date);
bool Valid(const Time& time);

}  // namespace daycount
}  // namespace lunavia
