/*
 * Converts between calendar dates, times of day and a floating day count whose integer part counts
 * days from 30 Dec 1899 and whose fraction is the part of the day elapsed. It also reads and
 * writes the text forms of these values. Dates pass through an integer count of days since 1 Jan
 * 1970, shifted by a fixed epoch offset, and times pass through an integer tick count. Parsing
 * accepts ISO or day/month/year dates with an optional time after a space or "T", or a time alone.
 */
#include "database/DayCount.h"

#include <cmath>
#include <cstdio>

namespace lunavia::daycount {

namespace {

// Days of 30 Dec 1899 counted from 1 Jan 1970.
constexpr std::int64_t kEpochOffset = -25569;

// Civil date <-> days since 1 Jan 1970 on the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Moves January and February to the end of the previous year so the leap day falls last and
  // months follow a fixed 153-days-per-five-months pattern. era splits years into 400-year cycles
  // of 146097 days, rounding down for negative years. As a check, 1970-01-01 gives 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

Date CivilFromDays(std::int64_t z) {
  // Inverse of DaysFromCivil: moves the zero to 1 Mar 0000, finds the 400-year cycle and the year
  // within it, then the March-based month, and moves January and February back into the next year.
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return Date{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

void AppendNumber(std::string& out, long long value, int width) {
  // Hot in bulk literal writing: no printf.
  char buf[24];
  char* const end = buf + sizeof buf;
  char* p = end;
  const bool negative = value < 0;
  // Negating in unsigned arithmetic keeps the lowest long long valid. The width counts the sign,
  // so -5 with width 4 writes "-005".
  unsigned long long u = negative ? 0ull - static_cast<unsigned long long>(value)
                                  : static_cast<unsigned long long>(value);
  do {
    *--p = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  int digits = static_cast<int>(end - p) + (negative ? 1 : 0);
  if (negative) out += '-';
  for (; digits < width; ++digits) out += '0';
  out.append(p, end);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads up to `maxDigits` digits at text[pos]; at least one.
bool ReadNumber(std::string_view text, std::size_t& pos, int maxDigits, int& value,
                int* digits = nullptr) {
  int n = 0;
  value = 0;
  while (pos < text.size() && IsDigit(text[pos]) && n < maxDigits) {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++n;
  }
  if (digits) *digits = n;
  return n > 0;
}

bool ReadChar(std::string_view text, std::size_t& pos, char c) {
  if (pos < text.size() && text[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

// "hh:mm[:ss[.ffff]]" at pos.
bool ParseTime(std::string_view text, std::size_t& pos, Time& time) {
  if (!ReadNumber(text, pos, 2, time.hour) || !ReadChar(text, pos, ':') ||
      !ReadNumber(text, pos, 2, time.minute))
    return false;
  time.second = 0;
  time.fraction = 0;
  if (ReadChar(text, pos, ':')) {
    if (!ReadNumber(text, pos, 2, time.second)) return false;
    if (ReadChar(text, pos, '.') || ReadChar(text, pos, ',')) {
      int digits = 0;
      int value = 0;
      if (!ReadNumber(text, pos, 4, value, &digits)) return false;
      while (digits++ < 4) value *= 10;
      time.fraction = value;
      while (pos < text.size() && IsDigit(text[pos])) ++pos;
    }
  }
  return Valid(time);
}

bool ParseDate(std::string_view text, std::size_t& pos, Date& date) {
  const std::size_t start = pos;
  int first = 0;
  int firstDigits = 0;
  if (!ReadNumber(text, pos, 4, first, &firstDigits)) return false;
  // Four digits followed by '-' mean yyyy-mm-dd. Otherwise the first number is a day of at most
  // two digits in dd/mm/yy or dd/mm/yyyy.
  if (firstDigits == 4 && ReadChar(text, pos, '-')) {
    date.year = first;
    if (!ReadNumber(text, pos, 2, date.month) || !ReadChar(text, pos, '-') ||
        !ReadNumber(text, pos, 2, date.day))
      return false;
    return Valid(date);
  }
  if (firstDigits > 2) {
    // A number too long for a day, such as "123" or a four-digit year without '-', fails here.
    pos = start;
    return false;
  }
  date.day = first;
  int yearDigits = 0;
  if (!ReadChar(text, pos, '/') || !ReadNumber(text, pos, 2, date.month) ||
      !ReadChar(text, pos, '/') || !ReadNumber(text, pos, 4, date.year, &yearDigits))
    return false;
  // One- or two-digit years pivot at 50: "49" becomes 2049 and "50" becomes 1950.
  if (yearDigits <= 2) date.year += date.year < 50 ? 2000 : 1900;
  return Valid(date);
}

}  // namespace

bool Valid(const Date& date) {
  // February allows 29 here; the leap-year test below settles that one day.
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1)
    return false;
  if (date.day > kDays[date.month - 1]) return false;
  if (date.month == 2 && date.day == 29) {
    const int y = date.year;
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  }
  return true;
}

bool Valid(const Time& time) {
  return time.hour >= 0 && time.hour < 24 && time.minute >= 0 && time.minute < 60 &&
         time.second >= 0 && time.second < 60 && time.fraction >= 0 &&
         time.fraction < kTicksPerSecond;
}

std::int64_t DaysFrom(const Date& date) {
  // Subtracting the negative offset adds 25569 days, so 1 Jan 1970 is 25569 and 30 Dec 1899 is 0.
  return DaysFromCivil(date.year, static_cast<unsigned>(date.month),
                       static_cast<unsigned>(date.day)) -
         kEpochOffset;
}

Date DateFromDays(std::int64_t days) {
  return CivilFromDays(days + kEpochOffset);
}

std::int64_t TicksFrom(const Time& time) {
  return ((static_cast<std::int64_t>(time.hour) * 60 + time.minute) * 60 + time.second) *
             kTicksPerSecond +
         time.fraction;
}

Time TimeFromTicks(std::int64_t ticks) {
  Time t;
  t.fraction = static_cast<int>(ticks % kTicksPerSecond);
  ticks /= kTicksPerSecond;
  t.second = static_cast<int>(ticks % 60);
  ticks /= 60;
  t.minute = static_cast<int>(ticks % 60);
  t.hour = static_cast<int>(ticks / 60);
  return t;
}

double ToDayCount(const Date& date) {
  return static_cast<double>(DaysFrom(date));
}

double ToDayCount(const Time& time) {
  return static_cast<double>(TicksFrom(time)) / static_cast<double>(kTicksPerDay);
}

double ToDayCount(const Timestamp& stamp) {
  const double days = ToDayCount(stamp.date);
  const double fraction = ToDayCount(stamp.time);
  // Before the epoch the time fraction is subtracted, so the integer part stays the date: day -1
  // at 06:00 becomes -1.25, which TimestampOf reads back as day -1 at 06:00.
  return days >= 0 ? days + fraction : days - fraction;
}

namespace {

constexpr std::int64_t kMsPerDay = 86400000;

// Whole days toward zero and the time of day in milliseconds, rounded.
void Split(double dayCount, std::int64_t& days, std::int64_t& ms) {
  const double whole = std::trunc(dayCount);
  days = static_cast<std::int64_t>(whole);
  ms = std::llround(std::fabs(dayCount - whole) * static_cast<double>(kMsPerDay));
}

}  // namespace

Date DateOf(double dayCount) {
  return DateFromDays(static_cast<std::int64_t>(std::trunc(dayCount)));
}

Time TimeOf(double dayCount) {
  std::int64_t days = 0;
  std::int64_t ms = 0;
  Split(dayCount, days, ms);
  // Rounding can reach a full day (0.9999999999 gives 86400000 ms). TimeOf wraps it to midnight,
  // while TimestampOf below also carries one day away from zero.
  if (ms >= kMsPerDay) ms = 0;
  return TimeFromTicks(ms * (kTicksPerSecond / 1000));
}

Timestamp TimestampOf(double dayCount) {
  std::int64_t days = 0;
  std::int64_t ms = 0;
  Split(dayCount, days, ms);
  if (ms >= kMsPerDay) {
    ms = 0;
    days += dayCount < 0 ? -1 : 1;
  }
  return Timestamp{DateFromDays(days), TimeFromTicks(ms * (kTicksPerSecond / 1000))};
}

std::string Format(std::string_view pattern, const Timestamp& stamp) {
  std::string out;
  bool afterHour = false;
  for (std::size_t i = 0; i < pattern.size();) {
    const std::string_view rest = pattern.substr(i);
    if (rest.starts_with("yyyy")) {
      AppendNumber(out, stamp.date.year, 4);
      afterHour = false;
      i += 4;
    } else if (rest.starts_with("mm")) {
      AppendNumber(out, afterHour ? stamp.time.minute : stamp.date.month, 2);
      afterHour = false;
      i += 2;
    } else if (rest.starts_with("dd")) {
      AppendNumber(out, stamp.date.day, 2);
      afterHour = false;
      i += 2;
    } else if (rest.starts_with("hh")) {
      AppendNumber(out, stamp.time.hour, 2);
      afterHour = true;
      i += 2;
    } else if (rest.starts_with("nn")) {
      AppendNumber(out, stamp.time.minute, 2);
      afterHour = false;
      i += 2;
    } else if (rest.starts_with("ss")) {
      AppendNumber(out, stamp.time.second, 2);
      afterHour = false;
      i += 2;
    } else {
      // Any other character, including a lone pattern letter, is copied as written.
      out += pattern[i];
      ++i;
    }
  }
  return out;
}

std::optional<Timestamp> Parse(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  Timestamp stamp;
  std::size_t pos = 0;
  Date date;
  if (ParseDate(text, pos, date)) {
    stamp.date = date;
    if (pos == text.size()) return stamp;
    if (!ReadChar(text, pos, ' ') && !ReadChar(text, pos, 'T')) return std::nullopt;
    while (ReadChar(text, pos, ' ')) {
    }
  } else {
    // A failed date may already have consumed digits, as with "12" of "12:30", so the time is read
    // from the start.
    pos = 0;
  }
  // Any character left after the time rejects the whole text.
  if (!ParseTime(text, pos, stamp.time) || pos != text.size()) return std::nullopt;
  return stamp;
}

}  // namespace lunavia::daycount
