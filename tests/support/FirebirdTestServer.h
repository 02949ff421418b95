#pragma once

#include "database/Connection.h"

#include <string>

namespace lunavia::test {

/// The private Firebird server that the test command starts (scripts/firebird-test-server.sh,
/// CTest fixture FirebirdServer); its folder comes from LUNAVIA_TEST_FIREBIRD_DIR.
struct FirebirdTestServer {
  /// The server's port; throws when the server cannot be found. Also points this process's
  /// client library (FIREBIRD) at the server's configuration, so it must be called before the
  /// first connection.
  static int Port();
  /// "127.0.0.1/<port>:" + `path`.
  static std::string Address(const std::string& path);
  /// Parameters of a connection through the server as SYSDBA with the test password.
  static ConnectionParams Params(const std::string& databaseName);
};

}  // namespace lunavia::test
