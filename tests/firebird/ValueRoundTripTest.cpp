// Every value category written through bound parameters and through literal SQL text, then
// read back through a cursor. Expected values are written by hand.

#include "FirebirdTestDatabase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace lunavia::test {
namespace {

// One nullable column for each category under test, beside the ID key. Each round trip writes a
// new ID and one column, and the other columns stay NULL.
const char* const kTable =
    "create table V ("
    " ID integer not null primary key,"
    " SI smallint, I integer, BI bigint,"
    " N4_2 numeric(4,2), N9_2 numeric(9,2), N15_2 numeric(15,2), N18_4 numeric(18,4),"
    " F float, DP double precision,"
    " C char(10), VC varchar(300), VU varchar(60) character set UTF8,"
    " VN varchar(10) character set NONE, TU blob sub_type text character set UTF8,"
    " OC char(4) character set octets, OVC varchar(300) character set octets,"
    " TB blob sub_type text, BB blob sub_type binary,"
    " DT date, TM time, TS timestamp, BO boolean)";

struct Case {
  const char* column;
  // bound and expected are both Value. They differ only where the cursor gives back another form,
  // as with CHAR padding.
  Value bound;          // written through a "?" parameter
  const char* literal;  // the same value written into the statement text
  Value expected;       // what the cursor gives back
};

// Text and Raw name the Value alternative explicitly: std::string for character data and Bytes for
// binary data.
std::string Text(const char* s) {
  return s;
}
Bytes Raw(std::string s) {
  return Bytes{std::move(s)};
}

// Same-kind round trips: what goes in comes back.
const Case kCases[] = {
    {"SI", std::int64_t{-32768}, "-32768", std::int64_t{-32768}},
    {"SI", std::int64_t{32767}, "32767", std::int64_t{32767}},
    {"I", std::int64_t{-2147483647 - 1}, "-2147483648", std::int64_t{-2147483647 - 1}},
    {"I", std::int64_t{2147483647}, "2147483647", std::int64_t{2147483647}},
    {"BI", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808",
     std::numeric_limits<std::int64_t>::min()},
    {"BI", std::numeric_limits<std::int64_t>::max(), "9223372036854775807",
     std::numeric_limits<std::int64_t>::max()},
    {"BI", std::int64_t{0}, "0", std::int64_t{0}},
    {"N4_2", Decimal{"-327.68"}, "-327.68", Decimal{"-327.68"}},
    {"N4_2", Decimal{"327.67"}, "327.67", Decimal{"327.67"}},
    {"N9_2", Decimal{"-21474836.48"}, "-21474836.48", Decimal{"-21474836.48"}},
    {"N15_2", Decimal{"9999999999999.99"}, "9999999999999.99", Decimal{"9999999999999.99"}},
    {"N15_2", Decimal{"0.05"}, "0.05", Decimal{"0.05"}},
    {"N15_2", Decimal{"-0.01"}, "-0.01", Decimal{"-0.01"}},
    {"N15_2", Decimal{"0.00"}, "0", Decimal{"0.00"}},
    {"N18_4", Decimal{"-922337203685477.5808"}, "-922337203685477.5808",
     Decimal{"-922337203685477.5808"}},
    {"N18_4", Decimal{"922337203685477.5807"}, "922337203685477.5807",
     Decimal{"922337203685477.5807"}},
    {"N18_4", Decimal{"-0.0001"}, "-0.0001", Decimal{"-0.0001"}},
    {"F", 1.5, "1.5", 1.5},
    {"F", -0.125, "-0.125", -0.125},
    {"DP", 0.1, "0.1", 0.1},
    {"DP", 1e300, "1e300", 1e300},
    {"DP", -2.5e-300, "-2.5e-300", -2.5e-300},
    {"C", Text("abc"), "'abc'", Text("abc")},
    {"C", Text("  x  "), "'  x  '", Text("  x")},
    {"C", Text(""), "''", Text("")},
    {"VC", Text("abc   "), "'abc   '", Text("abc   ")},
    {"VC", Text(""), "''", Text("")},
    {"VC", Text("D'AGUA"), "'D''AGUA'", Text("D'AGUA")},
    {"VC", Text("linha1\r\nlinha2"), "'linha1\r\nlinha2'", Text("linha1\r\nlinha2")},
    {"VC", Text("só\rCR"), "'só\rCR'", Text("só\rCR")},
    {"VC", Text("ÁÉÍÓÚ ção € ‰ “aspas”"), "'ÁÉÍÓÚ ção € ‰ “aspas”'", Text("ÁÉÍÓÚ ção € ‰ “aspas”")},
    {"VU", Text("Ação Ü"), "'Ação Ü'", Text("Ação Ü")},
    {"VN", Text("Ação Ü"), "'Ação Ü'", Text("Ação Ü")},
    {"TU", Text("Ação\r\nÜ"), "'Ação\r\nÜ'", Text("Ação\r\nÜ")},
    {"OC", Raw(std::string("\x00\x01\xfe\xff", 4)), "x'0001FEFF'",
     Raw(std::string("\x00\x01\xfe\xff", 4))},
    {"OVC", Raw(std::string("\x00\xff'", 3)), "x'00FF27'", Raw(std::string("\x00\xff'", 3))},
    {"TB", Text("texto\r\ncom acentuação"), "'texto\r\ncom acentuação'",
     Text("texto\r\ncom acentuação")},
    {"TB", Text(""), "''", Text("")},
    {"BB", Raw(std::string("\x00\x01\x02\xff", 4)), "x'000102FF'",
     Raw(std::string("\x00\x01\x02\xff", 4))},
    {"DT", Date{1899, 12, 30}, "date '1899-12-30'", Date{1899, 12, 30}},
    {"DT", Date{1500, 3, 1}, "date '1500-03-01'", Date{1500, 3, 1}},
    {"DT", Date{1, 1, 1}, "date '0001-01-01'", Date{1, 1, 1}},
    {"DT", Date{2024, 2, 29}, "date '2024-02-29'", Date{2024, 2, 29}},
    {"TM", Time{0, 0, 0, 0}, "time '00:00:00'", Time{0, 0, 0, 0}},
    {"TM", Time{23, 59, 59, 9999}, "time '23:59:59.9999'", Time{23, 59, 59, 9999}},
    {"TM", Time{14, 30, 0, 0}, "'14:30:00'", Time{14, 30, 0, 0}},
    {"TS", Timestamp{{1899, 12, 30}, {0, 0, 0, 0}}, "timestamp '1899-12-30 00:00:00'",
     Timestamp{{1899, 12, 30}, {0, 0, 0, 0}}},
    {"TS", Timestamp{{2024, 12, 31}, {23, 59, 59, 9999}}, "'2024-12-31 23:59:59.9999'",
     Timestamp{{2024, 12, 31}, {23, 59, 59, 9999}}},
    {"BO", true, "true", true},
    {"BO", false, "false", false},
};

// Lists every column of V except ID, for the NULL test.
const char* const kColumns[] = {"SI", "I",  "BI", "N4_2", "N9_2", "N15_2", "N18_4", "F",
                                "DP", "C",  "VC", "VU",   "VN",   "TU",    "OC",    "OVC",
                                "TB", "BB", "DT", "TM",   "TS",   "BO"};

class FirebirdValues : public ::testing::Test {
protected:
  void SetUp() override {
    db_ = CreateFirebirdDatabase(dir_);
    db_->Execute(kTable);
  }

  // Reads one column of one row. If the number of rows is not exactly one, it returns "rows:N", so
  // a wrong count shows in the failed comparison instead of an exception.
  std::string ReadBack(const std::string& column, std::int64_t id) {
    const auto rows = FetchAll(*db_, "select " + column + " from V where ID = ?", {id});
    if (rows.size() != 1) return "rows:" + std::to_string(rows.size());
    return Describe(rows[0].at(0));
  }

  TempDir dir_;
  std::unique_ptr<TFirebirdConnection> db_;
};

TEST_F(FirebirdValues, BoundParametersComeBackUnchanged) {
  // Each case gets the next ID, so no two inserts collide on the primary key.
  std::int64_t id = 0;
  for (const Case& c : kCases) {
    ++id;
    // SCOPED_TRACE labels each failure with the column and the value, since every case shares the
    // same EXPECT.
    SCOPED_TRACE(std::string(c.column) + " " + Describe(c.bound));
    db_->Execute(std::string("insert into V (ID, ") + c.column + ") values (?, ?)", {id, c.bound});
    EXPECT_EQ(ReadBack(c.column, id), Describe(c.expected));
  }
}

TEST_F(FirebirdValues, LiteralsInStatementTextComeBackUnchanged) {
  std::int64_t id = 0;
  for (const Case& c : kCases) {
    ++id;
    // The literal goes into the SQL text exactly as written in the table.
    SCOPED_TRACE(std::string(c.column) + " " + c.literal);
    db_->Execute("insert into V (ID, " + std::string(c.column) + ") values (" + std::to_string(id) +
                 ", " + c.literal + ")");
    EXPECT_EQ(ReadBack(c.column, id), Describe(c.expected));
  }
}

TEST_F(FirebirdValues, NullInEveryColumn) {
  std::int64_t id = 0;
  // Each column takes two rows: one with NULL bound as std::monostate, and one with the keyword
  // NULL in the text. Both must read back as "NULL".
  for (const char* column : kColumns) {
    SCOPED_TRACE(column);
    ++id;
    db_->Execute(std::string("insert into V (ID, ") + column + ") values (?, ?)",
                 {id, std::monostate{}});
    EXPECT_EQ(ReadBack(column, id), "NULL");
    ++id;
    db_->Execute("insert into V (ID, " + std::string(column) + ") values (" + std::to_string(id) +
                 ", NULL)");
    EXPECT_EQ(ReadBack(column, id), "NULL");
  }
}

// A bound value of another kind is converted to what the parameter asks for.
TEST_F(FirebirdValues, BoundValuesAreConvertedToTheColumnType) {
  // The literal field is unused here. Each case binds a value of a different kind from the column,
  // and expected shows how it arrives: 7 in NUMERIC(15,2) reads as 7.00, and 1.5 in NUMERIC(18,4)
  // as 1.5000.
  const Case conversions[] = {
      {"N15_2", std::int64_t{7}, "", Decimal{"7.00"}},
      {"N18_4", Decimal{"1.5"}, "", Decimal{"1.5000"}},
      {"N9_2", 0.25, "", Decimal{"0.25"}},
      {"I", Text("123"), "", std::int64_t{123}},
      {"I", true, "", std::int64_t{1}},
      {"BO", std::int64_t{1}, "", true},
      {"BO", std::int64_t{0}, "", false},
      {"DP", Decimal{"12.5"}, "", 12.5},
      {"DT", Text("2024-02-29"), "", Date{2024, 2, 29}},
      {"TS", Date{2024, 2, 29}, "", Timestamp{{2024, 2, 29}, {0, 0, 0, 0}}},
      {"VC", std::int64_t{42}, "", Text("42")},
      {"VC", Decimal{"-0.50"}, "", Text("-0.50")},
  };
  std::int64_t id = 0;
  for (const Case& c : conversions) {
    ++id;
    SCOPED_TRACE(std::string(c.column) + " " + Describe(c.bound));
    db_->Execute(std::string("insert into V (ID, ") + c.column + ") values (?, ?)", {id, c.bound});
    EXPECT_EQ(ReadBack(c.column, id), Describe(c.expected));
  }
}

TEST_F(FirebirdValues, ColumnsDescribeTheDeclaredTypes) {
  // V is empty, so the cursor reports its column layout but returns no row.
  auto cursor = db_->OpenCursor("select V.*, I as Apelido, N15_2 + 1 as SOMA from V");
  struct Expected {
    const char* name;
    SqlType type;
    int size;
    int scale;
    bool nullable;
  };
  // Size is 0 except for character and octet columns, where it is the declared length: VU reports
  // 60 in UTF8. The unquoted alias is reported upper-cased, and N15_2 + 1 stays NUMERIC with scale
  // 2. ID alone is not nullable.
  const Expected expected[] = {
      {"ID", SqlType::Integer, 0, 0, false},   {"SI", SqlType::SmallInt, 0, 0, true},
      {"I", SqlType::Integer, 0, 0, true},     {"BI", SqlType::BigInt, 0, 0, true},
      {"N4_2", SqlType::Numeric, 0, 2, true},  {"N9_2", SqlType::Numeric, 0, 2, true},
      {"N15_2", SqlType::Numeric, 0, 2, true}, {"N18_4", SqlType::Numeric, 0, 4, true},
      {"F", SqlType::Float, 0, 0, true},       {"DP", SqlType::Double, 0, 0, true},
      {"C", SqlType::Char, 10, 0, true},       {"VC", SqlType::VarChar, 300, 0, true},
      {"VU", SqlType::VarChar, 60, 0, true},   {"VN", SqlType::VarChar, 10, 0, true},
      {"TU", SqlType::TextBlob, 0, 0, true},   {"OC", SqlType::Binary, 4, 0, true},
      {"OVC", SqlType::Binary, 300, 0, true},  {"TB", SqlType::TextBlob, 0, 0, true},
      {"BB", SqlType::BinaryBlob, 0, 0, true}, {"DT", SqlType::Date, 0, 0, true},
      {"TM", SqlType::Time, 0, 0, true},       {"TS", SqlType::Timestamp, 0, 0, true},
      {"BO", SqlType::Boolean, 0, 0, true},    {"APELIDO", SqlType::Integer, 0, 0, true},
      {"SOMA", SqlType::Numeric, 0, 2, true},
  };
  const auto& columns = cursor->Columns();
  ASSERT_EQ(columns.size(), std::size(expected));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(columns[i].name, expected[i].name);
    EXPECT_EQ(columns[i].type, expected[i].type);
    EXPECT_EQ(columns[i].size, expected[i].size);
    EXPECT_EQ(columns[i].scale, expected[i].scale);
    EXPECT_EQ(columns[i].nullable, expected[i].nullable);
  }
  Row row;
  EXPECT_FALSE(cursor->Fetch(row));
}

}  // namespace
}  // namespace lunavia::test
