#pragma once

#include "database/Connection.h"
#include "mariadb/MySQLConnection.h"

#include <memory>
#include <string>
#include <vector>

namespace lunavia::test {

/// Parameters that reach the private test server: root with its password through the socket
/// named by the environment variable LUNAVIA_TEST_MYSQL_SOCKET (set by CTest for tests that
/// require the MariaDB fixture), following it when it is a link to the real socket. Throws
/// std::runtime_error when the variable is missing, so the calling test fails.
ConnectionParams TestMySQLParams();

/// An open connection with `params`. Throws (failing the test) when the server does not answer.
std::unique_ptr<TMySQLConnection> OpenTestMySQL(const ConnectionParams& params);

/// Every remaining row of a cursor.
std::vector<Row> ReadAll(ICursor& cursor);

/// A schema created for one test, utf8mb4, dropped with everything in it when the object goes
/// away. Its name is unique across the test programs running at the same time.
class TestMySQLSchema {
public:
  TestMySQLSchema();
  ~TestMySQLSchema();
  TestMySQLSchema(const TestMySQLSchema&) = delete;
  TestMySQLSchema& operator=(const TestMySQLSchema&) = delete;

  const std::string& Name() const { return name_; }
  /// TestMySQLParams() with "Database" set to this schema.
  ConnectionParams Params() const;
  /// A connection on this schema, opened on first use and kept by this object.
  TMySQLConnection& Connection();

private:
  std::string name_;
  std::unique_ptr<TMySQLConnection> connection_;
};

}  // namespace lunavia::test
