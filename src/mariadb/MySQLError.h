#pragma once

#include "database/DatabaseError.h"

#include <mysql.h>

#include <string>

namespace lunavia::mysql {

/// The last error of a connection as a DatabaseError: the client's message, its error number
/// as SQL code and the SQLSTATE. When the server stopped answering (the read timeout ran out)
/// or the connection was lost, the message begins with "O servidor MySQL "<server>" não
/// respondeu: ", naming the server.
DatabaseError ServerError(MYSQL* mysql);

/// The last error of a prepared statement, likewise.
DatabaseError ServerError(MYSQL_STMT* stmt);

/// A failed connection attempt: "Não foi possível conectar ao servidor MySQL "<server>": "
/// followed by the client's message.
DatabaseError ConnectError(MYSQL* mysql, const std::string& server);

}  // namespace lunavia::mysql
