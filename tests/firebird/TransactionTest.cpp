// Explicit transactions: one connection, and two databases committed together.

#include "FirebirdTestDatabase.h"

#include <gtest/gtest.h>

namespace lunavia::test {
namespace {

// The IDs of table A in `file` as a fresh attachment sees them: only committed rows.
std::string CommittedIds(const TempDir& dir, const std::string& file) {
  TFirebirdConnection other(FirebirdParams(dir.File(file)));
  other.Open();
  std::string ids;
  for (const Row& row : FetchAll(other, "select ID from A order by ID"))
    ids += (ids.empty() ? "" : ",") + std::to_string(std::get<std::int64_t>(row[0]));
  return ids;
}

class FirebirdTransactions : public ::testing::Test {
protected:
  void SetUp() override {
    novo_ = CreateFirebirdDatabase(dir_, "novo.fdb");
    velho_ = CreateFirebirdDatabase(dir_, "velho.fdb");
    for (auto* db : {novo_.get(), velho_.get()}) {
      db->Execute("create table A (ID integer not null primary key, T blob sub_type text)");
      db->Execute("insert into A (ID) values (1)");
    }
  }

  TempDir dir_;
  std::unique_ptr<TFirebirdConnection> novo_;
  std::unique_ptr<TFirebirdConnection> velho_;
};

TEST_F(FirebirdTransactions, StatementsInsideAreHiddenUntilCommitAndSeeEachOther) {
  TTransaction transaction = TTransaction::Begin(*novo_);
  novo_->Execute("insert into A (ID, T) values (?, ?)", {std::int64_t{2}, std::string("dois")});
  novo_->Execute("update A set T = 'um' where ID = 1");
  EXPECT_EQ(CommittedIds(dir_, "novo.fdb"), "1");
  // The transaction's own cursors read its uncommitted rows, blobs included.
  const auto rows = FetchAll(*novo_, "select ID, T from A order by ID");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Describe(rows[0]) + " " + Describe(rows[1]),
            "(int:1, text:\"um\") (int:2, text:\"dois\")");
  transaction.Commit();
  EXPECT_FALSE(transaction.Active());
  EXPECT_EQ(CommittedIds(dir_, "novo.fdb"), "1,2");
  // Afterwards every statement commits on its own again.
  novo_->Execute("insert into A (ID) values (3)");
  EXPECT_EQ(CommittedIds(dir_, "novo.fdb"), "1,2,3");
}

TEST_F(FirebirdTransactions, DestroyingOrRollingBackLeavesTheDatabaseAsItWas) {
  {
    TTransaction transaction = TTransaction::Begin(*novo_);
    novo_->Execute("insert into A (ID) values (2)");
    novo_->Execute("delete from A where ID = 1");
  }
  EXPECT_EQ(CommittedIds(dir_, "novo.fdb"), "1");
  TTransaction transaction = TTransaction::Begin(*novo_);
  novo_->Execute("insert into A (ID) values (3)");
  transaction.Rollback();
  EXPECT_FALSE(transaction.Active());
  EXPECT_EQ(CommittedIds(dir_, "novo.fdb"), "1");
}

TEST_F(FirebirdTransactions, AFailingStatementUndoesOnlyItselfAndTheTransactionGoesOn) {
  TTransaction transaction = TTransaction::Begin(*novo_);
  novo_->Execute("insert into A (ID) values (2)");
  EXPECT_THROW(novo_->Execute("insert into A (ID) values (1)"), DatabaseError);
  novo_->Execute("insert into A (ID) values (3)");
  transaction.Commit();
  EXPECT_EQ(CommittedIds(dir_, "novo.fdb"), "1,2,3");
}

TEST_F(FirebirdTransactions, JointTransactionCommitsBothDatabasesOrNeither) {
  {
    TTransaction transaction = TTransaction::Begin(*novo_, *velho_);
    novo_->Execute("insert into A (ID) values (2)");
    velho_->Execute("delete from A");
    EXPECT_EQ(CommittedIds(dir_, "velho.fdb"), "1");
  }
  EXPECT_EQ(CommittedIds(dir_, "novo.fdb"), "1");
  EXPECT_EQ(CommittedIds(dir_, "velho.fdb"), "1");

  TTransaction transaction = TTransaction::Begin(*novo_, *velho_);
  novo_->Execute("insert into A (ID) values (2)");
  velho_->Execute("delete from A");
  EXPECT_EQ(FetchAll(*velho_, "select ID from A").size(), 0u);
  transaction.Prepare();
  EXPECT_EQ(CommittedIds(dir_, "novo.fdb"), "1");
  transaction.Commit();
  EXPECT_EQ(CommittedIds(dir_, "novo.fdb"), "1,2");
  EXPECT_EQ(CommittedIds(dir_, "velho.fdb"), "");
}

TEST_F(FirebirdTransactions, MisuseIsRefused) {
  TTransaction transaction = TTransaction::Begin(*novo_);
  EXPECT_THROW(TTransaction::Begin(*novo_), UsageError);
  EXPECT_THROW(TTransaction::Begin(*velho_, *novo_), UsageError);
  EXPECT_THROW(TTransaction::Begin(*velho_, *velho_), UsageError);
  EXPECT_THROW(novo_->Execute("commit"), UsageError);
  transaction.Commit();
  EXPECT_THROW(transaction.Commit(), UsageError);
  TFirebirdConnection closed(FirebirdParams(dir_.File("novo.fdb")));
  EXPECT_THROW(TTransaction::Begin(closed), UsageError);
  // The refused joint start left VELHO free for a transaction of its own.
  TTransaction other = TTransaction::Begin(*velho_);
  other.Commit();
}

TEST_F(FirebirdTransactions, ACursorLeftOpenCannotReadPastTheEndOfItsTransaction) {
  novo_->Execute("insert into A (ID) values (2)");
  std::unique_ptr<ICursor> cursor;
  {
    TTransaction transaction = TTransaction::Begin(*novo_);
    cursor = novo_->OpenCursor("select ID from A order by ID");
    Row row;
    ASSERT_TRUE(cursor->Fetch(row));
  }
  Row row;
  EXPECT_THROW(cursor->Fetch(row), UsageError);
}

}  // namespace
}  // namespace lunavia::test
