#pragma once

#include <mysql.h>

#include <memory>

namespace lunavia::mysql {

struct CloseConnection {
  void operator()(MYSQL* mysql) const noexcept { mysql_close(mysql); }
};

struct CloseStatement {
  void operator()(MYSQL_STMT* stmt) const noexcept { mysql_stmt_close(stmt); }
};

/// Freeing a result read with mysql_use_result first reads and drops the rows the server is
/// still sending, so the connection is usable again afterwards.
struct FreeResult {
  void operator()(MYSQL_RES* result) const noexcept { mysql_free_result(result); }
};

/// Owns a connection handle; releasing it closes the connection.
using ConnectionHandle = std::unique_ptr<MYSQL, CloseConnection>;
/// Owns a prepared statement; releasing it closes the statement on the server.
using StatementHandle = std::unique_ptr<MYSQL_STMT, CloseStatement>;
/// Owns a result set (rows or metadata only).
using ResultHandle = std::unique_ptr<MYSQL_RES, FreeResult>;

}  // namespace lunavia::mysql
