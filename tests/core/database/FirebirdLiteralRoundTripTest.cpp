// Values read with the data set, written back as Firebird literals into a second table and
// read again: what comes back is what went in, except where the literal rules say otherwise
// (every line break becomes CR LF, day 0 itself (30 Dec 1899) becomes NULL while earlier
// dates are kept, doubles keep 15 significant digits). Booleans are written
// as the ERP's 'S'/'N' flags, which a native BOOLEAN column does not take, so there is none here.

#include "FirebirdTestDatabase.h"

#include "database/DataFormat.h"
#include "database/DataSet.h"
#include "database/DataSetUtils.h"
#include "strings/Win1252.h"

#include <gtest/gtest.h>

#include <limits>

namespace lunavia::test {
namespace {

// Both tables get the same column list, so names and types line up when a row is copied from SRC
// to DST.
const char* const kColumns =
    "(ID integer not null primary key,"
    " VC varchar(400), C char(10), TB blob sub_type text, BB blob sub_type binary,"
    " OC varchar(20) character set octets,"
    " SI smallint, I integer, BI bigint, N18_4 numeric(18,4), N18_18 numeric(18,18),"
    " N9_2 numeric(9,2), N18_0 numeric(18,0), F float, DP double precision,"
    " DT date, TM time, TS timestamp)";

// Each case fills one column of its own row. in is written to SRC, and out is what DST must hold
// after the trip. Every other column of that row must stay NULL.
struct Case {
  const char* column;
  Value in;
  Value out;
};

std::string Cp1252(const std::string& bytes) {
  return Win1252::ToUtf8(bytes);
}

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

std::vector<Case> Cases() {
  std::string all;  // bytes 1 to 255; 0A follows 09 and 0D precedes 0E, so both stand alone
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  // Index i of all holds byte i+1. So substr(0, 9) is bytes 1 to 9, index 9 (LF) is replaced by CR
  // LF, substr(10, 2) is bytes 11 and 12, and index 12 (CR) is replaced too.
  const std::string allOut = Cp1252(all.substr(0, 9)) + "\r\n" + Cp1252(all.substr(10, 2)) +
                             "\r\n" + Cp1252(all.substr(13));
  // The binary cases use all 256 byte values, including 0.
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  // 32 KB of text in lines of 62 characters and CR LF.
  const std::string blob32k = Repeat(Repeat("0123456789", 6) + "ab\r\n", 512);
  const std::int64_t min64 = std::numeric_limits<std::int64_t>::min();
  const std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
  const auto S = [](std::string s) { return Value{std::move(s)}; };
  // The long TB and BB cases pass the lengths where literals are split into blob pieces. The 70000
  // quotes are each doubled in the literal. F expects the value as stored in a float. DP 1/3 shows
  // the 15 significant digits kept by the float writer.
  return {
      {"VC", S("D'AGUA ''x'' '"), S("D'AGUA ''x'' '")},
      {"VC", S("l1\r\nl2"), S("l1\r\nl2")},
      {"VC", S("só\rCR"), S("só\r\nCR")},
      {"VC", S("só\nLF"), S("só\r\nLF")},
      {"VC", S("x\n\r\r\n"), S("x\r\n\r\n\r\n")},
      {"VC", S(Cp1252(all)), S(allOut)},
      {"VC", S(std::string("a\0b", 3)), S(std::string("a\0b", 3))},
      {"VC", S(""), S("")},
      {"C", S("  x"), S("  x")},
      {"TB", S(blob32k), S(blob32k)},
      {"TB", S(Repeat("x\n", 5000)), S(Repeat("x\r\n", 5000))},
      {"TB", S(Repeat("y\r", 20000)), S(Repeat("y\r\n", 20000))},
      {"TB", S(Repeat("'", 70000)), S(Repeat("'", 70000))},
      {"BB", Bytes{bytes}, Bytes{bytes}},
      {"BB", Bytes{Repeat(bytes, 160)}, Bytes{Repeat(bytes, 160)}},
      {"BB", Bytes{""}, Bytes{""}},
      {"OC", Bytes{std::string("\0\xff'", 3)}, Bytes{std::string("\0\xff'", 3)}},
      {"SI", std::int64_t{-32768}, std::int64_t{-32768}},
      {"I", std::int64_t{-2147483647 - 1}, std::int64_t{-2147483647 - 1}},
      {"BI", min64, min64},
      {"BI", max64, max64},
      {"N18_4", Decimal{"-922337203685477.5808"}, Decimal{"-922337203685477.5808"}},
      {"N18_4", Decimal{"922337203685477.5807"}, Decimal{"922337203685477.5807"}},
      {"N18_4", Decimal{"-0.0001"}, Decimal{"-0.0001"}},
      {"N18_18", Decimal{"0.123456789012345678"}, Decimal{"0.123456789012345678"}},
      {"N18_18", Decimal{"-9.223372036854775808"}, Decimal{"-9.223372036854775808"}},
      {"N9_2", Decimal{"-21474836.48"}, Decimal{"-21474836.48"}},
      // Without a scale Firebird gives the number back as a plain integer.
      {"N18_0", Decimal{"999999999999999999"}, std::int64_t{999999999999999999}},
      {"F", 0.1, static_cast<double>(0.1f)},
      {"F", -3.5e30, static_cast<double>(-3.5e30f)},
      {"DP", 0.1, 0.1},
      {"DP", 1.0 / 3, 0.333333333333333},
      {"DP", 1e300, 1e300},
      {"DP", -2.5e-300, -2.5e-300},
      {"DT", Date{1899, 12, 31}, Date{1899, 12, 31}},
      {"DT", Date{1899, 12, 30}, Value{}},
      {"DT", Date{1850, 5, 1}, Date{1850, 5, 1}},
      {"DT", Date{1899, 12, 29}, Date{1899, 12, 29}},
      {"DT", Date{1, 1, 1}, Date{1, 1, 1}},
      {"DT", Date{2024, 2, 29}, Date{2024, 2, 29}},
      {"DT", Date{9999, 12, 31}, Date{9999, 12, 31}},
      {"TM", Time{0, 0, 0, 0}, Time{0, 0, 0, 0}},
      {"TM", Time{23, 59, 59, 9999}, Time{23, 59, 59, 9999}},
      {"TM", Time{12, 34, 56, 7000}, Time{12, 34, 56, 7000}},
      {"TS", Timestamp{{1899, 12, 30}, {0, 0, 0, 0}}, Value{}},
      {"TS", Timestamp{{1899, 12, 30}, {12, 0, 0, 0}}, Timestamp{{1899, 12, 30}, {12, 0, 0, 0}}},
      {"TS", Timestamp{{1850, 1, 1}, {10, 0, 0, 0}}, Timestamp{{1850, 1, 1}, {10, 0, 0, 0}}},
      {"TS", Timestamp{{1, 1, 1}, {0, 0, 0, 0}}, Timestamp{{1, 1, 1}, {0, 0, 0, 0}}},
      {"TS", Timestamp{{2024, 1, 31}, {14, 30, 5, 1234}},
       Timestamp{{2024, 1, 31}, {14, 30, 5, 1234}}},
  };
}

// SRC is filled through bound parameters, so it holds the inputs as given. Only the copy into DST
// goes through literals.
TEST(FirebirdLiterals, ValuesSurviveTheTripThroughLiterals) {
  TempDir dir;
  auto db = CreateFirebirdDatabase(dir);
  db->Execute(std::string("create table SRC ") + kColumns);
  db->Execute(std::string("create table DST ") + kColumns);
  const std::vector<Case> cases = Cases();
  for (std::size_t i = 0; i < cases.size(); ++i)
    db->Execute(std::string("insert into SRC (ID, ") + cases[i].column + ") values (?, ?)",
                {static_cast<std::int64_t>(i + 1), cases[i].in});
  // This row checks that a NULL of every column type is written back as NULL.
  db->Execute("insert into SRC (ID) values (1000)");  // every column NULL

  TLibDataSet source(*db);
  source.AddField("*").AddTable("SRC").AddOrderBy("ID").ExecuteSelect();
  ASSERT_EQ(source.RecordCount(), static_cast<int>(cases.size() + 1));
  for (; !source.Eof(); source.Next()) {
    std::string names;
    std::string values;
    // ID is copied with the other fields, so each DST row keeps its case's number.
    for (std::size_t f = 0; f < source.FieldCount(); ++f) {
      const TField field = source.FieldByIndex(f);
      names += (f ? ", " : "") + field.FieldName();
      values += (f ? ", " : "") + TLibDataFormat::FormatFieldValueSQL(field, dbtFirebird);
    }
    const std::string id = source.FieldByName("ID").AsString();
    ASSERT_NO_THROW(TLibDataSetUtils::ExecuteDirect(
        *db, "insert into DST (" + names + ") values (" + values + ")"))
        << "row " << id;
  }

  const auto rows = FetchAll(*db, "select * from DST order by ID");
  ASSERT_EQ(rows.size(), cases.size() + 1);
  // Column 0 is ID and is skipped by starting at 1.
  auto columns = db->OpenCursor("select * from DST")->Columns();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t c = 1; c < columns.size(); ++c) {
      // The last row, at index cases.size(), is the all-NULL one and expects NULL everywhere.
      const bool tested = i < cases.size() && columns[c].name == cases[i].column;
      const Value expected = tested ? cases[i].out : Value{};
      // Only the first 200 characters of each value are printed, because some values run to 70000
      // characters.
      EXPECT_TRUE(Describe(rows[i][c]) == Describe(expected))
          << "row " << i + 1 << " column " << columns[c].name << "\n got  "
          << Describe(rows[i][c]).substr(0, 200) << "\n want " << Describe(expected).substr(0, 200);
    }
  }
}

}  // namespace
}  // namespace lunavia::test
