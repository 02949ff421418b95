/*
 * Turns the connector's error state into DatabaseError values carrying the message, the error
 * number as SQL code and the SQLSTATE, with null texts read as empty. When the error code says the
 * connection was lost, the message is prefixed with a server name built from the handle's host,
 * socket and port.
 */
#include "mariadb/MySQLError.h"

#include <errmsg.h>

namespace lunavia::mysql {

namespace {

std::string OrEmpty(const char* text) {
  return text ? std::string(text) : std::string();
}

bool ConnectionLost(unsigned code) {
  return code == CR_SERVER_LOST || code == CR_SERVER_GONE_ERROR || code == CR_SERVER_LOST_EXTENDED;
}

/// The server a connection talks to: its host, and the socket or port it was reached through.
std::string ServerName(const MYSQL* mysql) {
  // A null host shows as "localhost"; a non-empty socket is added in parentheses, and otherwise a
  // non-zero port follows a colon, so host "db" on port 3306 gives "db:3306".
  std::string name = mysql->host ? mysql->host : "localhost";
  if (mysql->unix_socket && *mysql->unix_socket)
    name += std::string(" (") + mysql->unix_socket + ")";
  else if (mysql->port != 0)
    name += ":" + std::to_string(mysql->port);
  return name;
}

DatabaseError Error(const MYSQL* mysql, const char* message, unsigned code, const char* state) {
  std::string text = OrEmpty(message);
  if (ConnectionLost(code) && mysql)
    text = "O servidor MySQL \"" + ServerName(mysql) + "\" não respondeu: " + text;
  return DatabaseError(text, static_cast<int>(code), OrEmpty(state));
}

}  // namespace

DatabaseError ServerError(MYSQL* mysql) {
  return Error(mysql, mysql_error(mysql), mysql_errno(mysql), mysql_sqlstate(mysql));
}

DatabaseError ServerError(MYSQL_STMT* stmt) {
  return Error(stmt->mysql, mysql_stmt_error(stmt), mysql_stmt_errno(stmt),
               mysql_stmt_sqlstate(stmt));
}

DatabaseError ConnectError(MYSQL* mysql, const std::string& server) {
  return DatabaseError("Não foi possível conectar ao servidor MySQL \"" + server +
                           "\": " + OrEmpty(mysql_error(mysql)),
                       static_cast<int>(mysql_errno(mysql)), OrEmpty(mysql_sqlstate(mysql)));
}

}  // namespace lunavia::mysql
