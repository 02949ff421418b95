/*
 * Owns one mysql::Session. Open builds a fresh session from the parameters, Close drops it, and
 * statements are forwarded to the open session.
 */
#include "mariadb/MySQLConnection.h"

#include "database/DatabaseError.h"
#include "mariadb/MySQLSession.h"

namespace lunavia {

TMySQLConnection::TMySQLConnection() : TConnection(dbtMySQL) {}

TMySQLConnection::~TMySQLConnection() {
  Close();
}

void TMySQLConnection::Open() {
  // Reopening first drops any previous session along with its cursors.
  Close();
  session_ = std::make_unique<mysql::Session>(Params());
}

void TMySQLConnection::Close() noexcept {
  session_.reset();
}

bool TMySQLConnection::Connected() const {
  return session_ != nullptr;
}

mysql::Session& TMySQLConnection::ActiveSession() const {
  // Statements on a closed connection throw UsageError instead of reaching the server.
  if (!session_) throw UsageError("A conexão MySQL não está aberta.");
  return *session_;
}

std::unique_ptr<ICursor> TMySQLConnection::OpenCursor(const std::string& sql,
                                                      const std::vector<Value>& params) {
  return ActiveSession().OpenCursor(sql, params);
}

std::int64_t TMySQLConnection::Execute(const std::string& sql, const std::vector<Value>& params) {
  return ActiveSession().Execute(sql, params);
}

}  // namespace lunavia
