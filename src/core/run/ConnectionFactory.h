#pragma once

#include "database/Connection.h"

#include <memory>

namespace lunavia::run {

/// Makes the connections of a run. The back ends live outside the core library; the front
/// end that starts runs hands in a factory that knows them.
class IConnectionFactory {
public:
  virtual ~IConnectionFactory() = default;
  /// A new, closed connection to a Firebird database. The factory may preset parameters
  /// (a server, a port); the run fills in the fixed ones it leaves unset and "Database".
  virtual std::unique_ptr<TConnection> NewFirebird() = 0;
  /// A new, closed connection to the local MySQL server, preset like NewFirebird.
  virtual std::unique_ptr<TConnection> NewMySQL() = 0;
};

/// The fixed parameters of the two Firebird connections: "User_Name=SYSDBA",
/// "Password=violetbox", "CharacterSet=WIN1252".
ConnectionParams FirebirdFixedParams();
/// The fixed parameters of the MySQL connection: "User_Name=root", "Password=violetbox",
/// "Server=localhost".
ConnectionParams MySQLFixedParams();

/// Adds each of `AFixed` to the connection's parameters unless the connection already has it.
void ApplyFixedParams(TConnection& AConnection, const ConnectionParams& AFixed);

}  // namespace lunavia::run
