#pragma once

#include <memory>

namespace lunavia {

class TConnection;

/// The back end's side of an explicit transaction (see TTransaction). Created by
/// TConnection::BeginTransaction; while it exists its connections run every statement inside
/// it.
class ITransactionScope {
public:
  virtual ~ITransactionScope() = default;
  /// First phase of a two-phase commit: after it the transaction can no longer fail to
  /// commit for lack of space or a conflict, and a crash leaves it "in limbo", finished when a
  /// participating database is opened again. Optional before Commit.
  virtual void Prepare() = 0;
  /// Makes the work permanent in every participating database and ends the scope. Throws
  /// DatabaseError; after a failed prepare the scope stays active and is rolled back by
  /// Rollback, after a failure past the prepare the work is left prepared.
  virtual void Commit() = 0;
  /// Undoes the work and ends the scope. Never throws.
  virtual void Rollback() noexcept = 0;
};

/// An explicit transaction over one connection, or jointly over two connections of the same
/// back end (Firebird: one distributed transaction with two-phase commit over both
/// attachments).
///
/// From Begin until Commit or Rollback, every Execute and cursor of the participating
/// connections runs inside this transaction: statements see each other's uncommitted work,
/// nothing is visible to other attachments and nothing is permanent. Commit makes all of it
/// permanent in every database at once (prepare all, then commit all); Rollback, the
/// destructor, a failed Commit followed by destruction, a killed process or a lost connection
/// leave every database as it was before Begin. A statement that fails undoes only its own
/// changes; the transaction stays usable.
///
/// Only one explicit transaction per connection at a time; the connections must stay open
/// until the transaction ends. Move-only; the destructor never throws.
class TTransaction {
public:
  /// Starts a transaction on one open connection. Throws UsageError when the connection is
  /// closed or already inside an explicit transaction, DatabaseError when the server refuses.
  static TTransaction Begin(TConnection& connection);
  /// Starts one transaction over two open connections to two different databases (two-phase
  /// commit). Both connections must be of the same back end; Firebird supports it.
  static TTransaction Begin(TConnection& first, TConnection& second);

  TTransaction(TTransaction&&) noexcept = default;
  TTransaction& operator=(TTransaction&& other) noexcept;
  TTransaction(const TTransaction&) = delete;
  TTransaction& operator=(const TTransaction&) = delete;
  /// Rolls back when still active.
  ~TTransaction();

  /// True between Begin and a successful Commit or Rollback.
  bool Active() const { return scope_ != nullptr; }
  /// First phase of the commit in every database (see ITransactionScope::Prepare).
  void Prepare();
  /// Prepares (when not yet done) and commits in every database. When the prepare fails it
  /// throws and the transaction stays active: destroy or Rollback it. When a commit fails
  /// after every database prepared, it throws and leaves the work prepared ("in limbo"):
  /// opening either database again commits it or rolls it back everywhere, as the other
  /// database's part ended.
  void Commit();
  /// Rolls back; never throws. Nothing happens when no longer active.
  void Rollback() noexcept;

private:
  explicit TTransaction(std::unique_ptr<ITransactionScope> scope) : scope_(std::move(scope)) {}
  ITransactionScope& RequireActive() const;

  std::unique_ptr<ITransactionScope> scope_;
};

}  // namespace lunavia
