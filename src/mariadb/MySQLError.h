#pragma once

#include "database/DatabaseError.h"

#include <mysql.h>

#include <string>

namespace lunavia::mysql {

/// The last error of a connection as a DatabaseError: the client's message, its error number
/// as SQL code and the SQLSTATE.
DatabaseError ServerError(MYSQL* mysql);

/// The last error of a prepared statement, likewise.
DatabaseError ServerError(MYSQL_STMT* stmt);

/// A failed connection attempt: "Não foi possível conectar ao servidor MySQL "<server>": "
/// followed by the client's message.
DatabaseError ConnectError(MYSQL* mysql, const std::string& server);

}  // namespace lunavia::mysql
