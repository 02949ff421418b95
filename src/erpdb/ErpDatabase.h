#pragma once

#include <memory>
#include <string>

namespace lunavia {
class TConnection;
}

namespace lunavia::erpdb {

/// The password of the ERP's SYSDBA user, as the ERP and Lunavia use it.
inline constexpr const char* kSysdbaPassword = "violetbox";

/// Creates a new ERP database file at `path` with the ERP schema and no rows. The file must
/// not exist. Synchronous writes are off: these databases are for tests and demonstrations.
/// `characterSet` is the database's default character set: WIN1252, as the ERP makes them, or
/// UTF8.
void CreateErpDatabase(const std::string& path, const std::string& characterSet = "WIN1252");

/// Creates a new audit database file at `path` holding the table AUDITORIA, empty.
void CreateAuditDatabase(const std::string& path);

/// Opens an existing database file with the embedded engine as SYSDBA, character set
/// WIN1252. The caller owns the connection; it must be destroyed before the file is removed.
std::unique_ptr<TConnection> OpenErpDatabase(const std::string& path);

}  // namespace lunavia::erpdb
