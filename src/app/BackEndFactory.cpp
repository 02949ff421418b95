#include "BackEndFactory.h"

#include "database/DatabaseError.h"

#ifdef LUNAVIA_HAVE_FIREBIRD
#include "FirebirdConnection.h"
#endif
#ifdef LUNAVIA_HAVE_MARIADB
#include "mariadb/MySQLConnection.h"
#endif

namespace lunavia::app {

std::unique_ptr<TConnection> TBackEndFactory::NewFirebird() {
#ifdef LUNAVIA_HAVE_FIREBIRD
  return std::make_unique<TFirebirdConnection>();
#else
  throw DatabaseError("Esta versão do Lunavia foi compilada sem suporte a Firebird.");
#endif
}

std::unique_ptr<TConnection> TBackEndFactory::NewMySQL() {
#ifdef LUNAVIA_HAVE_MARIADB
  return std::make_unique<TMySQLConnection>();
#else
  throw DatabaseError("Esta versão do Lunavia foi compilada sem suporte a MySQL.");
#endif
}

}  // namespace lunavia::app
