#include "TransactionScope.h"

namespace lunavia::firebird {

TransactionScope::TransactionScope(std::vector<std::shared_ptr<Session>> sessions)
    : sessions_(std::move(sessions)), transaction_(std::make_shared<ExplicitTransaction>()) {
  for (const auto& session : sessions_) {
    if (session->explicitTransaction)
      throw UsageError("A conexão já está dentro de uma transação explícita.");
  }
  if (sessions_.size() == 1) {
    transaction_->handle = StartTransaction(sessions_.front()->attachment.get(), status_);
  } else {
    // Every participant gets the same parameters as a statement's own transaction; the
    // distributed transaction prepares all of them before committing any.
    const auto& tpb = TransactionParameters();
    ThrowingStatus st(status_);
    Firebird::IDtc* dtc = Master()->getDtc();
    Firebird::IDtcStart* builder = dtc->startBuilder(&st);
    try {
      for (const auto& session : sessions_)
        builder->addWithTpb(&st, session->attachment.get(), static_cast<unsigned>(tpb.size()),
                            tpb.data());
    } catch (...) {
      builder->dispose();
      throw;
    }
    // start() disposes of the builder when it succeeds; after a failure the builder is
    // left to the client library rather than risk disposing of it twice.
    transaction_->handle = Transaction(builder->start(&st));
  }
  for (const auto& session : sessions_) session->explicitTransaction = transaction_;
}

TransactionScope::~TransactionScope() {
  Rollback();
}

void TransactionScope::Detach() noexcept {
  for (const auto& session : sessions_) {
    if (session->explicitTransaction == transaction_) session->explicitTransaction.reset();
  }
}

void TransactionScope::Prepare() {
  if (prepared_) return;
  if (!transaction_->handle) throw UsageError("A transação já foi encerrada.");
  ThrowingStatus st(status_);
  transaction_->handle->prepare(&st, 0, nullptr);
  prepared_ = true;
}

void TransactionScope::Commit() {
  if (!transaction_->handle) throw UsageError("A transação já foi encerrada.");
  Prepare();
  try {
    firebird::Commit(transaction_->handle, status_);
  } catch (const DatabaseError& error) {
    // Prepared work may already be committed in one database: rolling back the others would
    // split it. It is left prepared (in limbo) for ResolveLimbo to finish on the next open.
    Firebird::ITransaction* prepared = transaction_->handle.Release();
    StatusHandle handle;
    CheckingStatus st(handle);
    prepared->disconnect(&st);
    if (st.Failed()) prepared->release();
    Detach();
    throw error.WithHeadline(
        "A confirmação da gravação não terminou em todos os bancos. A gravação pendente será "
        "concluída ou desfeita quando os bancos forem abertos novamente.");
  }
  Detach();
}

void TransactionScope::Rollback() noexcept {
  transaction_->handle.Reset();
  Detach();
}

}  // namespace lunavia::firebird
