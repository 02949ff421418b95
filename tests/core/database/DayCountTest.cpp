/*
 * Tests the conversion between calendar values and a serial day count, where day 0 is 30 Dec 1899
 * and the fraction is the time of day. They also cover formatting and parsing that text, and the
 * value readers that turn variants into integers, doubles and text. Where an inverse exists, each
 * case is checked both ways, so a break in either direction fails the same row.
 */
#include "database/DatabaseError.h"
#include "database/DayCount.h"
#include "database/ValueConvert.h"

#include <gtest/gtest.h>

namespace lunavia {
namespace {

// 1 Jan 1900 is day 2 because day 0 is 30 Dec 1899. The extremes 1 Jan 0001 and 31 Dec 9999 check
// that the year range is not clipped and that negative counts work.
TEST(DayCount, DaysOfKnownDates) {
  struct Case {
    Date date;
    std::int64_t days;
  };
  for (const Case& c :
       {Case{{1899, 12, 30}, 0}, Case{{1899, 12, 31}, 1}, Case{{1899, 12, 29}, -1},
        Case{{1900, 1, 1}, 2}, Case{{2024, 1, 1}, 45292}, Case{{2024, 2, 29}, 45351},
        Case{{1, 1, 1}, -693593}, Case{{9999, 12, 31}, 2958465}}) {
    EXPECT_EQ(daycount::DaysFrom(c.date), c.days);
    EXPECT_EQ(daycount::DateFromDays(c.days), c.date);
  }
}

// The fraction always counts forward from the whole day, even below zero. For -1.25, the whole
// part -1 is 29 Dec 1899 and 0.25 of a day is 06:00. The fourth Time field is in ten-thousandths
// of a second, so 9990 is .999.
TEST(DayCount, FractionsAndRounding) {
  using daycount::TimestampOf;
  EXPECT_EQ(daycount::ToDayCount(Timestamp{{1899, 12, 29}, {6, 0, 0, 0}}), -1.25);
  EXPECT_EQ(TimestampOf(-1.25), (Timestamp{{1899, 12, 29}, {6, 0, 0, 0}}));
  EXPECT_EQ(daycount::ToDayCount(Time{12, 0, 0, 0}), 0.5);
  EXPECT_EQ(daycount::TimeOf(0.5), (Time{12, 0, 0, 0}));
  // 0.99999999 of a day is 86399999.136 ms: 23:59:59.999.
  EXPECT_EQ(daycount::TimeOf(0.99999999), (Time{23, 59, 59, 9990}));
  // 0.999999999 is 86399999.91 ms, which rounds to the next midnight.
  EXPECT_EQ(TimestampOf(45292.999999999), (Timestamp{{2024, 1, 2}, {0, 0, 0, 0}}));
  // value::ToDayCount gives the same count: 45292 is 1 Jan 2024, and 0.75 adds 18:00.
  EXPECT_EQ(value::ToDayCount(Timestamp{{2024, 1, 1}, {18, 0, 0, 0}}), 45292.75);
}

// In "hh:mm:ss" the mm after hh is read as minutes, while nn stands for minutes on its own. Years
// below 1000 are padded to four digits.
TEST(DayCount, FormatAndParse) {
  const Timestamp stamp{{2024, 3, 9}, {7, 5, 3, 0}};
  EXPECT_EQ(daycount::Format("mm/dd/yyyy hh:mm:ss", stamp), "03/09/2024 07:05:03");
  EXPECT_EQ(daycount::Format("yyyy-mm-dd hh:nn", stamp), "2024-03-09 07:05");
  EXPECT_EQ(daycount::Format("dd.mm.yyyy", Timestamp{{999, 1, 2}, {}}), "02.01.0999");

  // Dates are read day first, so 09/03 is 9 March. A two-digit year 24 becomes 2024, and
  // surrounding spaces are ignored. ".5" seconds becomes 5000 ten-thousandths. A time alone lands
  // on day 0.
  EXPECT_EQ(daycount::Parse("09/03/2024"), (Timestamp{{2024, 3, 9}, {}}));
  EXPECT_EQ(daycount::Parse(" 9/3/24 07:05 "), (Timestamp{{2024, 3, 9}, {7, 5, 0, 0}}));
  EXPECT_EQ(daycount::Parse("2024-03-09 07:05:03.5"), (Timestamp{{2024, 3, 9}, {7, 5, 3, 5000}}));
  EXPECT_EQ(daycount::Parse("14:30"), (Timestamp{{1899, 12, 30}, {14, 30, 0, 0}}));
  // Bad input gives an empty optional rather than an exception: an impossible day, hour 24, month
  // 13, a word, or trailing text.
  for (const char* bad : {"", "31/02/2024", "24:00", "amanhã", "2024-13-01", "1/1/2024 x"})
    EXPECT_FALSE(daycount::Parse(bad).has_value()) << bad;
}

// ToInt64 rounds halves to even, so -2.5 gives -2 and -3.5 gives -4, while -0.7 gives -1. Text is
// trimmed first, and an empty Value reads as 0. ToInt32 throws when the value needs more than 32
// bits. A comma is taken as the decimal separator, dates print day first, and true prints as
// "True".
TEST(ValueConvert, Readers) {
  EXPECT_EQ(value::ToInt64(Decimal{"-2.5"}), -2);
  EXPECT_EQ(value::ToInt64(Decimal{"-3.5"}), -4);
  EXPECT_EQ(value::ToInt64(Decimal{"-0.7"}), -1);
  EXPECT_EQ(value::ToInt64(std::string(" 12 ")), 12);
  EXPECT_EQ(value::ToInt64(Value{}), 0);
  EXPECT_THROW(value::ToInt32(std::int64_t{1} << 40), ConversionError);
  EXPECT_THROW(value::ToInt64(std::string("doze")), ConversionError);
  EXPECT_EQ(value::ToDouble(std::string("1,25")), 1.25);
  EXPECT_EQ(value::ToDouble(Decimal{"-0.05"}), -0.05);
  EXPECT_EQ(value::Text(Date{2024, 1, 31}), "31/01/2024");
  EXPECT_EQ(value::Text(Timestamp{{2024, 1, 31}, {8, 0, 1, 0}}), "31/01/2024 08:00:01");
  EXPECT_EQ(value::Text(Bytes{"\x80"}), "€");
  EXPECT_EQ(value::Text(true), "True");
}

}  // namespace
}  // namespace lunavia
