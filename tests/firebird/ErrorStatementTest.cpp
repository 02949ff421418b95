// A failed statement travels with its error (for the run log) without changing the message.

#include "FirebirdTestDatabase.h"

#include <gtest/gtest.h>

namespace lunavia::test {
namespace {

TEST(ErrorStatement, ExecuteAndCursorErrorsCarryTheirStatement) {
  TempDir dir;
  auto db = CreateFirebirdDatabase(dir);
  db->Execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)");
  db->Execute("INSERT INTO T VALUES (1)");
  const std::string statements[] = {"INSERT INTO T VALUES (1)", "SELECT NADA FROM T"};
  for (const std::string& sql : statements) {
    SCOPED_TRACE(sql);
    try {
      if (sql.rfind("SELECT", 0) == 0)
        db->OpenCursor(sql);
      else
        db->Execute(sql);
      ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
      EXPECT_EQ(e.Statement(), sql);
      EXPECT_EQ(std::string(e.what()).find(sql), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace lunavia::test
