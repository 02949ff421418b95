/*
 * Owns the back end's ITransactionScope through a move-only wrapper. Begin checks the connections,
 * then asks the first one to create the scope, passing the second connection for a joint
 * transaction or null for a single one. The scope pointer is the only state. Commit and Rollback
 * clear it, after which Active is false and Prepare or Commit throw UsageError through
 * RequireActive.
 */
#include "database/Transaction.h"

#include "database/Connection.h"
#include "database/DatabaseError.h"

namespace lunavia {

TTransaction TTransaction::Begin(TConnection& connection) {
  if (!connection.Connected())
    throw UsageError("Não é possível iniciar uma transação: a conexão não está aberta.");
  return TTransaction(connection.BeginTransaction(nullptr));
}

// The checks run in order: same object, then a closed connection, then mismatched back ends. No
// scope is created when any of them throws.
TTransaction TTransaction::Begin(TConnection& first, TConnection& second) {
  if (&first == &second)
    throw UsageError("Uma transação conjunta precisa de duas conexões diferentes.");
  if (!first.Connected() || !second.Connected())
    throw UsageError("Não é possível iniciar uma transação: a conexão não está aberta.");
  if (first.DataBaseType() != second.DataBaseType())
    throw UsageError("Uma transação conjunta precisa de duas conexões do mesmo tipo de banco.");
  return TTransaction(first.BeginTransaction(&second));
}

TTransaction& TTransaction::operator=(TTransaction&& other) noexcept {
  if (this != &other) {
    // An active transaction being overwritten is rolled back first, so its scope is never dropped
    // unfinished.
    Rollback();
    scope_ = std::move(other.scope_);
  }
  return *this;
}

TTransaction::~TTransaction() {
  Rollback();
}

ITransactionScope& TTransaction::RequireActive() const {
  if (!scope_) throw UsageError("A transação já foi encerrada.");
  return *scope_;
}

void TTransaction::Prepare() {
  RequireActive().Prepare();
}

void TTransaction::Commit() {
  RequireActive().Commit();
  // The reset runs only when Commit returns normally. After a throw scope_ stays set, and Rollback
  // or the destructor still end it.
  scope_.reset();
}

void TTransaction::Rollback() noexcept {
  // Returns early when there is no scope. This lets the destructor and move assignment call it on
  // ended or moved-from objects, whose unique_ptr is null.
  if (!scope_) return;
  scope_->Rollback();
  scope_.reset();
}

}  // namespace lunavia
