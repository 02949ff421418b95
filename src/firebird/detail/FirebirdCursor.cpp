/*
 * Runs one SQL statement and hands its rows out one at a time. The constructor prepares the
 * statement in a private transaction or in the session's explicit one and binds the parameters
 * through InputMessage. It then either opens a result set or executes at once, keeping any single
 * output row in buffer_. Fetch decodes rows through the RowDecoder. Finish ends everything and
 * commits only a private transaction.
 */
#include "FirebirdCursor.h"

namespace lunavia::firebird {

FirebirdCursor::FirebirdCursor(std::shared_ptr<Session> session, const std::string& sql,
                               const std::vector<Value>& params)
    : session_(std::move(session)), explicit_(session_->explicitTransaction) {
  Firebird::IAttachment* attachment = session_->attachment.get();
  // Only a cursor outside an explicit transaction starts and owns one; inside an explicit one,
  // transaction_ stays empty, so Finish commits nothing.
  if (!explicit_) transaction_ = StartTransaction(attachment, status_);
  Firebird::ITransaction* transaction = CurrentTransaction();
  StatementKind kind;
  statement_ = Prepare(attachment, transaction, sql, status_, kind, session_->utf8);

  ThrowingStatus st(status_);
  const BlobContext blobs{attachment, transaction, &status_};
  Metadata inputMetadata(statement_->getInputMetadata(&st));
  std::optional<InputMessage> input;
  // A message is built when values were given or the statement has markers, so InputMessage
  // reports a count mismatch in either direction.
  if (!params.empty() || inputMetadata->getCount(&st) > 0)
    input.emplace(inputMetadata.get(), params, blobs, session_->utf8);

  outputMetadata_ = Metadata(statement_->getOutputMetadata(&st));
  decoder_.emplace(outputMetadata_.get(), status_, session_->utf8);
  // One output buffer, sized by the decoder's message length, is reused for every row.
  buffer_.assign(decoder_->MessageLength(), 0);

  if (kind == StatementKind::Rows) {
    resultSet_ = ResultSet(
        statement_->openCursor(&st, transaction, input ? input->Metadata() : nullptr,
                               input ? input->Buffer() : nullptr, outputMetadata_.get(), 0));
    return;
  }
  const bool hasOutput = !decoder_->Columns().empty();
  statement_->execute(
      &st, transaction, input ? input->Metadata() : nullptr, input ? input->Buffer() : nullptr,
      hasOutput ? outputMetadata_.get() : nullptr, hasOutput ? buffer_.data() : nullptr);
  // A statement with output keeps its one row for the first Fetch; one without output is finished,
  // and so committed, right away.
  singleRowPending_ = hasOutput;
  if (!singleRowPending_) Finish();
}

FirebirdCursor::~FirebirdCursor() {
  try {
    Finish();
  } catch (...) {
    // The handles' owners roll back and release what is left.
  }
}

bool FirebirdCursor::Fetch(Row& row) {
  if (done_) return false;
  try {
    const BlobContext blobs{session_->attachment.get(), CurrentTransaction(), &status_};
    if (singleRowPending_) {
      singleRowPending_ = false;
      decoder_->Decode(buffer_.data(), row, blobs);
      Finish();
      return true;
    }
    ThrowingStatus st(status_);
    // Any result other than RESULT_OK means no more rows and ends the cursor through Finish.
    if (resultSet_->fetchNext(&st, buffer_.data()) == Firebird::IStatus::RESULT_OK) {
      decoder_->Decode(buffer_.data(), row, blobs);
      return true;
    }
    Finish();
    return false;
  } catch (...) {
    // The result set and statement are dropped before the transaction, whose owner then rolls it
    // back, so the failure is not committed.
    done_ = true;
    resultSet_.Reset();
    statement_.Reset();
    transaction_.Reset();
    throw;
  }
}

Firebird::ITransaction* FirebirdCursor::CurrentTransaction() const {
  if (!explicit_) return transaction_.get();
  if (!explicit_->handle)
    throw UsageError("A transação em que o cursor foi aberto já foi encerrada.");
  return explicit_->handle.get();
}

void FirebirdCursor::Finish() {
  done_ = true;
  singleRowPending_ = false;
  if (resultSet_) {
    ThrowingStatus st(status_);
    resultSet_->close(&st);
    // A successful close has already released the result set, so the pointer is only given up.
    resultSet_.Release();
  }
  statement_.Reset();
  if (transaction_) Commit(transaction_, status_);
}

}  // namespace lunavia::firebird
