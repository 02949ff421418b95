// Explicit transactions: one connection, and two databases committed together.

#include "FirebirdTestDatabase.h"

#include <firebird/Interface.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace lunavia::test {
namespace {

// The IDs of table A in `file` as a fresh attachment sees them: only committed rows.
std::string CommittedIds(const TempDir& dir, const std::string& file) {
  // A second, fresh connection runs under its own transaction, so it sees only what has been
  // committed to the file, never the open work of the fixture's connection. Joining the IDs with
  // commas gives "1,2,3" for three rows and "" for an empty table.
  TFirebirdConnection other(FirebirdParams(dir.File(file)));
  other.Open();
  std::string ids;
  for (const Row& row : FetchAll(other, "select ID from A order by ID"))
    ids += (ids.empty() ? "" : ",") + std::to_string(std::get<std::int64_t>(row[0]));
  return ids;
}

// Both databases live in one TempDir. Each starts with table A holding a single committed row with
// ID 1 and a NULL T. The tests judge every commit or rollback against that row.
class FirebirdTransactions : public ::testing::Test {
protected:
  void SetUp() override {
    novo_ = CreateFirebirdDatabase(dir_, "novo.fdb");
    velho_ = CreateFirebirdDatabase(dir_, "velho.fdb");
    for (auto* db : {novo_.get(), velho_.get()}) {
      // T is a text blob, so the transaction tests also cover blobs written and read inside a
      // transaction.
      db->Execute("create table A (ID integer not null primary key, T blob sub_type text)");
      db->Execute("insert into A (ID) values (1)");
    }
  }

  TempDir dir_;
  std::unique_ptr<TFirebirdConnection> novo_;
  std::unique_ptr<TFirebirdConnection> velho_;
};

TEST_F(FirebirdTransactions, StatementsInsideAreHiddenUntilCommitAndSeeEachOther) {
  // After Begin, statements sent to novo_ run inside this transaction instead of committing one by
  // one. The rest of the test depends on that.
  TTransaction transaction = TTransaction::Begin(*novo_);
  novo_->Execute("insert into A (ID, T) values (?, ?)", {std::int64_t{2}, std::string("dois")});
  novo_->Execute("update A set T = 'um' where ID = 1");
  // Neither the insert nor the update is visible yet to a fresh attachment, which still sees only
  // the row from SetUp.
  EXPECT_EQ(CommittedIds(dir_, "novo.fdb"), "1");
  // The transaction's own cursors read its uncommitted rows, blobs included.
  const auto rows = FetchAll(*novo_, "select ID, T from A order by ID");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Describe(rows[0]) + " " + Describe(rows[1]),
            "(int:1, text:\"um\") (int:2, text:\"dois\")");
  // Commit ends the transaction: Active() turns false and both changes become visible to other
  // attachments at once.
  transaction.Commit();
  EXPECT_FALSE(transaction.Active());
  EXPECT_EQ(CommittedIds(dir_, "novo.fdb"), "1,2");
  // Afterwards every statement commits on its own again.
  novo_->Execute("insert into A (ID) values (3)");
  EXPECT_EQ(CommittedIds(dir_, "novo.fdb"), "1,2,3");
}

TEST_F(FirebirdTransactions, DestroyingOrRollingBackLeavesTheDatabaseAsItWas) {
  {
    // This transaction is destroyed at the closing brace without Commit. The insert of 2 and the
    // delete of 1 are both undone, and row 1 stays.
    TTransaction transaction = TTransaction::Begin(*novo_);
    novo_->Execute("insert into A (ID) values (2)");
    novo_->Execute("delete from A where ID = 1");
  }
  EXPECT_EQ(CommittedIds(dir_, "novo.fdb"), "1");
  TTransaction transaction = TTransaction::Begin(*novo_);
  novo_->Execute("insert into A (ID) values (3)");
  // Rollback undoes the insert of 3 and ends the transaction, as destruction did in the block
  // above.
  transaction.Rollback();
  EXPECT_FALSE(transaction.Active());
  EXPECT_EQ(CommittedIds(dir_, "novo.fdb"), "1");
}

TEST_F(FirebirdTransactions, AFailingStatementUndoesOnlyItselfAndTheTransactionGoesOn) {
  TTransaction transaction = TTransaction::Begin(*novo_);
  novo_->Execute("insert into A (ID) values (2)");
  // ID 1 already exists, so this insert fails with DatabaseError. Only that statement is undone:
  // the insert of 2 before it and of 3 after it are both committed.
  EXPECT_THROW(novo_->Execute("insert into A (ID) values (1)"), DatabaseError);
  novo_->Execute("insert into A (ID) values (3)");
  transaction.Commit();
  EXPECT_EQ(CommittedIds(dir_, "novo.fdb"), "1,2,3");
}

TEST_F(FirebirdTransactions, JointTransactionCommitsBothDatabasesOrNeither) {
  {
    // One transaction spans both connections. Statements on either connection join it until it
    // ends.
    TTransaction transaction = TTransaction::Begin(*novo_, *velho_);
    novo_->Execute("insert into A (ID) values (2)");
    velho_->Execute("delete from A");
    // The delete on velho_ is not yet visible to a fresh attachment of velho.fdb.
    EXPECT_EQ(CommittedIds(dir_, "velho.fdb"), "1");
  }
  EXPECT_EQ(CommittedIds(dir_, "novo.fdb"), "1");
  // Destroying the joint transaction undid the work in both databases, not just in one of them.
  EXPECT_EQ(CommittedIds(dir_, "velho.fdb"), "1");

  TTransaction transaction = TTransaction::Begin(*novo_, *velho_);
  novo_->Execute("insert into A (ID) values (2)");
  velho_->Execute("delete from A");
  // Inside the transaction, velho_'s own cursor already sees its delete.
  EXPECT_EQ(FetchAll(*velho_, "select ID from A").size(), 0u);
  // Prepare is the first phase only. Nothing is visible to others until Commit, as the next check
  // on novo.fdb shows.
  transaction.Prepare();
  EXPECT_EQ(CommittedIds(dir_, "novo.fdb"), "1");
  transaction.Commit();
  EXPECT_EQ(CommittedIds(dir_, "novo.fdb"), "1,2");
  EXPECT_EQ(CommittedIds(dir_, "velho.fdb"), "");
}

TEST_F(FirebirdTransactions, MisuseIsRefused) {
  // While novo_ is in a transaction, every call below that would start a second one, or end this
  // one the wrong way, throws UsageError.
  TTransaction transaction = TTransaction::Begin(*novo_);
  EXPECT_THROW(TTransaction::Begin(*novo_), UsageError);
  // A joint start that includes a connection already in a transaction is refused. So is a joint
  // start that names the same connection twice.
  EXPECT_THROW(TTransaction::Begin(*velho_, *novo_), UsageError);
  EXPECT_THROW(TTransaction::Begin(*velho_, *velho_), UsageError);
  // A transaction-control statement sent as plain SQL is refused while a TTransaction owns the
  // connection.
  EXPECT_THROW(novo_->Execute("commit"), UsageError);
  transaction.Commit();
  // A second Commit on a transaction that has already ended is refused.
  EXPECT_THROW(transaction.Commit(), UsageError);
  // This connection is never opened, so Begin on it is refused.
  TFirebirdConnection closed(FirebirdParams(dir_.File("novo.fdb")));
  EXPECT_THROW(TTransaction::Begin(closed), UsageError);
  // The refused joint start left VELHO free for a transaction of its own.
  TTransaction other = TTransaction::Begin(*velho_);
  other.Commit();
}

TEST_F(FirebirdTransactions, ACursorLeftOpenCannotReadPastTheEndOfItsTransaction) {
  // Committed before the transaction, so the cursor has two rows. After the first Fetch, one row
  // is still waiting.
  novo_->Execute("insert into A (ID) values (2)");
  std::unique_ptr<ICursor> cursor;
  {
    TTransaction transaction = TTransaction::Begin(*novo_);
    cursor = novo_->OpenCursor("select ID from A order by ID");
    Row row;
    ASSERT_TRUE(cursor->Fetch(row));
  }
  Row row;
  // The transaction ended at the closing brace. Reading the remaining row through the cursor
  // afterwards throws UsageError.
  EXPECT_THROW(cursor->Fetch(row), UsageError);
}

}  // namespace
}  // namespace lunavia::test

namespace lunavia::test {
namespace {

// Raw client calls that leave a joint transaction prepared in two databases, as a process
// killed between the two phases of its commit does.
class RawStatus {
public:
  // Owns one status object from the master interface and wraps it in a CheckStatusWrapper, so
  // failing calls record errors instead of throwing.
  RawStatus() : status_(Firebird::fb_get_master_interface()->getStatus()), wrapper_(status_) {}
  ~RawStatus() { status_->dispose(); }
  // Each use of &st first checks the state left by the previous call and throws it as
  // std::runtime_error, then hands out the wrapper for the next call. A trailing (void)&st
  // therefore checks the last call of a function.
  Firebird::CheckStatusWrapper* operator&() {
    if (wrapper_.getState() & Firebird::IStatus::STATE_ERRORS) {
      char text[512];
      // Formats the status into at most 512 bytes; longer messages are cut to fit.
      Firebird::fb_get_master_interface()->getUtilInterface()->formatStatus(text, sizeof text,
                                                                            status_);
      throw std::runtime_error(text);
    }
    return &wrapper_;
  }

private:
  Firebird::IStatus* status_;
  Firebird::CheckStatusWrapper wrapper_;
};

// Attaches through the dispatcher with a DPB that carries only the user name. The builder and the
// provider are released once the attachment exists.
Firebird::IAttachment* RawAttach(const std::string& path) {
  RawStatus st;
  Firebird::IMaster* master = Firebird::fb_get_master_interface();
  Firebird::IXpbBuilder* dpb =
      master->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
  dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
  Firebird::IProvider* provider = master->getDispatcher();
  Firebird::IAttachment* attachment =
      provider->attachDatabase(&st, path.c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
  provider->release();
  dpb->dispose();
  (void)&st;
  return attachment;
}

void RawExecute(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
                const std::string& sql) {
  RawStatus st;
  // Runs the statement with no parameters and no output. The argument 3 is the SQL dialect.
  attachment->execute(&st, transaction, 0, sql.c_str(), 3, nullptr, nullptr, nullptr, nullptr);
  (void)&st;
}

// The number of the transaction `transaction` in the database of `attachment`.
std::int64_t RawTransactionNumber(Firebird::IAttachment* attachment,
                                  Firebird::ITransaction* transaction) {
  RawStatus st;
  // The query returns one row and one column. The column's offset in the message buffer comes from
  // the metadata, and 8 bytes are copied from there into number.
  Firebird::IResultSet* rows =
      attachment->openCursor(&st, transaction, 0, "select current_transaction from rdb$database", 3,
                             nullptr, nullptr, nullptr, nullptr, 0);
  Firebird::IMessageMetadata* meta = rows->getMetadata(&st);
  std::vector<unsigned char> buffer(meta->getMessageLength(&st));
  rows->fetchNext(&st, buffer.data());
  std::int64_t number = 0;
  std::memcpy(&number, buffer.data() + meta->getOffset(&st, 0), sizeof number);
  meta->release();
  rows->close(&st);
  (void)&st;
  return number;
}

// Holds the number that each database gave to its part of the same joint transaction.
// CommitPreparedPart needs that number to find the part again.
struct PreparedParts {
  std::int64_t novo = 0;
  std::int64_t velho = 0;
};

// Inserts ID 2 into A of both databases in one joint transaction, prepares it and lets go of
// it without committing: the state a process killed between the two phases leaves.
PreparedParts LeavePreparedInBoth(const std::string& novo, const std::string& velho) {
  RawStatus st;
  Firebird::IAttachment* n = RawAttach(novo);
  Firebird::IAttachment* v = RawAttach(velho);
  // The DTC builder starts one transaction over both attachments, so the client runs a two-phase
  // commit across them.
  Firebird::IDtcStart* builder = Firebird::fb_get_master_interface()->getDtc()->startBuilder(&st);
  builder->addAttachment(&st, n);
  builder->addAttachment(&st, v);
  Firebird::ITransaction* transaction = builder->start(&st);
  RawExecute(n, transaction, "insert into A (ID) values (2)");
  RawExecute(v, transaction, "insert into A (ID) values (2)");
  // The numbers must be read before prepare, while the transaction can still run statements.
  PreparedParts parts{RawTransactionNumber(n, transaction), RawTransactionNumber(v, transaction)};
  // After prepare, disconnect lets go of the handle without committing or rolling back. Both parts
  // stay prepared in their databases.
  transaction->prepare(&st, 0, nullptr);
  transaction->disconnect(&st);
  n->detach(&st);
  v->detach(&st);
  (void)&st;
  return parts;
}

// Commits the prepared part `number` of one database only.
void CommitPreparedPart(const std::string& path, std::int64_t number) {
  RawStatus st;
  Firebird::IAttachment* attachment = RawAttach(path);
  // The number is cut to 32 bits and passed as four bytes in host byte order, to identify the
  // prepared part to reconnect.
  const auto id = static_cast<std::uint32_t>(number);
  unsigned char bytes[4];
  std::memcpy(bytes, &id, sizeof bytes);
  Firebird::ITransaction* part = attachment->reconnectTransaction(&st, sizeof bytes, bytes);
  // Only this database's part is committed. The partner database still holds its prepared part.
  part->commit(&st);
  attachment->detach(&st);
  (void)&st;
}

// The transactions still in limbo in `path`, read without resolving anything.
std::int64_t InLimbo(const std::string& path) {
  RawStatus st;
  Firebird::IAttachment* attachment = RawAttach(path);
  Firebird::ITransaction* transaction = attachment->startTransaction(&st, 0, nullptr);
  // Counts the rows of RDB$TRANSACTIONS in state 1, inside a plain transaction that commits and
  // detaches afterwards.
  Firebird::IResultSet* rows = attachment->openCursor(
      &st, transaction, 0,
      "select cast(count(*) as bigint) from RDB$TRANSACTIONS where RDB$TRANSACTION_STATE = 1", 3,
      nullptr, nullptr, nullptr, nullptr, 0);
  Firebird::IMessageMetadata* meta = rows->getMetadata(&st);
  std::vector<unsigned char> buffer(meta->getMessageLength(&st));
  rows->fetchNext(&st, buffer.data());
  std::int64_t count = 0;
  std::memcpy(&count, buffer.data() + meta->getOffset(&st, 0), sizeof count);
  meta->release();
  rows->close(&st);
  transaction->commit(&st);
  attachment->detach(&st);
  (void)&st;
  return count;
}

using FirebirdLimbo = FirebirdTransactions;

TEST_F(FirebirdLimbo, PreparedInBothIsRolledBackEverywhereWhenEitherIsOpened) {
  // The fixture's connections are closed first, so only the raw attachments touch the files while
  // the limbo state is built.
  novo_.reset();
  velho_.reset();
  // Neither part was committed. Once this returns, each database has one transaction in limbo.
  LeavePreparedInBoth(dir_.File("novo.fdb"), dir_.File("velho.fdb"));
  ASSERT_EQ(InLimbo(dir_.File("novo.fdb")), 1);
  ASSERT_EQ(InLimbo(dir_.File("velho.fdb")), 1);

  TFirebirdConnection velho(FirebirdParams(dir_.File("velho.fdb")));
  // Opening one database settles the limbo in both. With no part committed anywhere, both are
  // rolled back and neither file gets ID 2.
  velho.Open();
  EXPECT_EQ(InLimbo(dir_.File("novo.fdb")), 0);
  EXPECT_EQ(InLimbo(dir_.File("velho.fdb")), 0);
  EXPECT_EQ(CommittedIds(dir_, "novo.fdb"), "1");
  EXPECT_EQ(CommittedIds(dir_, "velho.fdb"), "1");
}

TEST_F(FirebirdLimbo, PartLeftWhenTheOtherCommittedIsCommitted) {
  novo_.reset();
  velho_.reset();
  const PreparedParts parts = LeavePreparedInBoth(dir_.File("novo.fdb"), dir_.File("velho.fdb"));
  // The novo part is committed by hand, so only velho keeps a prepared part.
  CommitPreparedPart(dir_.File("novo.fdb"), parts.novo);
  ASSERT_EQ(InLimbo(dir_.File("velho.fdb")), 1);

  TFirebirdConnection velho(FirebirdParams(dir_.File("velho.fdb")));
  // Opening velho finds its partner already committed and commits its own part too, so both files
  // end with "1,2".
  velho.Open();
  EXPECT_EQ(InLimbo(dir_.File("velho.fdb")), 0);
  EXPECT_EQ(CommittedIds(dir_, "novo.fdb"), "1,2");
  EXPECT_EQ(CommittedIds(dir_, "velho.fdb"), "1,2");
}

TEST_F(FirebirdLimbo, UnreachablePartnerIsExplainedAndNothingIsDecided) {
  novo_.reset();
  velho_.reset();
  LeavePreparedInBoth(dir_.File("novo.fdb"), dir_.File("velho.fdb"));
  // Renaming novo.fdb makes the partner unreachable at the path the prepared transaction recorded.
  std::filesystem::rename(dir_.File("novo.fdb"), dir_.File("longe.fdb"));

  TFirebirdConnection velho(FirebirdParams(dir_.File("velho.fdb")));
  try {
    // Open must fail rather than decide alone. The message has to name the missing partner's path
    // in quotes.
    velho.Open();
    FAIL() << "a gravação pendente não pode ser decidida sem o outro banco";
  } catch (const DatabaseError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("\"" + dir_.File("novo.fdb") + "\" estiver disponível"),
              std::string::npos)
        << message;
  }
  // The failed Open left velho's part in limbo, undecided.
  EXPECT_EQ(InLimbo(dir_.File("velho.fdb")), 1);

  std::filesystem::rename(dir_.File("longe.fdb"), dir_.File("novo.fdb"));
  // With the partner back, a second Open settles the limbo as a rollback, so velho is left with
  // only ID 1.
  velho.Open();
  EXPECT_EQ(InLimbo(dir_.File("velho.fdb")), 0);
  EXPECT_EQ(CommittedIds(dir_, "velho.fdb"), "1");
}

}  // namespace
}  // namespace lunavia::test
