/*
 * Builds a default-constructed connection for each back end and hands its ownership to the caller.
 */
#include "BackEndFactory.h"

#include "FirebirdConnection.h"
#include "mariadb/MySQLConnection.h"

namespace lunavia::app {

std::unique_ptr<TConnection> TBackEndFactory::NewFirebird() {
  return std::make_unique<TFirebirdConnection>();
}

std::unique_ptr<TConnection> TBackEndFactory::NewMySQL() {
  return std::make_unique<TMySQLConnection>();
}

}  // namespace lunavia::app
