/*
 * Exercises RowStore, which stores rows column by column. Rows are appended, then read back
 * through Get, IsNull and TextView, ordered through Compare, and sized through HeapBytes. Each
 * test appends all of its rows before reading anything. Two tests call ShrinkToFit between
 * appending and reading.
 */
#include "database/RowStore.h"

#include <gtest/gtest.h>

#include <limits>

namespace lunavia {
namespace {

// The three remaining Column fields are set to 0, 0 and true for every test column.
Column Col(const char* name, SqlType type) {
  return Column{name, type, 0, 0, true};
}

// Every column's packing is exercised, including the moves to a wider packing when a later
// value does not fit the first one's.
TEST(RowStore, EveryValueReadsBackAsAppended) {
  // X is SqlType::Other and receives an integer, a text, a double and a date in different rows, so
  // one column holds mixed value types.
  const std::vector<Column> columns = {
      Col("I", SqlType::BigInt),     Col("D", SqlType::Numeric), Col("T", SqlType::VarChar),
      Col("B", SqlType::BinaryBlob), Col("DT", SqlType::Date),   Col("TM", SqlType::Time),
      Col("TS", SqlType::Timestamp), Col("F", SqlType::Double),  Col("L", SqlType::Boolean),
      Col("N", SqlType::Integer),    Col("X", SqlType::Other)};
  // The later rows carry values that the first row's packing cannot hold. Examples are INT64 min
  // after 1, a 25-digit decimal after four-place ones, and a 70,000-character text.
  const std::vector<Row> rows = {
      {std::int64_t{1}, Decimal{"12.3400"}, std::string("abc"), Bytes{std::string("\0\1", 2)},
       Date{1899, 12, 30}, Time{0, 0, 0, 0}, Timestamp{{1, 1, 1}, {0, 0, 0, 0}}, 1.5, true, Value{},
       std::int64_t{7}},
      {Value{}, Value{}, Value{}, Value{}, Value{}, Value{}, Value{}, Value{}, Value{}, Value{},
       std::string("sete")},
      {std::numeric_limits<std::int64_t>::min(), Decimal{"-0.0500"}, std::string(""), Bytes{""},
       Date{9999, 12, 31}, Time{23, 59, 59, 9999}, Timestamp{{1850, 7, 1}, {13, 14, 15, 1617}},
       -0.0, false, std::int64_t{5}, 2.5},
      {std::int64_t{2}, Decimal{"1.5"}, std::string("ação\r\n"), Bytes{"\xff"}, Date{1, 1, 1},
       Time{12, 0, 0, 1}, Timestamp{{9999, 12, 31}, {23, 59, 59, 9999}}, 1e300, true, Value{},
       Value{}},
      {std::int64_t{3}, Decimal{"123456789012345678901234.5"}, std::string(70000, 'z'),
       Bytes{std::string(3, '\0')}, Date{2024, 2, 29}, Time{25, 0, 0, 0},
       Timestamp{{2024, 2, 29}, {0, 0, 0, 0}}, 0.1, false, std::int64_t{6}, Date{2000, 1, 1}},
  };
  RowStore store(columns);
  // `row` is a copy, so `rows` stays unchanged for the comparison that follows.
  for (Row row : rows) store.Append(row);
  store.ShrinkToFit();
  ASSERT_EQ(store.RowCount(), rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < columns.size(); ++c) {
      EXPECT_EQ(store.Get(r, c), rows[r][c]) << "row " << r << " column " << columns[c].name;
      EXPECT_EQ(store.IsNull(r, c), IsNull(rows[r][c]));
    }
  // Only a text column has a view. The NULL text in row 1 and the BigInt column, even with its
  // value 1, both give nullopt.
  EXPECT_EQ(store.TextView(3, 2), std::optional<std::string_view>("ação\r\n"));
  EXPECT_EQ(store.TextView(1, 2), std::nullopt);
  EXPECT_EQ(store.TextView(0, 0), std::nullopt);
}

// Compare takes a column index and two row indexes and returns a negative, zero or positive
// result.
TEST(RowStore, CompareOrdersNullsFirstThenValues) {
  RowStore store({Col("N", SqlType::Integer), Col("T", SqlType::VarChar)});
  for (Row row : std::vector<Row>{{std::int64_t{5}, std::string("b")},
                                  {Value{}, std::string("a")},
                                  {std::int64_t{-3}, Value{}},
                                  {std::int64_t{5}, std::string("B")}}) {
    store.Append(row);
  }
  EXPECT_LT(store.Compare(0, 1, 2), 0);  // NULL before -3
  EXPECT_LT(store.Compare(0, 2, 0), 0);  // -3 before 5
  EXPECT_EQ(store.Compare(0, 0, 3), 0);
  // The comparison is case-sensitive. 'B' (0x42) sorts before 'b' (0x62), so row 0's "b" comes
  // after row 3's "B".
  EXPECT_GT(store.Compare(1, 0, 3), 0);  // "b" after "B"
  EXPECT_LT(store.Compare(1, 2, 1), 0);  // NULL first
}

TEST(RowStore, PacksCompactly) {
  // 10,000 rows of an INTEGER, a NUMERIC(18,2), a DATE and a 10-character text: 4 + 8 + 4 +
  // 10 bytes of data, plus 4 bytes of text offset and the NULL bits: 30.125 bytes a row.
  RowStore store({Col("I", SqlType::Integer), Col("N", SqlType::Numeric), Col("D", SqlType::Date),
                  Col("T", SqlType::VarChar)});
  for (int i = 0; i < 10000; ++i) {
    // Days cycle through 1 to 28, so every date is valid. Each decimal has exactly two places, for
    // example 9999.25.
    Row row{std::int64_t{i}, Decimal{std::to_string(i) + ".25"}, Date{2024, 1, 1 + i % 28},
            std::string("0123456789")};
    store.Append(row);
  }
  store.ShrinkToFit();
  // This allows 31 bytes a row plus 2,048 bytes of slack: 310,000 + 2,048 = 312,048 bytes.
  EXPECT_LE(store.HeapBytes(), 10000u * 31 + 2048);
}

}  // namespace
}  // namespace lunavia
