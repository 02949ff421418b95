#pragma once

#include "database/Connection.h"

#include <memory>

namespace lunavia {

namespace mysql {
class Session;
}

/// A connection to a MySQL or MariaDB server (dialect dbtMySQL).
///
/// Parameters: "Server" (host name; default "localhost", which means the local socket),
/// "Port", "Socket" (path of the local socket), "User_Name", "Password", "Database" (the
/// default schema; may be empty). Text travels as utf8mb4; every statement runs under
/// automatic commit. Opening gives up after 10 seconds with a DatabaseError
/// "Não foi possível conectar ao servidor MySQL "<server>": " and the client's message.
///
/// Statements without parameters go to the server as written and their rows are streamed:
/// a SELECT of a whole table of millions of rows keeps memory flat. Statements with
/// parameters are prepared, and their rows stream likewise. Several cursors may be open on
/// one connection; a cursor interrupted by another statement keeps its remaining rows in
/// memory. Execute counts the rows an UPDATE matched (also those it left unchanged), and is
/// 0 for statements that return rows. Value kinds per column type: see mysql::Decoding.
///
/// Closing (or destroying) the connection cuts off its open cursors: what they had not read
/// yet is lost, and fetching more throws UsageError.
class TMySQLConnection : public TConnection {
public:
  TMySQLConnection();
  ~TMySQLConnection() override;

  void Open() override;
  void Close() noexcept override;
  bool Connected() const override;

  std::unique_ptr<ICursor> OpenCursor(const std::string& sql,
                                      const std::vector<Value>& params = {}) override;
  std::int64_t Execute(const std::string& sql, const std::vector<Value>& params = {}) override;

private:
  mysql::Session& ActiveSession() const;

  std::unique_ptr<mysql::Session> session_;
};

}  // namespace lunavia
