/*
 * Supplies the fixed login and character-set parameters of the Firebird and MySQL connections and
 * merges them into a connection without replacing what it already has.
 */
#include "run/ConnectionFactory.h"

namespace lunavia::run {

ConnectionParams FirebirdFixedParams() {
  return {{"User_Name", "SYSDBA"}, {"Password", "violetbox"}, {"CharacterSet", "WIN1252"}};
}

ConnectionParams MySQLFixedParams() {
  return {{"User_Name", "root"}, {"Password", "violetbox"}, {"Server", "localhost"}};
}

void ApplyFixedParams(TConnection& AConnection, const ConnectionParams& AFixed) {
  // emplace leaves an existing key untouched, so presets and credentials already in the connection
  // take precedence over the fixed values.
  for (const auto& [name, value] : AFixed) AConnection.Params().emplace(name, value);
}

}  // namespace lunavia::run
