// Batches of statements sent as one Execute Block to a real Firebird database.

#include "FirebirdTestDatabase.h"
#include "ScriptedInteraction.h"

#include "database/DataSetUtils.h"
#include "database/FirebirdExecuteBlock.h"

#include <gtest/gtest.h>

namespace lunavia::test {
namespace {

std::string Insert(int id) {
  return "insert into T (ID) values (" + std::to_string(id) + ")";
}

// Each test gets a new database with table T, whose ID is the primary key. Rows runs its own
// count, so it shows only what the batch has already sent. ui_ counts the keep-alive calls made
// when a block is sent.
class ExecuteBlockOnFirebird : public ::testing::Test {
protected:
  void SetUp() override {
    db_ = CreateFirebirdDatabase(dir_);
    db_->Execute("create table T (ID integer not null primary key)");
  }
  int Rows() { return TLibDataSetUtils::Count(*db_, "T", ""); }

  TempDir dir_;
  std::unique_ptr<TFirebirdConnection> db_;
  ScriptedInteraction ui_;
};

// The block text uses CR LF line ends and indents each statement by two spaces. A semicolon is
// added only where the statement lacks one. The default batch size is 30.
TEST(ExecuteBlockText, LayoutOfABatch) {
  TempDir dir;
  auto db = CreateFirebirdDatabase(dir);
  db->Execute("create table CRCHEQUES (CODIGO integer)");
  db->Execute("create table X (A integer)");
  TLibDBFirebirdExecuteBlock batch(*db);
  EXPECT_EQ(batch.RecordCountForSQL(), 30);
  batch.AddSQL("insert into CRCHEQUES (CODIGO) values (1)").AddSQL("insert into X values (2);");
  EXPECT_EQ(batch.BatchText(),
            "Execute Block\r\nAs\r\nBegin\r\n"
            "  insert into CRCHEQUES (CODIGO) values (1);\r\n"
            "  insert into X values (2);\r\n"
            "end");
  // Sizes below 1, including 0 and negatives, are clamped to 1. The setter returns the batch, so
  // calls chain.
  batch.setRecordCountForSQL(0);
  EXPECT_EQ(batch.RecordCountForSQL(), 1);
  EXPECT_EQ(batch.setRecordCountForSQL(-4).RecordCountForSQL(), 1);
  // Two statements left collected still need a block, even with a batch size of 1.
  EXPECT_EQ(batch.BatchText(),
            "Execute Block\r\nAs\r\nBegin\r\n"
            "  insert into CRCHEQUES (CODIGO) values (1);\r\n"
            "  insert into X values (2);\r\n"
            "end");
  // ForceProcessing sends whatever is collected, whatever the batch size.
  batch.ForceProcessing();
  EXPECT_EQ(TLibDataSetUtils::Count(*db, "CRCHEQUES", "") + TLibDataSetUtils::Count(*db, "X", ""),
            2);
}

// Nothing is sent until the collected count reaches the batch size, 3 here. Each block sent calls
// keep-alive once.
TEST_F(ExecuteBlockOnFirebird, SendsFullBatchesAndTheRestOnDemand) {
  TLibDBFirebirdExecuteBlock batch(*db_, &ui_);
  batch.setRecordCountForSQL(3);
  batch.AddSQL(Insert(1)).AddSQL(Insert(2));
  EXPECT_EQ(Rows(), 0);
  batch.AddSQL(Insert(3));  // the third fills the batch
  EXPECT_EQ(Rows(), 3);
  EXPECT_TRUE(batch.Pending().empty());
  EXPECT_EQ(ui_.keepAlives, 1);
  batch.ForceProcessing();  // nothing collected: nothing sent
  EXPECT_EQ(ui_.keepAlives, 1);
  batch.AddSQL(Insert(4));
  batch.ForceProcessing();
  EXPECT_EQ(Rows(), 4);
  EXPECT_EQ(ui_.keepAlives, 2);
}

TEST_F(ExecuteBlockOnFirebird, DefaultSizeIsThirty) {
  TLibDBFirebirdExecuteBlock batch(*db_);
  for (int id = 1; id <= 29; ++id) batch.AddSQL(Insert(id));
  EXPECT_EQ(Rows(), 0);
  batch.AddSQL(Insert(30));
  EXPECT_EQ(Rows(), 30);
  EXPECT_TRUE(batch.Pending().empty());
}

// With size 1 every AddSQL sends at once. U does not exist yet, so that insert throws out of
// AddSQL and the statement stays collected. After U is created, the next AddSQL sends both
// statements in one block.
TEST_F(ExecuteBlockOnFirebird, SizeOneSendsEachStatementAlone) {
  TLibDBFirebirdExecuteBlock batch(*db_, &ui_);
  batch.setRecordCountForSQL(1);
  batch.AddSQL(Insert(1));
  EXPECT_EQ(Rows(), 1);
  batch.AddSQL(Insert(2) + ";");
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(ui_.keepAlives, 2);
  // A failed statement stays collected and goes again, in a block with the next one.
  EXPECT_THROW(batch.AddSQL("insert into U (ID) values (1)"), DatabaseError);
  EXPECT_EQ(batch.Pending().size(), 1u);
  db_->Execute("create table U (ID integer)");
  batch.AddSQL(Insert(3));
  EXPECT_TRUE(batch.Pending().empty());
  EXPECT_EQ(TLibDataSetUtils::Count(*db_, "U", ""), 1);
  EXPECT_EQ(Rows(), 3);
}

// The destructor sends the statements still collected.
TEST_F(ExecuteBlockOnFirebird, DestructionSendsTheRest) {
  {
    TLibDBFirebirdExecuteBlock batch(*db_);
    batch.AddSQL(Insert(1)).AddSQL(Insert(2));
    EXPECT_EQ(Rows(), 0);
  }
  EXPECT_EQ(Rows(), 2);
}

// The error text is the server message, then the block under "SQL executado", then the batch size
// under "Outros dados". The inner catch sees the duplicate key failure. The outer catch gets the
// same failure raised again when the destructor resends the two statements.
TEST_F(ExecuteBlockOnFirebird, FailedBatchReportsItsTextAndStaysCollected) {
  std::string first;
  std::string server;
  std::size_t pending = 0;
  std::string second;
  try {
    TLibDBFirebirdExecuteBlock batch(*db_);
    batch.setRecordCountForSQL(2);
    batch.AddSQL(Insert(7));
    try {
      batch.AddSQL(Insert(7));
    } catch (const DatabaseError& e) {
      first = e.what();
      // Cuts the server part off at the heading that starts the appended block text.
      server = e.ServerMessage().substr(0, e.ServerMessage().find("\r\n\r\nSQL executado:"));
      pending = batch.Pending().size();
    }
    EXPECT_EQ(Rows(), 0);  // the block is all or nothing
  } catch (const DatabaseError& e) {
    second = e.what();  // destruction sends the same statements again
  }
  EXPECT_NE(server.find("PRIMARY"), std::string::npos) << server;
  EXPECT_EQ(first, server +
                       "\r\n\r\nSQL executado:\r\n==============\r\n\r\n"
                       "Execute Block\r\nAs\r\nBegin\r\n"
                       "  insert into T (ID) values (7);\r\n"
                       "  insert into T (ID) values (7);\r\n"
                       "end\r\n\r\nOutros dados:\r\n=============\r\n\r\n"
                       "Número de registros no SQL: 2\r\n\r\n\r\n");
  EXPECT_EQ(pending, 2u);
  EXPECT_EQ(second, first);
}

// While another exception is already leaving the scope, the caller still receives that exception,
// not a DatabaseError from the batch. The two identical inserts leave no row.
TEST_F(ExecuteBlockOnFirebird, AnErrorAlreadyLeavingWins) {
  try {
    TLibDBFirebirdExecuteBlock batch(*db_);
    batch.AddSQL(Insert(1)).AddSQL(Insert(1));
    throw std::runtime_error("primeiro erro");
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "primeiro erro");
  }
  EXPECT_EQ(Rows(), 0);
}

}  // namespace
}  // namespace lunavia::test
