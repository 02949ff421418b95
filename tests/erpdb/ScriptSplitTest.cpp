/*
 * Feeds each SplitCase script to SplitSqlScript and expects the listed statements, without
 * terminators and trimmed. A ';' inside quotes or comments does not end a statement. SET TERM
 * changes the terminator. COMMIT lines are dropped. A script with only blanks and comments gives
 * nothing. The last lambda names each case after its name field.
 */
#include "erpdb/ErpSchema.h"

#include <gtest/gtest.h>

namespace lunavia::erpdb {
namespace {

struct SplitCase {
  const char* name;
  const char* script;
  std::vector<std::string> statements;
};

// Makes a failure message show the case name instead of the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << c.name;
}

class SplitSqlScriptTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitSqlScriptTest, CutsStatementsLikeIsql) {
  EXPECT_EQ(SplitSqlScript(GetParam().script), GetParam().statements);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitSqlScriptTest,
    ::testing::Values(
        SplitCase{"Plain",
                  "CREATE TABLE A (X INTEGER);\n\nCREATE SEQUENCE G;\n",
                  {"CREATE TABLE A (X INTEGER)", "CREATE SEQUENCE G"}},
        SplitCase{
            "LastWithoutTerminator", "SELECT 1 FROM RDB$DATABASE", {"SELECT 1 FROM RDB$DATABASE"}},
        SplitCase{"TerminatorInQuotes",
                  "INSERT INTO A VALUES ('a;b', 'it''s;');\nX;",
                  {"INSERT INTO A VALUES ('a;b', 'it''s;')", "X"}},
        SplitCase{"TerminatorInComments",
                  "/* head; comment */\n-- line; comment\nA /* in; */ B;\n-- tail;\n",
                  {"A /* in; */ B"}},
        SplitCase{"SetTerm",
                  "SET TERM ^ ;\nCREATE TRIGGER T FOR A AS BEGIN X = 1; END^\nSET TERM ; ^\nY;",
                  {"CREATE TRIGGER T FOR A AS BEGIN X = 1; END", "Y"}},
        SplitCase{"CommitLeftOut", "A;\ncommit;\nCOMMIT WORK;\nB;", {"A", "B"}},
        SplitCase{"Empty", "  \n/* nothing */\n;;", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both embedded schema texts must hold their main CREATE TABLE.
TEST(EmbeddedSchemaTest, HoldsBothFiles) {
  EXPECT_NE(ErpSchemaSql().find("CREATE TABLE CLIENTES ("), std::string_view::npos);
  EXPECT_NE(AuditSchemaSql().find("CREATE TABLE AUDITORIA ("), std::string_view::npos);
  // Windows-1252 accents would break the byte-exact embedding only if the file changed
  // encoding; the schema keeps to ASCII.
  for (const char ch : ErpSchemaSql()) ASSERT_LT(static_cast<unsigned char>(ch), 0x80);
}

}  // namespace
}  // namespace lunavia::erpdb
