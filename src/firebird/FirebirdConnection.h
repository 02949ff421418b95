#pragma once

#include "database/Connection.h"
#include "database/DatabaseError.h"

#include <memory>

namespace lunavia {

namespace firebird {
struct Session;
}

/// A connection to a Firebird 3 database through the client library's object interface.
///
/// Parameters: "Database" (a plain file path opens the file with the embedded engine, no
/// server needed; "host:path" or "host/port:path" goes through a server; a non-empty "Server",
/// with an optional "Port", is put in front of the path the same way), "User_Name" (SYSDBA when
/// absent), "Password", "CharacterSet" (WIN1252 when absent, or UTF8). A database whose own
/// default character set is UTF8 (or UNICODE_FSS) is always attached in UTF8, so that no
/// character is refused or altered. Text values are read by their column's character set:
/// UTF8 columns as UTF-8, every single-byte one (NONE, WIN1252) through the program's own
/// Windows-1252 codec, never the client library's. On a WIN1252 attachment a text holding a
/// character Windows-1252 lacks is refused (SQLSTATE 22018), never replaced.
/// "ConnectTimeout": seconds to wait for a server to answer the connection (5 when absent).
///
/// Outside an explicit transaction, every Execute runs in a transaction of its own, committed
/// before it returns and rolled back when it fails, and a cursor keeps its own transaction
/// until its last row has been read or it is destroyed, and then commits it. Inside a
/// TTransaction both run in that one. Transaction control statements are refused.
/// All transactions are read committed (record versions) and wait up to a minute for a
/// record locked by another attachment.
///
/// Prepared statements are kept per attachment by their exact text (from a text's second use
/// on, up to a bounded number, freed whenever DDL runs): a statement run row after row with
/// "?" parameters is prepared once.
///
/// One thread at a time per connection; different connections may live on different threads.
class TFirebirdConnection final : public TConnection {
public:
  TFirebirdConnection();
  explicit TFirebirdConnection(ConnectionParams params);
  ~TFirebirdConnection() override;

  /// Creates a new database file from "Database", "User_Name", "Password", "CharacterSet"
  /// (the default character set of the new database, WIN1252 or UTF8; WIN1252 when absent),
  /// "PageSize" (8192 when absent; 4096, 8192, 16384 or 32768) and "ForcedWrites" ("0" turns
  /// synchronous writes off, which only scratch databases should do). The file must not exist
  /// yet. The new database is left closed.
  static void CreateDatabase(const ConnectionParams& params);

  /// Opens with the current parameters, closing first if open. A database that cannot be
  /// opened gives a DatabaseError whose what() begins with
  /// "Não foi possível abrir o banco de dados "<path>"", the reason in Portuguese when known,
  /// and on the next line the server's message.
  ///
  /// A joint transaction whose commit was interrupted (a crash between the two phases) is
  /// finished first: committed when another database of it committed its part, else rolled
  /// back everywhere (see firebird::ResolveLimbo). When the other database cannot be reached
  /// Open fails with a DatabaseError that says which one it needs.
  void Open() override;
  void Close() noexcept override;
  bool Connected() const override;

  std::unique_ptr<ICursor> OpenCursor(const std::string& sql,
                                      const std::vector<Value>& params = {}) override;
  /// Rows inserted, updated or deleted; 0 for DDL and for statements that return rows.
  /// A DatabaseError raised here or by OpenCursor carries the statement (Statement()).
  std::int64_t Execute(const std::string& sql, const std::vector<Value>& params = {}) override;

  /// One transaction on this attachment, or with `partner` (another TFirebirdConnection,
  /// to another database) one distributed transaction over both attachments: committing
  /// prepares both (two-phase commit) before committing either.
  std::unique_ptr<ITransactionScope> BeginTransaction(TConnection* partner) override;

private:
  firebird::Session& RequireSession() const;
  std::int64_t ExecuteStatement(const std::string& sql, const std::vector<Value>& params);

  std::shared_ptr<firebird::Session> session_;
};

}  // namespace lunavia
