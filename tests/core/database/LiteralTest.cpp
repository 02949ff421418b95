/*
 * Compares the SQL text made by the Firebird and MySQL literal writers and by TLibDataFormat with
 * the text expected; no database is opened. TLibDataFormat picks a writer from a column type or
 * field category and a dialect. Firebird text doubles quotes and joins control characters in with
 * ascii_char(...), while MySQL uses backslash escapes. In both dialects day 0 and zero-month dates
 * become NULL, and an unknown dialect yields mostly empty text.
 */
#include "database/DBFirebird.h"
#include "database/DBMySQL.h"
#include "database/DataFormat.h"
#include "database/DatabaseError.h"
#include "database/ValueConvert.h"

#include <gtest/gtest.h>

namespace lunavia {
namespace {

const TLibDBFirebird& Fb() {
  return TLibDBFirebird::getInstance();
}
const TLibDBMySQL& My() {
  return TLibDBMySQL::getInstance();
}

// Each line break closes the current literal, joins CR and LF, and opens the next literal.
constexpr const char* kBreak = "||ascii_char(13)||ascii_char(10)||";

// A CR LF pair, a lone CR and a lone LF each become one CR LF. "\n\r" is two breaks, because LF
// then CR is not a pair, so an empty '' sits between them. A trailing break leaves a final ''. NUL
// becomes ascii_char(0), and non-ASCII text passes unchanged.
TEST(Literals, FirebirdText) {
  struct Case {
    std::string in;
    std::string out;
  };
  for (const Case& c : {
           Case{"D'AGUA", "'D''AGUA'"},
           Case{"", "''"},
           Case{"a\r\nb", std::string("'a'") + kBreak + "'b'"},
           Case{"a\rb", std::string("'a'") + kBreak + "'b'"},
           Case{"a\nb", std::string("'a'") + kBreak + "'b'"},
           Case{"a\r\n\r\nb", std::string("'a'") + kBreak + "''" + kBreak + "'b'"},
           Case{"a\n\rb", std::string("'a'") + kBreak + "''" + kBreak + "'b'"},
           Case{"x\r\n", std::string("'x'") + kBreak + "''"},
           Case{std::string("a\0b", 3), "'a'||ascii_char(0)||'b'"},
           Case{"ação €", "'ação €'"},
       })
    EXPECT_EQ(Fb().Str(c.in), c.out) << c.in;
}

TEST(Literals, FirebirdLongTextBecomesBlobPieces) {
  const std::string a8000(8000, 'a');
  const std::string blob = " as blob sub_type text)";
  // Pieces of 8000 characters, each cast to a blob of the database's character set: the
  // room a UTF8 attachment gives a text is 4 bytes a character.
  const std::string piece = "cast('" + a8000 + "'" + blob;
  EXPECT_TRUE(Fb().Str(std::string(20000, 'a')) ==
              piece + "||" + piece + "||cast('" + std::string(4000, 'a') + "'" + blob);
  // Up to 8191 characters a text stays one literal.
  EXPECT_TRUE(Fb().Str(std::string(8191, 'q')) == "'" + std::string(8191, 'q') + "'");
  EXPECT_EQ(Fb().Str(std::string(8192, 'q')).substr(0, 6), "cast('");
  // A short text with many line breaks is grouped in parentheses of at most 256 operands.
  std::string broken;
  // Each "x\r" gives three operands: 'x', ascii_char(13) and ascii_char(10). 300 of them make 900,
  // plus the final '' after the last break, 901 in all. That needs four groups of up to 256,
  // joined by three ")||(".
  for (int i = 0; i < 300; ++i) broken += "x\r";
  const std::string literal = Fb().Str(broken);
  EXPECT_EQ(literal.front(), '(');
  EXPECT_EQ(literal.find("cast("), std::string::npos);
  std::size_t groups = 0;
  for (std::size_t p = literal.find(")||("); p != std::string::npos;
       p = literal.find(")||(", p + 1))
    ++groups;
  EXPECT_EQ(groups + 1, 4u);  // 901 operands in groups of 256
}

// MySQL escapes backslash, NUL, LF, CR and byte 0x1A with a backslash, doubles single quotes and
// leaves tab alone.
TEST(Literals, MySQLText) {
  EXPECT_EQ(My().Str("D'AGUA"), "'D''AGUA'");
  EXPECT_EQ(My().Str(""), "''");
  EXPECT_EQ(My().Str(std::string("a'b\\c\0d\ne\rf\x1Ag", 13)), "'a''b\\\\c\\0d\\ne\\rf\\Zg'");
  EXPECT_EQ(My().Str("ação\tfim"), "'ação\tfim'");
  // Windows-1252 holds the euro sign and U+0081 but not omega or an emoji: such a text goes
  // as its UTF-8 bytes, read by the server as utf8mb4.
  EXPECT_EQ(My().Str("\u20AC\u0081 a'b"), "'\u20AC\u0081 a''b'");
  EXPECT_EQ(My().Str("\u03A9'\U0001F600"), "_utf8mb4 X'CEA927F09F9880'");
  // Identifiers go in backticks, and an embedded backtick is doubled.
  EXPECT_EQ(TLibDBMySQL::Name("order"), "`order`");
  EXPECT_EQ(TLibDBMySQL::Name("a`b"), "`a``b`");
}

// Hex digits are upper case in both dialects; only the x prefix differs in case. 40000 bytes are
// wrapped in a cast to a binary blob.
TEST(Literals, Bytes) {
  const Bytes bytes{
      std::string("\x00\xff"
                  "A",
                  3)};
  EXPECT_EQ(Fb().BytesStr(bytes), "x'00FF41'");
  EXPECT_EQ(My().BytesStr(bytes), "X'00FF41'");
  EXPECT_EQ(Fb().BytesStr(Bytes{}), "x''");
  EXPECT_EQ(My().BytesStr(Bytes{}), "X''");
  const std::string big = Fb().BytesStr(Bytes{std::string(40000, '\x01')});
  EXPECT_EQ(big.substr(0, 7), "cast(x'");
  EXPECT_EQ(big.substr(big.size() - 26), "' as blob sub_type binary)");
}

// Firebird writes dates month first. A fraction of 50 ten-thousandths is padded to .0050, and a
// whole-second time has no fraction. MySQL uses dots in dates, dashes in timestamps and never a
// fraction.
TEST(Literals, DatesAndTimes) {
  const Date date{2024, 1, 31};
  const Time time{14, 30, 5, 9999};
  const Timestamp stamp{date, time};
  EXPECT_EQ(Fb().DateStr(date), "'01/31/2024'");
  // Firebird keeps 1/10000 s: a fraction is written after the whole-second pattern.
  EXPECT_EQ(Fb().TimeStr(time), "'14:30:05.9999'");
  EXPECT_EQ(Fb().DateTimeStr(stamp), "'01/31/2024 14:30:05.9999'");
  EXPECT_EQ(Fb().TimeStr(Time{14, 30, 5, 50}), "'14:30:05.0050'");
  EXPECT_EQ(My().DateStr(date), "'2024.01.31'");
  EXPECT_EQ(My().TimeStr(time), "'14:30:05'");
  EXPECT_EQ(My().DateTimeStr(stamp), "'2024-01-31 14:30:05'");
  // MySQL times are durations: beyond a day and negative.
  EXPECT_EQ(My().TimeStr(Time{838, 59, 59, 0}), "'838:59:59'");
  // Negative hour and minute fields combine into a single leading minus.
  EXPECT_EQ(My().TimeStr(Time{-1, -30, 0, 0}), "'-01:30:00'");
  // Day counts: 45322 is 31 Jan 2024; .5 is noon; 0.75 is 18:00.
  EXPECT_EQ(Fb().DateStr(45322.0), "'01/31/2024'");
  EXPECT_EQ(Fb().DateTimeStr(45322.5), "'01/31/2024 12:00:00'");
  EXPECT_EQ(My().DateTimeStr(45322.75), "'2024-01-31 18:00:00'");
  EXPECT_EQ(Fb().TimeStr(0.75), "'18:00:00'");
}

// Firebird keeps 15 significant digits, so 0.1 + 0.2 prints as 0.3. It switches to E notation
// below 0.0001 and from 1e15 up. 123456789012345 has 15 digits and is below 1e15, so it stays
// plain.
TEST(Literals, FloatStr) {
  struct Case {
    double in;
    const char* out;
  };
  for (const Case& c :
       {Case{1.5, "1.5"}, Case{100, "100"}, Case{0, "0"}, Case{-2.25, "-2.25"},
        Case{0.0001, "0.0001"}, Case{0.00001, "1E-5"}, Case{1e15, "1E15"},
        Case{123456789012345.0, "123456789012345"}, Case{0.1 + 0.2, "0.3"},
        Case{1.0 / 3, "0.333333333333333"}, Case{1.5e20, "1.5E20"}, Case{-1.25e-7, "-1.25E-7"}})
    EXPECT_EQ(Fb().FloatStr(c.in), c.out) << c.in;
  // MySQL gets the shortest text that reads back as the same double.
  for (const Case& c : {Case{2.5, "2.5"}, Case{2.718281828459045, "2.718281828459045"},
                        Case{0.1 + 0.2, "0.30000000000000004"}, Case{1.0 / 3, "0.3333333333333333"},
                        Case{100, "100"}, Case{0, "0"}, Case{1e300, "1e+300"},
                        Case{-2.5e-300, "-2.5e-300"}, Case{-1.25e-7, "-1.25e-07"}})
    EXPECT_EQ(My().FloatStr(c.in), c.out) << c.in;
}

// Firebird writes 'S'/'N' and MySQL writes 1/0. The texts s, TRUE and 1 count as true and any
// other text as false. The integer 1 is true and 2 is false. NULL and a double both give NULL.
TEST(Literals, BooleanStr) {
  struct Case {
    Value in;
    const char* firebird;
    const char* mysql;
  };
  for (const Case& c : {
           Case{std::string("s"), "'S'", "1"},
           Case{std::string("TRUE"), "'S'", "1"},
           Case{std::string("1"), "'S'", "1"},
           Case{std::string("x"), "'N'", "0"},
           Case{std::int64_t{1}, "'S'", "1"},
           Case{std::int64_t{2}, "'N'", "0"},
           Case{true, "'S'", "1"},
           Case{false, "'N'", "0"},
           Case{Value{}, "NULL", "NULL"},
           Case{1.0, "NULL", "NULL"},
       }) {
    EXPECT_EQ(Fb().BooleanStr(c.in), c.firebird) << value::Text(c.in);
    EXPECT_EQ(My().BooleanStr(c.in), c.mysql) << value::Text(c.in);
  }
}

// Only midnight on 30 Dec 1899 counts as empty. Noon on that day and earlier dates are written
// out. A text blob's CR LF becomes ascii_char(...) for Firebird and \r\n for MySQL.
TEST(DataFormat, ColumnValues) {
  const auto column = [](SqlType type) { return Column{"C", type, 0, 0, true}; };
  struct Case {
    SqlType type;
    Value value;
    const char* firebird;
    const char* mysql;
  };
  const Case cases[] = {
      {SqlType::VarChar, Value{}, "NULL", "NULL"},
      {SqlType::Date, Value{}, "NULL", "NULL"},
      {SqlType::VarChar, std::string("D'AGUA"), "'D''AGUA'", "'D''AGUA'"},
      {SqlType::TextBlob, std::string("a\r\nb"), "'a'||ascii_char(13)||ascii_char(10)||'b'",
       "'a\\r\\nb'"},
      {SqlType::BinaryBlob, Bytes{"\x01\x02"}, "x'0102'", "X'0102'"},
      {SqlType::Numeric, Decimal{"-12345678901234.5678"}, "-12345678901234.5678",
       "-12345678901234.5678"},
      {SqlType::Double, 1.5, "1.5", "1.5"},
      {SqlType::Float, 0.5, "0.5", "0.5"},
      {SqlType::BigInt, std::int64_t{-9223372036854775807 - 1}, "-9223372036854775808",
       "-9223372036854775808"},
      {SqlType::Integer, std::int64_t{42}, "42", "42"},
      {SqlType::Date, Date{1899, 12, 30}, "NULL", "NULL"},
      {SqlType::Date, Date{1850, 6, 1}, "'06/01/1850'", "'1850.06.01'"},
      {SqlType::Date, Date{1, 1, 1}, "'01/01/0001'", "'0001.01.01'"},
      // MySQL's zero dates stand for "no date".
      {SqlType::Date, Date{0, 0, 0}, "NULL", "NULL"},
      {SqlType::Date, Date{2024, 0, 0}, "NULL", "NULL"},
      {SqlType::Timestamp, Timestamp{{0, 0, 0}, {0, 0, 0, 0}}, "NULL", "NULL"},
      {SqlType::Date, Date{1899, 12, 31}, "'12/31/1899'", "'1899.12.31'"},
      {SqlType::Time, Time{0, 0, 0, 0}, "'00:00:00'", "'00:00:00'"},
      {SqlType::Time, Time{23, 59, 59, 9999}, "'23:59:59.9999'", "'23:59:59'"},
      {SqlType::Timestamp, Timestamp{{1899, 12, 30}, {0, 0, 0, 0}}, "NULL", "NULL"},
      {SqlType::Timestamp, Timestamp{{1899, 12, 30}, {12, 0, 0, 0}}, "'12/30/1899 12:00:00'",
       "'1899-12-30 12:00:00'"},
      {SqlType::Timestamp, Timestamp{{1899, 12, 29}, {12, 0, 0, 0}}, "'12/29/1899 12:00:00'",
       "'1899-12-29 12:00:00'"},
      {SqlType::Boolean, true, "'S'", "1"},
      {SqlType::Boolean, false, "'N'", "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TLibDataFormat::FormatColumnValueSQL(column(c.type), c.value, dbtFirebird),
              c.firebird)
        << value::Text(c.value);
    EXPECT_EQ(TLibDataFormat::FormatColumnValueSQL(column(c.type), c.value, dbtMySQL), c.mysql)
        << value::Text(c.value);
  }
  // Unknown dialect: empty literals, integers in decimal, sentinels still NULL.
  EXPECT_EQ(
      TLibDataFormat::FormatColumnValueSQL(column(SqlType::VarChar), std::string("a"), dbtUnknown),
      "");
  EXPECT_EQ(
      TLibDataFormat::FormatColumnValueSQL(column(SqlType::Integer), std::int64_t{7}, dbtUnknown),
      "7");
  EXPECT_EQ(
      TLibDataFormat::FormatColumnValueSQL(column(SqlType::Date), Date{1899, 12, 30}, dbtUnknown),
      "NULL");
  // An integer column holding a text that is not a number cannot be written.
  EXPECT_THROW(TLibDataFormat::FormatColumnValueSQL(column(SqlType::Integer), std::string("abc"),
                                                    dbtFirebird),
               ConversionError);
}

// The last argument is the text for NULL, also used for the text "null" in any case and with
// spaces around it. An int64 in the text category is quoted. A double for an integer rounds half
// to even: 2.5 gives 2, 3.5 gives 4. Date text is read day first. The day count 0 gives NULL for
// dates and times, while -1 is 29 Dec 1899.
TEST(DataFormat, VariantValues) {
  struct Case {
    Value value;
    TFieldDataType type;
    const char* firebird;
  };
  for (const Case& c : {
           Case{Value{}, fdtText, "<nulo>"},
           Case{std::string(" null "), fdtInteger, "<nulo>"},
           Case{std::string("NULL"), fdtText, "<nulo>"},
           Case{std::string("a"), fdtText, "'a'"},
           Case{std::int64_t{5}, fdtText, "'5'"},
           Case{std::string("42"), fdtInteger, "42"},
           Case{std::string("42"), fdtNull, "42"},
           Case{2.5, fdtInteger, "2"},
           Case{3.5, fdtInteger, "4"},
           Case{Decimal{"0.123456789012345678"}, fdtFloat, "0.123456789012345678"},
           Case{std::string("1,5"), fdtFloat, "1.5"},
           Case{std::string("31/01/2024"), fdtDate, "'01/31/2024'"},
           Case{45322.0, fdtDate, "'01/31/2024'"},
           Case{0.0, fdtDate, "NULL"},
           Case{-1.0, fdtDate, "'12/29/1899'"},
           Case{std::string("01/05/1850"), fdtDate, "'05/01/1850'"},
           Case{0.5, fdtTime, "'12:00:00'"},
           Case{0.0, fdtTime, "NULL"},
           Case{Time{0, 0, 0, 0}, fdtTime, "'00:00:00'"},
           Case{std::string("31/01/2024 14:30"), fdtDateTime, "'01/31/2024 14:30:00'"},
           Case{std::string("S"), fdtBoolean, "'S'"},
       })
    EXPECT_EQ(TLibDataFormat::FormatFieldVariantSQL(c.value, c.type, dbtFirebird, "<nulo>"),
              c.firebird)
        << value::Text(c.value) << " as " << c.type;
  // Date text that cannot be parsed throws instead of becoming the NULL text.
  EXPECT_THROW(
      TLibDataFormat::FormatFieldVariantSQL(std::string("amanhã"), fdtDate, dbtFirebird, "X"),
      ConversionError);
}

// These writers take day counts, and 0 gives the caller's NULL text. -1.25 has whole part -1 (29
// Dec 1899) plus 0.25 of a day, giving 06:00. An unknown dialect gives empty text except for
// integers and that NULL text.
TEST(DataFormat, ScalarWriters) {
  EXPECT_EQ(TLibDataFormat::FormatFieldDateSQL(0, dbtFirebird, "X"), "X");
  // Negative day counts are dates before 30 Dec 1899, not missing values.
  EXPECT_EQ(TLibDataFormat::FormatFieldDateSQL(-3, dbtMySQL, "X"), "'1899.12.27'");
  EXPECT_EQ(TLibDataFormat::FormatFieldDateTimeSQL(-1.25, dbtMySQL, "X"), "'1899-12-29 06:00:00'");
  EXPECT_EQ(TLibDataFormat::FormatFieldTimeSQL(0, dbtFirebird, "X"), "X");
  EXPECT_EQ(TLibDataFormat::FormatFieldDateTimeSQL(0, dbtFirebird, "X"), "X");
  EXPECT_EQ(TLibDataFormat::FormatFieldDateSQL(0, dbtUnknown, "X"), "X");
  EXPECT_EQ(TLibDataFormat::FormatFieldDateSQL(1, dbtUnknown, "X"), "");
  EXPECT_EQ(TLibDataFormat::FormatFieldIntegerSQL(-12, dbtUnknown), "-12");
  EXPECT_EQ(TLibDataFormat::FormatFieldStringSQL("a", dbtUnknown), "");
  EXPECT_EQ(TLibDataFormat::FormatFieldFloatSQL(1.5, dbtUnknown), "");
  EXPECT_EQ(TLibDataFormat::FormatFieldBooleanSQL(true, dbtUnknown, "X"), "");
  EXPECT_EQ(TLibDataFormat::FormatFieldStringSQL("D'AGUA", dbtMySQL), "'D''AGUA'");
}

// The SQL passes the namespace first, then the name, then the value, each quoted with embedded
// quotes doubled, and selects from rdb$database.
TEST(FirebirdSQL, ContextVariable) {
  EXPECT_EQ(TLibDBFirebirdSQL::ContextVariable("CF_SYNC", "S", "USER_SESSION"),
            "Select rdb$set_context('USER_SESSION','CF_SYNC','S') \"Result\"\r\n"
            "From rdb$database");
  EXPECT_EQ(TLibDBFirebirdSQL::ContextVariable("a'b", "", "NS"),
            "Select rdb$set_context('NS','a''b','') \"Result\"\r\nFrom rdb$database");
}

}  // namespace
}  // namespace lunavia
