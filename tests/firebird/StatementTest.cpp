// Statement execution: automatic commit, text passed through untouched, errors, rows
// affected, cursors.

#include "FirebirdTestDatabase.h"

#include <gtest/gtest.h>

#include <thread>

namespace lunavia::test {
namespace {

// Each test gets a new database file in its own temporary folder. The primary key on ID lets tests
// force duplicate-key errors.
class FirebirdStatements : public ::testing::Test {
protected:
  void SetUp() override {
    db_ = CreateFirebirdDatabase(dir_);
    db_->Execute("create table A (ID integer not null primary key, NOME varchar(20), HORA time)");
  }

  // The IDs of table A as another connection sees them: only committed rows.
  std::string CommittedIds() {
    TFirebirdConnection other(FirebirdParams(dir_.File("teste.fdb")));
    other.Open();
    std::string ids;
    for (const Row& row : FetchAll(other, "select ID from A order by ID"))
      ids += (ids.empty() ? "" : ",") + std::to_string(std::get<std::int64_t>(row[0]));
    return ids;
  }

  TempDir dir_;
  std::unique_ptr<TFirebirdConnection> db_;
};

TEST_F(FirebirdStatements, EachStatementIsCommittedAndAFailureKeepsEarlierOnes) {
  db_->Execute("insert into A (ID) values (1)");
  db_->Execute("insert into A (ID) values (?)", {std::int64_t{2}});
  // The duplicate of ID 1 fails, yet rows 1 and 2 remain and row 3 still goes in afterwards, so a
  // failure undoes only its own statement.
  EXPECT_THROW(db_->Execute("insert into A (ID) values (1)"), DatabaseError);
  db_->Execute("insert into A (ID) values (3)");
  EXPECT_EQ(CommittedIds(), "1,2,3");
}

TEST_F(FirebirdStatements, ExecuteBlockThatFailsHalfwayLeavesNoneOfItsRows) {
  db_->Execute("insert into A (ID) values (1)");
  // CR LF line breaks are used throughout. The third insert duplicates ID 1, so 10 and 11, already
  // inserted inside the block, must not survive either.
  const std::string block =
      "Execute Block\r\nAs\r\nBegin\r\n"
      "  insert into A (ID) values (10);\r\n"
      "  insert into A (ID) values (11);\r\n"
      "  insert into A (ID) values (1);\r\n"
      "  insert into A (ID) values (12);\r\n"
      "end";
  EXPECT_THROW(db_->Execute(block), DatabaseError);
  EXPECT_EQ(CommittedIds(), "1");
}

TEST_F(FirebirdStatements, ColonsAndQuestionMarksInTextReachTheServerUntouched) {
  // :V and :N are block variables, and '?' sits inside string literals. Taken as parameter markers
  // they would need parameters that are not given, which MisuseIsAUsageError shows is refused.
  db_->Execute(
      "execute block as\r\n"
      "  declare variable V integer = 5;\r\n"
      "  declare variable N varchar(20);\r\n"
      "begin\r\n"
      "  N = 'a:b ?';\r\n"
      "  insert into A (ID, NOME, HORA) values (:V, :N, '14:30:00');\r\n"
      "  select max(ID) + 1 from A into :V;\r\n"
      "  insert into A (ID, NOME, HORA) values (:V, ':V', '23:59:59');\r\n"
      "end");
  const auto rows = FetchAll(*db_, "select ID, NOME, HORA from A order by ID");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Describe(rows[0]), R"((int:5, text:"a:b ?", time:14:30:00.0000))");
  EXPECT_EQ(Describe(rows[1]), R"((int:6, text:":V", time:23:59:59.0000))");
  EXPECT_EQ(Describe(FetchAll(*db_, "select ':x ?' from rdb$database").at(0)), R"((text:":x ?"))");
}

TEST_F(FirebirdStatements, ServerErrorsKeepMessageSqlCodeAndSqlState) {
  db_->Execute("insert into A (ID) values (1)");
  try {
    // The duplicate is sent through a parameter, so the error path of a statement with parameters
    // is the one checked.
    db_->Execute("insert into A (ID) values (?)", {std::int64_t{1}});
    FAIL() << "a duplicate key was accepted";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(e.SqlCode(), -803);
    EXPECT_EQ(e.SqlState(), "23000");
    EXPECT_NE(e.ServerMessage().find("violation of PRIMARY or UNIQUE KEY constraint"),
              std::string::npos)
        << e.ServerMessage();
    // A statement error carries no Portuguese prefix: what() is exactly the server's message.
    EXPECT_EQ(std::string(e.what()), e.ServerMessage());
  }
  try {
    db_->Execute("selec 1 from rdb$database");
    FAIL() << "bad SQL was accepted";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(e.SqlCode(), -104);
    EXPECT_EQ(e.SqlState(), "42000");
  }
}

TEST_F(FirebirdStatements, ExecuteReturnsRowsAffected) {
  // Traced counts: DDL 0; insert 1 (A={1}); insert-select copies 1 row, giving {1,2}; the next
  // copies 2, giving {1,2,3,4}; update 4; none above 100; delete ID>=3 removes 3 and 4; select
  // counts 0.
  EXPECT_EQ(db_->Execute("create table B (X integer)"), 0);
  EXPECT_EQ(db_->Execute("insert into A (ID) values (1)"), 1);
  EXPECT_EQ(db_->Execute("insert into A (ID) select 1 + ID from A"), 1);
  EXPECT_EQ(db_->Execute("insert into A (ID) select 2 + ID from A"), 2);
  EXPECT_EQ(db_->Execute("update A set NOME = 'x'"), 4);
  EXPECT_EQ(db_->Execute("update A set NOME = 'y' where ID > 100"), 0);
  EXPECT_EQ(db_->Execute("delete from A where ID >= ?", {std::int64_t{3}}), 2);
  EXPECT_EQ(db_->Execute("select * from A"), 0);
  EXPECT_EQ(CommittedIds(), "1,2");
}

TEST_F(FirebirdStatements, CursorOverInsertReturningGivesTheRowAndCommits) {
  // The RETURNING values come through the cursor: ID 7 gives 70 and "sete". Once the cursor is
  // drained, another connection sees ID 7.
  auto cursor = db_->OpenCursor("insert into A (ID, NOME) values (?, ?) returning ID * 10, NOME",
                                {std::int64_t{7}, std::string("sete")});
  Row row;
  ASSERT_TRUE(cursor->Fetch(row));
  EXPECT_EQ(Describe(row), R"((int:70, text:"sete"))");
  EXPECT_FALSE(cursor->Fetch(row));
  EXPECT_EQ(CommittedIds(), "7");
}

TEST_F(FirebirdStatements, CursorKeepsWorkingAfterTheConnectionCloses) {
  for (int id = 1; id <= 3; ++id) db_->Execute("insert into A (ID) values (?)", {std::int64_t{id}});
  auto cursor = db_->OpenCursor("select ID from A order by ID");
  Row row;
  ASSERT_TRUE(cursor->Fetch(row));
  // Closed after the first fetch, yet rows 2 and 3 must still come from the cursor, while the
  // connection refuses new statements with UsageError.
  db_->Close();
  EXPECT_FALSE(db_->Connected());
  std::string ids = Describe(row);
  while (cursor->Fetch(row)) ids += Describe(row);
  EXPECT_EQ(ids, "(int:1)(int:2)(int:3)");
  EXPECT_THROW(db_->Execute("delete from A"), UsageError);
}

TEST_F(FirebirdStatements, MisuseIsAUsageError) {
  // The misuses are a missing parameter, an extra parameter, a parameter with no marker, a
  // transaction statement and hour 24. Each must be a UsageError, and none may leave a row behind.
  EXPECT_THROW(db_->Execute("insert into A (ID) values (?)"), UsageError);
  EXPECT_THROW(db_->Execute("insert into A (ID) values (?)", {std::int64_t{1}, std::int64_t{2}}),
               UsageError);
  EXPECT_THROW(db_->Execute("insert into A (ID) values (1)", {std::int64_t{1}}), UsageError);
  EXPECT_THROW(db_->Execute("commit"), UsageError);
  EXPECT_THROW(db_->Execute("insert into A (ID, HORA) values (1, ?)", {Time{24, 0, 0, 0}}),
               UsageError);
  EXPECT_EQ(CommittedIds(), "");
}

TEST_F(FirebirdStatements, UsableFromAWorkerThread) {
  std::string seen;
  // Opened here, used there.
  std::thread worker([&] {
    db_->Execute("insert into A (ID, NOME) values (?, ?)", {std::int64_t{9}, std::string("nove")});
    seen = Describe(FetchAll(*db_, "select ID, NOME from A").at(0));
  });
  worker.join();
  EXPECT_EQ(seen, R"((int:9, text:"nove"))");
  EXPECT_EQ(CommittedIds(), "9");
}

}  // namespace
}  // namespace lunavia::test
