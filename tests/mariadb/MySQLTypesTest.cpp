/*
 * Checks how MySQL column types map to the library's Value and SqlType. Cases gives one entry per
 * type and value: the SQL literal, the same value as a bound parameter, what reading must return
 * and the SqlType the cursor must report. The round-trip test writes each case three ways into a
 * fresh table and reads it back through both the text and the parameter path. Two further tests
 * check column descriptions and values from expressions without a table.
 */
#include "TestMySQL.h"
#include "ValuePrint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace lunavia {
namespace {

using test::ReadAll;
using test::TestMySQLSchema;

// Concatenates piece the given number of times; zero or negative counts give an empty string.
std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

struct TypeCase {
  std::string type;     // column type in CREATE TABLE
  std::string literal;  // the value written into the SQL text
  Value bound;          // the same value sent as a parameter
  Value expected;       // what both read back
  // The type the cursor must report for column x, which is the same on both read paths.
  SqlType sqlType;
};

// Some cases read back differently from how they were written. SET members return in definition
// order (c,a reads as a,c), and BINARY(4) pads two bytes to four with zero bytes. TIME carries the
// sign on every nonzero component and stores its fraction in units of 100 microseconds, truncated:
// .999999 becomes 9999, .5 becomes 5000 and .000199 becomes 1. TIMESTAMP(2) .67 gives 6700, and
// zero dates stay as all-zero fields.
std::vector<TypeCase> Cases() {
  using I = std::int64_t;
  // The VARCHAR(60) case spells this same text as an SQL literal with a doubled quote and
  // backslash escapes.
  const std::string tricky = "D'AGUA \\ x\r\ny\t\"z\" 🟢 ção";
  // The explicit lengths keep the embedded zero bytes, which a plain string literal would cut off.
  const std::string bytes4 = std::string("\0\xff\0\0", 4);
  const std::string blob = std::string("a\0b\0\n\r'\\", 8);
  // BIGINT UNSIGNED values above the int64 maximum come back as Decimal. TINYINT(1) reads as an
  // integer even when bound as true. BIT(1) maps to Boolean, while wider BIT reads as an integer
  // (b'1000000001' is 512 + 1 = 513).
  return {
      {"TINYINT", "-128", I{-128}, I{-128}, SqlType::SmallInt},
      {"TINYINT(1)", "2", I{2}, I{2}, SqlType::SmallInt},
      {"TINYINT(1)", "1", true, I{1}, SqlType::SmallInt},
      {"TINYINT UNSIGNED", "255", I{255}, I{255}, SqlType::SmallInt},
      {"SMALLINT", "-32768", I{-32768}, I{-32768}, SqlType::SmallInt},
      {"SMALLINT UNSIGNED", "65535", I{65535}, I{65535}, SqlType::SmallInt},
      {"MEDIUMINT", "-8388608", I{-8388608}, I{-8388608}, SqlType::Integer},
      {"MEDIUMINT UNSIGNED", "16777215", I{16777215}, I{16777215}, SqlType::Integer},
      {"INT", "-2147483648", I{-2147483648LL}, I{-2147483648LL}, SqlType::Integer},
      {"INT UNSIGNED", "4294967295", I{4294967295LL}, I{4294967295LL}, SqlType::Integer},
      {"BIGINT", "-9223372036854775808", std::numeric_limits<I>::min(),
       std::numeric_limits<I>::min(), SqlType::BigInt},
      {"BIGINT", "9223372036854775807", std::numeric_limits<I>::max(),
       std::numeric_limits<I>::max(), SqlType::BigInt},
      {"BIGINT UNSIGNED", "9223372036854775807", std::numeric_limits<I>::max(),
       std::numeric_limits<I>::max(), SqlType::BigInt},
      {"BIGINT UNSIGNED", "9223372036854775808", Decimal{"9223372036854775808"},
       Decimal{"9223372036854775808"}, SqlType::BigInt},
      {"BIGINT UNSIGNED", "18446744073709551615", Decimal{"18446744073709551615"},
       Decimal{"18446744073709551615"}, SqlType::BigInt},
      {"YEAR", "2024", I{2024}, I{2024}, SqlType::SmallInt},
      {"YEAR", "0", I{0}, I{0}, SqlType::SmallInt},
      {"BIT(1)", "b'1'", true, true, SqlType::Boolean},
      {"BIT(1)", "b'0'", false, false, SqlType::Boolean},
      {"BIT(10)", "b'1000000001'", I{513}, I{513}, SqlType::BigInt},
      {"FLOAT", "3.14", 3.14, 3.14, SqlType::Float},
      // The nearest single precision number is 16777216; the server shows 6 digits.
      {"FLOAT", "16777217", 16777217.0, 16777200.0, SqlType::Float},
      {"DOUBLE", "3.0000000000000004e-1", 0.1 + 0.2, 0.30000000000000004, SqlType::Double},
      {"DOUBLE", "-1.7976931348623157e308", -1.7976931348623157e308, -1.7976931348623157e308,
       SqlType::Double},
      {"DOUBLE", "2.2250738585072014e-308", 2.2250738585072014e-308, 2.2250738585072014e-308,
       SqlType::Double},
      {"DECIMAL(10,4)", "-12.34", Decimal{"-12.3400"}, Decimal{"-12.3400"}, SqlType::Numeric},
      {"DECIMAL(3,2)", "0.05", Decimal{"0.05"}, Decimal{"0.05"}, SqlType::Numeric},
      {"DECIMAL(5,0)", "-99999", Decimal{"-99999"}, Decimal{"-99999"}, SqlType::Numeric},
      {"DECIMAL(65,30)", "12345678901234567890123456789012345.123456789012345678901234567890",
       Decimal{"12345678901234567890123456789012345.123456789012345678901234567890"},
       Decimal{"12345678901234567890123456789012345.123456789012345678901234567890"},
       SqlType::Numeric},
      {"DECIMAL(65,30)", "-0." + std::string(29, '0') + "1",
       Decimal{"-0." + std::string(29, '0') + "1"}, Decimal{"-0." + std::string(29, '0') + "1"},
       SqlType::Numeric},
      {"CHAR(5)", "'ab'", std::string("ab"), std::string("ab"), SqlType::Char},
      {"VARCHAR(60)", R"('D''AGUA \\ x\r\ny\t"z" 🟢 ção')", tricky, tricky, SqlType::VarChar},
      {"VARCHAR(10) COLLATE utf8mb4_bin", "'Ab'", std::string("Ab"), std::string("Ab"),
       SqlType::VarChar},
      {"MEDIUMTEXT", "REPEAT('á', 70000)", Repeat("á", 70000), Repeat("á", 70000),
       SqlType::TextBlob},
      {"ENUM('P','M','G')", "'M'", std::string("M"), std::string("M"), SqlType::VarChar},
      {"SET('a','b','c')", "'c,a'", std::string("c,a"), std::string("a,c"), SqlType::VarChar},
      {"JSON", R"('{"a": [1, "é"]}')", std::string(R"({"a": [1, "é"]})"),
       std::string(R"({"a": [1, "é"]})"), SqlType::TextBlob},
      {"BINARY(4)", "x'00ff'", Bytes{std::string("\0\xff", 2)}, Bytes{bytes4}, SqlType::Binary},
      {"VARBINARY(10)", "x'000102'", Bytes{std::string("\0\1\2", 3)},
       Bytes{std::string("\0\1\2", 3)}, SqlType::Binary},
      {"BLOB", "x'610062000A0D275C'", Bytes{blob}, Bytes{blob}, SqlType::BinaryBlob},
      {"LONGBLOB", "REPEAT(x'00ff', 50000)", Bytes{Repeat(std::string("\0\xff", 2), 50000)},
       Bytes{Repeat(std::string("\0\xff", 2), 50000)}, SqlType::BinaryBlob},
      {"DATE", "'2024-02-29'", Date{2024, 2, 29}, Date{2024, 2, 29}, SqlType::Date},
      {"DATE", "'1000-01-01'", Date{1000, 1, 1}, Date{1000, 1, 1}, SqlType::Date},
      {"DATE", "'9999-12-31'", Date{9999, 12, 31}, Date{9999, 12, 31}, SqlType::Date},
      {"DATE", "'0000-00-00'", Date{0, 0, 0}, Date{0, 0, 0}, SqlType::Date},
      {"TIME", "'13:45:10'", Time{13, 45, 10, 0}, Time{13, 45, 10, 0}, SqlType::Time},
      {"TIME(6)", "'-838:59:59.999999'", Time{-838, -59, -59, -9999}, Time{-838, -59, -59, -9999},
       SqlType::Time},
      {"TIME(4)", "'100:00:00.5'", Time{100, 0, 0, 5000}, Time{100, 0, 0, 5000}, SqlType::Time},
      {"TIME(6)", "'00:00:00.000199'", Time{0, 0, 0, 1}, Time{0, 0, 0, 1}, SqlType::Time},
      {"TIME", "'-00:00:01'", Time{0, 0, -1, 0}, Time{0, 0, -1, 0}, SqlType::Time},
      {"DATETIME(6)", "'2024-12-31 23:59:59.999999'", Timestamp{{2024, 12, 31}, {23, 59, 59, 9999}},
       Timestamp{{2024, 12, 31}, {23, 59, 59, 9999}}, SqlType::Timestamp},
      {"DATETIME", "'0000-00-00 00:00:00'", Timestamp{{0, 0, 0}, {0, 0, 0, 0}},
       Timestamp{{0, 0, 0}, {0, 0, 0, 0}}, SqlType::Timestamp},
      {"TIMESTAMP(2) NULL", "'2024-01-02 03:04:05.67'", Timestamp{{2024, 1, 2}, {3, 4, 5, 6700}},
       Timestamp{{2024, 1, 2}, {3, 4, 5, 6700}}, SqlType::Timestamp},
  };
}

// Each type is written once as literal SQL text, once as a bound parameter and once as NULL,
// then read back through the text protocol (no parameters) and the binary protocol (a
// parameter in the query).
TEST(MySQLTypes, RoundTripThroughLiteralsAndParameters) {
  TestMySQLSchema schema;
  TMySQLConnection& db = schema.Connection();
  for (const TypeCase& c : Cases()) {
    SCOPED_TRACE(c.type + " " + c.literal.substr(0, 60));
    // Row 1 takes the SQL literal, row 2 the bound value and row 3 NULL. Both read paths must
    // return expected for rows 1 and 2 and an empty Value for row 3.
    db.Execute("CREATE TABLE v (id INT PRIMARY KEY, x " + c.type + ")");
    EXPECT_EQ(db.Execute("INSERT INTO v VALUES (1, " + c.literal + ")"), 1);
    EXPECT_EQ(db.Execute("INSERT INTO v VALUES (2, ?)", {c.bound}), 1);
    EXPECT_EQ(db.Execute("INSERT INTO v VALUES (3, ?)", {Value{}}), 1);
    const std::vector<Row> expected = {{c.expected}, {c.expected}, {Value{}}};

    auto text = db.OpenCursor("SELECT x FROM v ORDER BY id");
    ASSERT_EQ(text->Columns().size(), 1u);
    EXPECT_EQ(text->Columns()[0].type, c.sqlType);
    EXPECT_EQ(text->Columns()[0].name, "x");
    // nullable is true because every case declares x without NOT NULL.
    EXPECT_TRUE(text->Columns()[0].nullable);
    EXPECT_EQ(ReadAll(*text), expected) << "text protocol";

    // Passing a value sends the query through the parameter path, whose results must match the
    // text path case for case.
    auto binary = db.OpenCursor("SELECT x FROM v WHERE id > ? ORDER BY id", {std::int64_t{0}});
    ASSERT_EQ(binary->Columns().size(), 1u);
    EXPECT_EQ(binary->Columns()[0].type, c.sqlType);
    EXPECT_EQ(ReadAll(*binary), expected) << "binary protocol";

    // Dropping v lets the next case recreate it with another type.
    db.Execute("DROP TABLE v");
  }
}

TEST(MySQLTypes, ColumnDescriptions) {
  TestMySQLSchema schema;
  TMySQLConnection& db = schema.Connection();
  db.Execute(
      "CREATE TABLE d (a VARCHAR(50) NOT NULL, b CHAR(5), c BINARY(4), e DECIMAL(65,30), "
      "f DECIMAL(10,4) UNSIGNED NOT NULL, g VARBINARY(7))");
  // The alias in backticks has surrounding spaces, yet the reported name is alias.
  auto cursor = db.OpenCursor("SELECT a, b, c, e, f, g AS ` alias ` FROM d");
  const std::vector<Column>& columns = cursor->Columns();
  ASSERT_EQ(columns.size(), 6u);
  struct Expected {
    const char* name;
    SqlType type;
    int size;
    int scale;
    bool nullable;
  };
  // size holds the declared length or precision and scale the decimal places. NOT NULL columns
  // report nullable false, and UNSIGNED does not change a DECIMAL's reported type.
  const Expected expected[] = {
      {"a", SqlType::VarChar, 50, 0, false}, {"b", SqlType::Char, 5, 0, true},
      {"c", SqlType::Binary, 4, 0, true},    {"e", SqlType::Numeric, 65, 30, true},
      {"f", SqlType::Numeric, 10, 4, false}, {"alias", SqlType::Binary, 7, 0, true}};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(columns[i].name, expected[i].name);
    EXPECT_EQ(columns[i].type, expected[i].type);
    EXPECT_EQ(columns[i].size, expected[i].size);
    EXPECT_EQ(columns[i].scale, expected[i].scale);
    EXPECT_EQ(columns[i].nullable, expected[i].nullable);
  }
  Row row;
  // The table is empty, yet the column descriptions are complete before any row is fetched.
  EXPECT_FALSE(cursor->Fetch(row));
}

TEST(MySQLTypes, ExpressionsWithoutTable) {
  TestMySQLSchema schema;
  TMySQLConnection& db = schema.Connection();
  // No values are passed, so the quoted ? and :nome stay plain strings rather than placeholders.
  // The unsigned maximum arrives as Decimal, and the decimal literal keeps its two places.
  auto cursor = db.OpenCursor(
      "SELECT NULL, CAST(18446744073709551615 AS UNSIGNED), 1.50, _binary'ab', 'é', "
      "'14:30:00', '?', ':nome'");
  const std::vector<Row> expected = {{Value{}, Decimal{"18446744073709551615"}, Decimal{"1.50"},
                                      Bytes{"ab"}, std::string("é"), std::string("14:30:00"),
                                      std::string("?"), std::string(":nome")}};
  EXPECT_EQ(ReadAll(*cursor), expected);
  // A bare NULL has no type of its own and is reported as Other.
  EXPECT_EQ(cursor->Columns()[0].type, SqlType::Other);
}

}  // namespace
}  // namespace lunavia
