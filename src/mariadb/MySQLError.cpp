#include "mariadb/MySQLError.h"

namespace lunavia::mysql {

namespace {

std::string OrEmpty(const char* text) {
  return text ? std::string(text) : std::string();
}

}  // namespace

DatabaseError ServerError(MYSQL* mysql) {
  return DatabaseError(OrEmpty(mysql_error(mysql)), static_cast<int>(mysql_errno(mysql)),
                       OrEmpty(mysql_sqlstate(mysql)));
}

DatabaseError ServerError(MYSQL_STMT* stmt) {
  return DatabaseError(OrEmpty(mysql_stmt_error(stmt)), static_cast<int>(mysql_stmt_errno(stmt)),
                       OrEmpty(mysql_stmt_sqlstate(stmt)));
}

DatabaseError ConnectError(MYSQL* mysql, const std::string& server) {
  return DatabaseError("Não foi possível conectar ao servidor MySQL \"" + server +
                           "\": " + OrEmpty(mysql_error(mysql)),
                       static_cast<int>(mysql_errno(mysql)), OrEmpty(mysql_sqlstate(mysql)));
}

}  // namespace lunavia::mysql
