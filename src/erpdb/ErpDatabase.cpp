/*
 * Creates and opens the embedded Firebird database files for tests and the demo. CreateWithSchema
 * starts from the parameters that ParamsFor builds and replaces the character set. It turns forced
 * writes off and creates the file. It then reopens the file through OpenErpDatabase and runs the
 * schema script on that connection, which closes when the function returns.
 */
#include "erpdb/ErpDatabase.h"

#include "FirebirdConnection.h"
#include "erpdb/ErpSchema.h"

#include <string_view>

namespace lunavia::erpdb {

namespace {

ConnectionParams ParamsFor(const std::string& path) {
  return {{"Database", path},
          {"User_Name", "SYSDBA"},
          {"Password", kSysdbaPassword},
          {"CharacterSet", "WIN1252"}};
}

void CreateWithSchema(const std::string& path, std::string_view schema,
                      const std::string& characterSet = "WIN1252") {
  ConnectionParams params = ParamsFor(path);
  params.insert_or_assign("CharacterSet", characterSet);
  params.insert_or_assign("ForcedWrites", std::string(1, '0'));
  TFirebirdConnection::CreateDatabase(params);
  // This connection opens with WIN1252 from ParamsFor, even when the file was created as UTF8.
  const auto connection = OpenErpDatabase(path);
  RunSqlScript(*connection, schema);
}

}  // namespace

void CreateErpDatabase(const std::string& path, const std::string& characterSet) {
  CreateWithSchema(path, ErpSchemaSql(), characterSet);
}

void CreateAuditDatabase(const std::string& path) {
  CreateWithSchema(path, AuditSchemaSql());
}

std::unique_ptr<TConnection> OpenErpDatabase(const std::string& path) {
  auto connection = std::make_unique<TFirebirdConnection>(ParamsFor(path));
  connection->Open();
  return connection;
}

}  // namespace lunavia::erpdb
