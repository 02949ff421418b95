// Text reaches the database byte-exact as Windows-1252 and comes back as the same UTF-8.

#include "FirebirdTestDatabase.h"
#include "database/DBFirebird.h"
#include "strings/Win1252.h"

#include <gtest/gtest.h>

#include <functional>

namespace lunavia::test {
namespace {

// Returns the byte values 0 to 255 in order, one of each.
std::string AllBytes() {
  std::string raw(256, '\0');
  for (int i = 0; i < 256; ++i) raw[i] = static_cast<char>(i);
  return raw;
}

// Makes an SQL string literal by doubling each single quote, so it's becomes 'it''s'. Every other
// byte, UTF-8 sequences included, is copied as is.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

class FirebirdText : public ::testing::Test {
protected:
  void SetUp() override {
    db_ = CreateFirebirdDatabase(dir_);
    // VC and TB name WIN1252 explicitly, while CH has no character set and takes the database
    // default.
    db_->Execute(
        "create table T (ID integer not null primary key,"
        " VC varchar(256) character set WIN1252, TB blob sub_type text character set WIN1252,"
        " CH char(6))");
  }

  // What the server itself holds for row `id`: the raw bytes of VC and of TB and their
  // lengths, independent of the program's codec.
  std::string StoredBytes(std::int64_t id) {
    // The casts to OCTETS and to a binary blob return raw Bytes, bypassing the library's text
    // conversion, and octet_length gives the server's own byte counts.
    const auto rows = FetchAll(*db_,
                               "select cast(VC as varchar(256) character set octets),"
                               " octet_length(VC), cast(TB as blob sub_type binary),"
                               " octet_length(TB) from T where ID = ?",
                               {id});
    // A missing or duplicated row yields "rows:N" instead of failing at index 0, so the mismatch
    // shows in the expectation output.
    return rows.size() == 1 ? Describe(rows[0]) : "rows:" + std::to_string(rows.size());
  }

  std::string ReadText(std::int64_t id) {
    const auto rows = FetchAll(*db_, "select VC, TB from T where ID = ?", {id});
    return rows.size() == 1 ? Describe(rows[0]) : "rows:" + std::to_string(rows.size());
  }

  TempDir dir_;
  std::unique_ptr<TFirebirdConnection> db_;
};

TEST_F(FirebirdText, All256BytesThroughParametersAreStoredExactly) {
  // Each of the 256 bytes becomes one UTF-8 character, which the library must turn back into
  // exactly that byte when storing.
  const std::string text = Win1252::ToUtf8(AllBytes());
  db_->Execute("insert into T (ID, VC, TB) values (1, ?, ?)", {text, text});
  // Expected: the raw 256 bytes with length 256, for both the varchar and the blob.
  EXPECT_EQ(StoredBytes(1), Describe(Row{Bytes{AllBytes()}, std::int64_t{256}, Bytes{AllBytes()},
                                         std::int64_t{256}}));
  EXPECT_EQ(ReadText(1), Describe(Row{text, text}));
}

TEST_F(FirebirdText, All256BytesThroughLiteralsAreStoredExactly) {
  // The NUL byte cannot sit inside statement text; it is joined in with ascii_char(0).
  const std::string rest = Win1252::ToUtf8(AllBytes().substr(1));
  // Prepending ascii_char(0) restores the NUL, so the stored value again holds all 256 bytes in
  // order.
  const std::string literal = "ascii_char(0) || " + Quoted(rest);
  db_->Execute("insert into T (ID, VC, TB) values (1, " + literal + ", " + literal + ")");
  const std::string text = Win1252::ToUtf8(AllBytes());
  EXPECT_EQ(StoredBytes(1), Describe(Row{Bytes{AllBytes()}, std::int64_t{256}, Bytes{AllBytes()},
                                         std::int64_t{256}}));
  EXPECT_EQ(ReadText(1), Describe(Row{text, text}));
}

TEST_F(FirebirdText, LargeTextBlobsRoundTrip) {
  // 32 KB of accented text, and a blob well past one segment.
  std::string piece = "Ação ";  // 5 characters, 5 bytes in Windows-1252
  std::string text32k;
  // 32768 / 5 is 6553 copies, or 32,765 characters; the 3 of "ção" make 32,768.
  for (int i = 0; i < 32768 / 5; ++i) text32k += piece;
  text32k += "ção";  // 32768 characters in all
  std::string big;
  // 40,000 copies of 5 characters make 200,000.
  for (int i = 0; i < 40000; ++i) big += piece;  // 200,000 characters

  db_->Execute("insert into T (ID, TB) values (1, ?)", {text32k});
  db_->Execute("insert into T (ID, TB) values (2, ?)", {big});
  // octet_length counts Windows-1252 bytes, one per character here, so it must equal the character
  // counts 32,768 and 200,000.
  const auto rows = FetchAll(*db_, "select TB, octet_length(TB) from T order by ID");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0][0] == Value(text32k));
  EXPECT_EQ(Describe(rows[0][1]), "int:32768");
  EXPECT_TRUE(rows[1][0] == Value(big));
  EXPECT_EQ(Describe(rows[1][1]), "int:200000");
}

TEST_F(FirebirdText, CharLosesPadBlanksVarCharKeepsTrailingBlanks) {
  // VC gets two trailing blanks, and CH is char(6), so 'ab' is stored padded to six bytes.
  db_->Execute("insert into T (ID, VC, CH) values (1, 'ab  ', 'ab')");
  db_->Execute("insert into T (ID, VC, CH) values (2, ?, ?)",
               {std::string(" c "), std::string(" c ")});
  const auto rows = FetchAll(*db_, "select VC, CH, octet_length(CH) from T order by ID");
  ASSERT_EQ(rows.size(), 2u);
  // VC keeps its blanks while CH loses its pad blanks, although octet_length still reports 6
  // stored bytes. In row 2 the leading blank of CH survives; only trailing ones go.
  EXPECT_EQ(Describe(rows[0]), R"((text:"ab  ", text:"ab", int:6))");
  EXPECT_EQ(Describe(rows[1]), R"((text:" c ", text:" c", int:6))");
}

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

/// A database whose default character set is UTF8, opened with the ordinary parameters.
std::unique_ptr<TFirebirdConnection> CreateUtf8Database(const TempDir& dir) {
  ConnectionParams create = FirebirdParams(dir.File("unicode.fdb"));
  create["ForcedWrites"] = "0";
  // Sets the new database's default character set. The connection opened below uses plain
  // FirebirdParams without it.
  create["CharacterSet"] = "UTF8";
  TFirebirdConnection::CreateDatabase(create);
  auto connection = std::make_unique<TFirebirdConnection>(FirebirdParams(dir.File("unicode.fdb")));
  connection->Open();
  return connection;
}

TEST(FirebirdUtf8, AUtf8DatabaseKeepsEveryCharacter) {
  TempDir dir;
  auto db = CreateUtf8Database(dir);
  db->Execute(
      "create table T (ID integer not null primary key, VC varchar(40), TB blob sub_type "
      "text, CH char(4), \"NOMEΩ\" varchar(10))");
  // Mixes characters outside Windows-1252 (Ω and an emoji) with ones inside it, plus the C1
  // controls U+0081 and U+009D. A UTF8 database must keep all of them.
  const std::string text = "Ω 😀 ação € \u0081\u009D";
  db->Execute("insert into T (ID, VC, TB, CH, \"NOMEΩ\") values (1, ?, ?, ?, ?)",
              {text, text, std::string("ΩΩ"), std::string("ç")});
  db->Execute("insert into T (ID, VC, TB, CH) values (2, " + Quoted(text) + ", " + Quoted(text) +
              ", 'ΩΩ')");
  auto cursor = db->OpenCursor("select VC, TB, CH, \"NOMEΩ\" from T order by ID");
  // A column name with a non-ASCII character also comes back as UTF-8.
  EXPECT_EQ(cursor->Columns()[3].name, "NOMEΩ");
  Row row;
  ASSERT_TRUE(cursor->Fetch(row));
  EXPECT_EQ(Describe(row), Describe(Row{text, text, std::string("ΩΩ"), std::string("ç")}));
  ASSERT_TRUE(cursor->Fetch(row));
  // Row 2 gave no value for "NOMEΩ", so it reads as an empty Value.
  EXPECT_EQ(Describe(row), Describe(Row{text, text, std::string("ΩΩ"), Value{}}));
  // What the server holds is the UTF-8 of the text.
  const auto stored = FetchAll(*db, "select cast(VC as varchar(160) character set octets) from T");
  ASSERT_EQ(stored.size(), 2u);
  // The stored bytes are exactly the UTF-8 of the text.
  EXPECT_EQ(Describe(stored[0][0]), Describe(Bytes{text}));
}

TEST(FirebirdUtf8, LongTextLiteralsReachAUtf8Database) {
  TempDir dir;
  auto db = CreateUtf8Database(dir);
  db->Execute(
      "create table T (ID integer not null primary key, VC varchar(8000), TB blob sub_type "
      "text, VA blob sub_type text)");
  const std::string accents = Repeat("ç", 8000);
  std::string big;
  for (int i = 0; i < 10000; ++i) big += "Ωação ";
  // Literals built by TLibDBFirebird's Str: 8000 ç into varchar(8000), 60,000 characters into TB,
  // and 20,000 ç into VA.
  db->Execute("insert into T values (1, " + TLibDBFirebird::getInstance().Str(accents) + ", " +
              TLibDBFirebird::getInstance().Str(big) + ", " +
              TLibDBFirebird::getInstance().Str(Repeat("ç", 20000)) + ")");
  const auto rows = FetchAll(*db, "select VC, TB, VA from T");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0][0] == Value(accents));
  EXPECT_TRUE(rows[0][1] == Value(big));
  EXPECT_TRUE(rows[0][2] == Value(Repeat("ç", 20000)));

  // A text with line breaks into a VARCHAR of UTF8, and on a WIN1252 database a VARCHAR
  // longer than a plain concatenation may be, filled from blob pieces.
  const std::string broken = Repeat("a", 4000) + "\r\n" + Repeat("ç", 3990);
  db->Execute("insert into T (ID, VC) values (2, " + TLibDBFirebird::getInstance().Str(broken) +
              ")");
  EXPECT_TRUE(FetchAll(*db, "select VC from T where ID = 2")[0][0] == Value(broken));
  // Creates teste.fdb in the same folder as unicode.fdb, with the default WIN1252 character set.
  auto win = CreateFirebirdDatabase(dir);
  win->Execute("create table T (ID integer, VC varchar(20000))");
  // "ação " is 5 characters, so 20,000 characters go into varchar(20000).
  const std::string longText = Repeat("ação ", 4000);
  win->Execute("insert into T values (1, " + TLibDBFirebird::getInstance().Str(longText) + ")");
  EXPECT_TRUE(FetchAll(*win, "select VC from T")[0][0] == Value(longText));
}

TEST(FirebirdUtf8, UndefinedWindows1252BytesReachAUtf8DatabaseUnchanged) {
  // Bytes 81, 8D, 8F, 90 and 9D of a WIN1252 (or NONE) column of an old database, copied as
  // literals into a new UTF8 database.
  TempDir dir;
  auto velho = CreateFirebirdDatabase(dir, "velho.fdb");
  velho->Execute(
      "create table T (ID integer not null primary key, W varchar(10) character set "
      "WIN1252, N varchar(10) character set NONE)");
  const std::string raw = "\x81\x8D\x8F\x90\x9D";
  // The casts to OCTETS store the five bytes as they are, with no conversion by either column's
  // character set.
  velho->Execute(
      "insert into T values (1, cast(? as varchar(10) character set octets), "
      "cast(? as varchar(10) character set octets))",
      {Bytes{raw}, Bytes{raw}});
  const auto old = FetchAll(*velho, "select W, N from T");
  ASSERT_EQ(old.size(), 1u);
  const std::string text = Win1252::ToUtf8(raw);
  // Both the WIN1252 and the NONE column must read back as the UTF-8 that Win1252::ToUtf8 gives
  // for those bytes.
  EXPECT_EQ(Describe(old[0]), Describe(Row{text, text}));

  auto novo = CreateUtf8Database(dir);
  novo->Execute("create table T (ID integer not null primary key, W varchar(10), N varchar(10))");
  // The text read from the old database is copied as literals into the UTF8 one and must come back
  // unchanged.
  novo->Execute("insert into T values (1, " + Quoted(std::get<std::string>(old[0][0])) + ", " +
                Quoted(std::get<std::string>(old[0][1])) + ")");
  EXPECT_EQ(Describe(FetchAll(*novo, "select W, N from T")[0]), Describe(Row{text, text}));
}

TEST(FirebirdUtf8, ACharacterAWin1252DatabaseCannotHoldIsRefusedNotReplaced) {
  TempDir dir;
  auto db = CreateFirebirdDatabase(dir);
  db->Execute("create table T (ID integer not null primary key, VC varchar(10))");
  // The same character is tried once as a literal and once as a parameter. Each must fail with
  // SQLSTATE 22018 and a message that contains Ω.
  for (const auto& run :
       {std::function<void()>([&] { db->Execute("insert into T values (1, 'aΩb')"); }),
        std::function<void()>(
            [&] { db->Execute("insert into T values (2, ?)", {std::string("aΩb")}); })}) {
    try {
      run();
      ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
      EXPECT_EQ(e.SqlState(), "22018");
      EXPECT_NE(std::string(e.what()).find("Ω"), std::string::npos) << e.what();
    }
  }
  // Neither refused insert left a row.
  EXPECT_TRUE(FetchAll(*db, "select ID from T").empty());

  // The server's own refusal, in a UTF8 database with a WIN1252 column, has the same state.
  auto unicode = CreateUtf8Database(dir);
  unicode->Execute("create table T (ID integer, VC varchar(10) character set WIN1252)");
  try {
    unicode->Execute("insert into T values (1, 'aΩb')");
    ADD_FAILURE() << "no error";
  } catch (const DatabaseError& e) {
    // The same SQLSTATE as the refusals above, so callers can handle both kinds alike.
    EXPECT_EQ(e.SqlState(), "22018") << e.what();
  }
}

}  // namespace
}  // namespace lunavia::test
