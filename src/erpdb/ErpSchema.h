#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lunavia {
class TConnection;
}

namespace lunavia::erpdb {

/// The ERP schema (tables, sequences, keys), compiled into the library from erp-schema.sql.
/// Valid for the whole run of the program.
std::string_view ErpSchemaSql();

/// The audit database schema (table AUDITORIA), compiled in from audit-schema.sql.
std::string_view AuditSchemaSql();

/// Cuts a script into statements, the way isql reads it: statements end with the current
/// terminator (";" at first) outside quotes and comments; "SET TERM x" changes the
/// terminator; comments between statements and COMMIT statements are left out. The statements
/// come back without their terminator and without surrounding blanks.
std::vector<std::string> SplitSqlScript(std::string_view script);

/// Runs every statement of `script` on `connection`, in order, each committed on its own.
/// A failing statement throws its DatabaseError with the statement's first line as context;
/// the statements before it stay committed.
void RunSqlScript(TConnection& connection, std::string_view script);

}  // namespace lunavia::erpdb
