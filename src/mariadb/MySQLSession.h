#pragma once

#include "database/Connection.h"
#include "mariadb/MySQLHandles.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lunavia::mysql {

class CursorBase;

/// One open server connection and the cursors reading through it.
///
/// The server sends one result at a time, and a cursor streams its rows straight from the
/// wire. Before any other statement runs on the session, the cursor still streaming reads
/// its remaining rows into memory, so cursors may be used interleaved; memory grows only for
/// the cursor that was interrupted. Cursors register themselves; when the session ends, each
/// is cut off (its unread rows are lost) and the session is closed.
class Session {
public:
  /// Connects with "Server" (default "localhost", the local socket), "Port", "Socket",
  /// "User_Name", "Password" and "Database", in UTF-8 (utf8mb4), under automatic commit, with
  /// a connect timeout of 10 seconds. A read or write that waits longer than "ReadTimeout"
  /// seconds (60 when not given) ends with a DatabaseError naming the server, so a frozen
  /// server never hangs the program. Throws DatabaseError naming the server on failure.
  explicit Session(const ConnectionParams& params);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  MYSQL* Handle() const { return mysql_.get(); }

  std::unique_ptr<ICursor> OpenCursor(const std::string& sql, const std::vector<Value>& params);
  std::int64_t Execute(const std::string& sql, const std::vector<Value>& params);

  // For the cursors.
  void Register(CursorBase* cursor);
  void Unregister(CursorBase* cursor) noexcept;
  void TakeWire(CursorBase* cursor) noexcept { streaming_ = cursor; }
  void ReleaseWire(CursorBase* cursor) noexcept;

private:
  /// Lets the cursor streaming rows read the rest into memory. Throws what its reading throws.
  void FreeWire();
  /// A prepared and executed statement with its parameters bound.
  StatementHandle RunPrepared(const std::string& sql, const std::vector<Value>& params);

  ConnectionHandle mysql_;
  std::vector<CursorBase*> cursors_;
  CursorBase* streaming_ = nullptr;
};

/// Reads and drops the further results of the statement just run (a procedure call sends
/// more than one). Throws DatabaseError.
void DrainResults(MYSQL* mysql);

/// Likewise for a prepared statement.
void DrainResults(MYSQL_STMT* stmt);

}  // namespace lunavia::mysql
