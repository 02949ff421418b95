// Text reaches the database byte-exact as Windows-1252 and comes back as the same UTF-8.

#include "FirebirdTestDatabase.h"
#include "strings/Win1252.h"

#include <gtest/gtest.h>

namespace lunavia::test {
namespace {

std::string AllBytes() {
  std::string raw(256, '\0');
  for (int i = 0; i < 256; ++i) raw[i] = static_cast<char>(i);
  return raw;
}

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
    db_->Execute(
        "create table T (ID integer not null primary key,"
        " VC varchar(256) character set WIN1252, TB blob sub_type text character set WIN1252,"
        " CH char(6))");
  }

  // What the server itself holds for row `id`: the raw bytes of VC and of TB and their
  // lengths, independent of the program's codec.
  std::string StoredBytes(std::int64_t id) {
    const auto rows = FetchAll(*db_,
                               "select cast(VC as varchar(256) character set octets),"
                               " octet_length(VC), cast(TB as blob sub_type binary),"
                               " octet_length(TB) from T where ID = ?",
                               {id});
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
  const std::string text = Win1252::ToUtf8(AllBytes());
  db_->Execute("insert into T (ID, VC, TB) values (1, ?, ?)", {text, text});
  EXPECT_EQ(StoredBytes(1), Describe(Row{Bytes{AllBytes()}, std::int64_t{256}, Bytes{AllBytes()},
                                         std::int64_t{256}}));
  EXPECT_EQ(ReadText(1), Describe(Row{text, text}));
}

TEST_F(FirebirdText, All256BytesThroughLiteralsAreStoredExactly) {
  // The NUL byte cannot sit inside statement text; it is joined in with ascii_char(0).
  const std::string rest = Win1252::ToUtf8(AllBytes().substr(1));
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
  for (int i = 0; i < 32768 / 5; ++i) text32k += piece;
  text32k += "ção";  // 32768 characters in all
  std::string big;
  for (int i = 0; i < 40000; ++i) big += piece;  // 200,000 characters

  db_->Execute("insert into T (ID, TB) values (1, ?)", {text32k});
  db_->Execute("insert into T (ID, TB) values (2, ?)", {big});
  const auto rows = FetchAll(*db_, "select TB, octet_length(TB) from T order by ID");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0][0] == Value(text32k));
  EXPECT_EQ(Describe(rows[0][1]), "int:32768");
  EXPECT_TRUE(rows[1][0] == Value(big));
  EXPECT_EQ(Describe(rows[1][1]), "int:200000");
}

TEST_F(FirebirdText, CharLosesPadBlanksVarCharKeepsTrailingBlanks) {
  db_->Execute("insert into T (ID, VC, CH) values (1, 'ab  ', 'ab')");
  db_->Execute("insert into T (ID, VC, CH) values (2, ?, ?)",
               {std::string(" c "), std::string(" c ")});
  const auto rows = FetchAll(*db_, "select VC, CH, octet_length(CH) from T order by ID");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Describe(rows[0]), R"((text:"ab  ", text:"ab", int:6))");
  EXPECT_EQ(Describe(rows[1]), R"((text:" c ", text:" c", int:6))");
}

}  // namespace
}  // namespace lunavia::test
