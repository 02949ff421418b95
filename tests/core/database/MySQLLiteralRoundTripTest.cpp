// Values read with the data set from MariaDB, written back as MySQL literals into a second
// table and read again: every value comes back byte for byte, except that day 0 itself
// (30 Dec 1899) and zero dates become NULL and doubles keep every digit.

#include "TestMySQL.h"

#include "database/DataFormat.h"
#include "database/DataSet.h"
#include "database/DataSetUtils.h"
#include "database/ValueConvert.h"
#include "strings/Win1252.h"

#include <gtest/gtest.h>

#include <limits>

namespace lunavia::test {
namespace {

// Column definitions shared by SRC and DST, so both tables have identical types. ID comes first,
// which is why the copy check starts at field index 1. The utf8mb4 charset is what lets the
// four-byte emoji case be stored in VC.
const char* const kColumns =
    "(ID int not null primary key,"
    " VC varchar(400), TX longtext, BL longblob, VB varbinary(20),"
    " TI tinyint, I int, BI bigint, BU bigint unsigned,"
    " DE decimal(18,4), D65 decimal(65,30), F float, DB double,"
    " DT date, TM time, DTM datetime, BO bit(1)) default charset utf8mb4";

// One value aimed at a single column. `in` is bound as a parameter into SRC, and `out` is what DST
// must hold after the literal round trip. An empty Value means NULL is expected.
struct Case {
  const char* column;
  Value in;
  Value out;
};

// Concatenates `piece` `times` times; any `times` of zero or less gives an empty string.
std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// A case's position fixes its row: case i is stored with ID i + 1, and the check on DST matches
// rows back to cases by that order.
std::vector<Case> Cases() {
  std::string all;
  // `all` skips byte 0 because it becomes Win1252 text for a varchar. `bytes` keeps all 256
  // values, NUL included, for the binary columns.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  const auto S = [](std::string s) { return Value{std::move(s)}; };
  const std::int64_t min64 = std::numeric_limits<std::int64_t>::min();
  const std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
  // The explicit length of 30 keeps the NUL and the bytes after it, where the char* constructor
  // would stop at the NUL. The text mixes a quote, backslashes, CR, LF, Ctrl-Z, percent and
  // underscore.
  const std::string tricky = std::string("D'AGUA \\ \\\\ n\0ul \r \n \r\n \x1A % _ \"q\"", 30);
  // Each case fills only its own column; every other column of that row stays NULL in SRC and must
  // stay NULL in DST.
  return {
      {"VC", S(tricky), S(tricky)},
      {"VC", S(Win1252::ToUtf8(all)), S(Win1252::ToUtf8(all))},
      {"VC", S("😀 ação"), S("😀 ação")},
      {"VC", S(""), S("")},
      {"TX", S(Repeat("linha \\ com 'aspas'\r\n", 1500)),
       S(Repeat("linha \\ com 'aspas'\r\n", 1500))},
      {"BL", Bytes{Repeat(bytes, 160)}, Bytes{Repeat(bytes, 160)}},
      {"BL", Bytes{""}, Bytes{""}},
      {"VB", Bytes{std::string("\0\xff'\\", 4)}, Bytes{std::string("\0\xff'\\", 4)}},
      {"TI", std::int64_t{-128}, std::int64_t{-128}},
      {"I", std::int64_t{-2147483647 - 1}, std::int64_t{-2147483647 - 1}},
      {"BI", min64, min64},
      {"BI", max64, max64},
      {"BU", Decimal{"18446744073709551615"}, Decimal{"18446744073709551615"}},
      {"DE", Decimal{"-99999999999999.9999"}, Decimal{"-99999999999999.9999"}},
      {"D65", Decimal{"12345678901234567890123456789012345.123456789012345678901234567890"},
       Decimal{"12345678901234567890123456789012345.123456789012345678901234567890"}},
      // The server hands a FLOAT over as its shortest decimal text.
      {"F", 0.1, 0.1},
      {"DB", 1.0 / 3, 1.0 / 3},
      {"DB", 2.718281828459045, 2.718281828459045},
      {"DB", -2.5e-300, -2.5e-300},
      {"DT", Date{2024, 2, 29}, Date{2024, 2, 29}},
      {"DT", Date{1899, 12, 30}, Value{}},
      {"DT", Date{1000, 1, 1}, Date{1000, 1, 1}},
      {"DT", Date{1850, 5, 1}, Date{1850, 5, 1}},
      {"TM", Time{0, 0, 0, 0}, Time{0, 0, 0, 0}},
      {"TM", Time{23, 59, 59, 0}, Time{23, 59, 59, 0}},
      {"TM", Time{838, 59, 59, 0}, Time{838, 59, 59, 0}},
      {"TM", Time{-1, -30, 0, 0}, Time{-1, -30, 0, 0}},
      {"DTM", Timestamp{{2024, 1, 31}, {14, 30, 5, 0}}, Timestamp{{2024, 1, 31}, {14, 30, 5, 0}}},
      {"DTM", Timestamp{{1899, 12, 30}, {0, 0, 0, 0}}, Value{}},
      {"DTM", Timestamp{{1000, 1, 1}, {8, 0, 0, 0}}, Timestamp{{1000, 1, 1}, {8, 0, 0, 0}}},
      {"BO", true, true},
      {"BO", false, false},
  };
}

TEST(MySQLLiterals, ValuesSurviveTheTripThroughLiterals) {
  TestMySQLSchema schema;
  TConnection& db = schema.Connection();
  db.Execute(std::string("create table SRC ") + kColumns);
  db.Execute(std::string("create table DST ") + kColumns);
  const std::vector<Case> cases = Cases();
  // Values go in through bound parameters, so SRC holds them exactly before any literal formatting
  // is involved.
  for (std::size_t i = 0; i < cases.size(); ++i)
    db.Execute(std::string("insert into SRC (ID, ") + cases[i].column + ") values (?, ?)",
               {static_cast<std::int64_t>(i + 1), cases[i].in});
  // A row with every non-key column NULL checks that NULL also formats as a literal. It accounts
  // for the `+ 1` in both record counts.
  db.Execute("insert into SRC (ID) values (1000)");

  TLibDataSet source(db);
  source.AddField("*").AddTable("SRC").AddOrderBy("ID").ExecuteSelect();
  ASSERT_EQ(source.RecordCount(), static_cast<int>(cases.size() + 1));
  for (; !source.Eof(); source.Next()) {
    std::string names;
    std::string values;
    for (std::size_t f = 0; f < source.FieldCount(); ++f) {
      const TField field = source.FieldByIndex(f);
      names += (f ? ", " : "") + field.FieldName();
      // Every field, ID included, is formatted as a MySQL literal and joined with ", " in the same
      // order as `names`.
      values += (f ? ", " : "") + TLibDataFormat::FormatFieldValueSQL(field, dbtMySQL);
    }
    // Raw CR or LF in the text would mean a value's line breaks were not escaped inside its
    // literal.
    ASSERT_EQ(values.find_first_of("\r\n"), std::string::npos);  // one line per row
    // The statement runs without parameters, so each literal alone must carry its value. On
    // failure, the message names the source row's ID.
    ASSERT_NO_THROW(TLibDataSetUtils::ExecuteDirect(
        db, "insert into DST (" + names + ") values (" + values + ")"))
        << "row " << source.FieldByName("ID").AsString();
  }

  TLibDataSet copy(db);
  copy.AddField("*").AddTable("DST").AddOrderBy("ID").ExecuteSelect();
  ASSERT_EQ(copy.RecordCount(), static_cast<int>(cases.size() + 1));
  // Row 1000 comes last in ID order and reaches i == cases.size(), so every one of its columns is
  // expected to be NULL.
  for (std::size_t i = 0; !copy.Eof(); copy.Next(), ++i) {
    for (std::size_t c = 1; c < copy.FieldCount(); ++c) {
      const TField field = copy.FieldByIndex(c);
      const bool tested = i < cases.size() && field.FieldName() == cases[i].column;
      const Value expected = tested ? cases[i].out : Value{};
      // Both texts are cut to 200 characters because the TX and BL cases run to hundreds of
      // kilobytes.
      EXPECT_TRUE(field.AsVariant() == expected)
          << "row " << i + 1 << " column " << field.FieldName() << "\n got  "
          << value::Text(field.AsVariant()).substr(0, 200) << "\n want "
          << value::Text(expected).substr(0, 200);
    }
  }
}

}  // namespace
}  // namespace lunavia::test
