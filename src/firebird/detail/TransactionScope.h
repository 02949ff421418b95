#pragma once

#include "Session.h"
#include "database/Transaction.h"

#include <memory>
#include <vector>

namespace lunavia::firebird {

/// An explicit transaction over the attachments of one or more sessions: a plain transaction
/// for one, the client's distributed transaction (two-phase commit) for more. While it lives,
/// the sessions run their statements in it.
class TransactionScope final : public ITransactionScope {
public:
  /// Starts it. Throws UsageError when a session is already inside an explicit transaction.
  explicit TransactionScope(std::vector<std::shared_ptr<Session>> sessions);
  ~TransactionScope() override;

  void Prepare() override;
  void Commit() override;
  void Rollback() noexcept override;

private:
  void Detach() noexcept;

  std::vector<std::shared_ptr<Session>> sessions_;
  std::shared_ptr<ExplicitTransaction> transaction_;
  StatusHandle status_;
  bool prepared_ = false;
};

}  // namespace lunavia::firebird
