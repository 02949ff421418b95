#pragma once

#include "database/Column.h"
#include "database/Enumerators.h"
#include "database/Transaction.h"
#include "database/Value.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lunavia {

/// Name=value connection parameters: "Database", "User_Name", "Password", "CharacterSet",
/// "Server", "Port", "Socket". Names are compared as given.
using ConnectionParams = std::map<std::string, std::string>;

/// A forward-only cursor over the rows of one statement. Owned by its caller; it must not
/// outlive the connection that opened it. Destroying it releases the statement.
class ICursor {
public:
  virtual ~ICursor() = default;
  virtual const std::vector<Column>& Columns() const = 0;
  /// Reads the next row into `row` (resized to the column count). False after the last row.
  virtual bool Fetch(Row& row) = 0;
};

/// A database connection as the steps see it.
///
/// Outside an explicit transaction (TTransaction) every statement runs under automatic commit:
/// it is committed when it returns, and a failing statement leaves earlier ones committed.
/// While a TTransaction over the connection is active, every statement and cursor runs inside
/// it instead and nothing is committed before its Commit. Statement text reaches the server exactly
/// as written: colons are never taken as parameter markers. Positional parameters ("?" in the
/// text) are bound only when `params` is not empty. Text goes in and comes out as UTF-8.
/// Errors are thrown as DatabaseError (server) or UsageError (misuse).
///
/// A connection is used by one thread at a time.
class TConnection {
public:
  explicit TConnection(TDataBaseType type) : type_(type) {}
  virtual ~TConnection() = default;
  TConnection(const TConnection&) = delete;
  TConnection& operator=(const TConnection&) = delete;

  TDataBaseType DataBaseType() const { return type_; }

  ConnectionParams& Params() { return params_; }
  const ConnectionParams& Params() const { return params_; }
  /// The parameter's value, empty when absent.
  std::string Param(const std::string& name) const;

  /// Opens with the current parameters; closes first if open.
  virtual void Open() = 0;
  /// Closes; never throws. Safe when already closed.
  virtual void Close() noexcept = 0;
  virtual bool Connected() const = 0;

  /// Runs a statement that returns rows.
  virtual std::unique_ptr<ICursor> OpenCursor(const std::string& sql,
                                              const std::vector<Value>& params = {}) = 0;
  /// Runs a statement and returns the number of rows it affected (0 when the server does not
  /// say).
  virtual std::int64_t Execute(const std::string& sql, const std::vector<Value>& params = {}) = 0;

  /// Starts the explicit transaction behind TTransaction::Begin (use that instead): on this
  /// open connection alone, or jointly with `partner` (another open connection of the same
  /// type, to another database). Throws UsageError when the back end or these connections do
  /// not support it, or when one of them is already inside an explicit transaction.
  virtual std::unique_ptr<ITransactionScope> BeginTransaction(TConnection* partner);

private:
  TDataBaseType type_;
  ConnectionParams params_;
};

}  // namespace lunavia
