#pragma once

#include "database/Connection.h"

#include <functional>
#include <string>
#include <vector>

namespace lunavia {

/// The operation an audit trigger watches; the ordinal picks the name suffix.
enum TTypeOperation { toInsert = 0, toAlter = 1, toDelete = 2 };

/// One trigger of an operation: its name and the complete CREATE OR ALTER statement.
struct TTriggerParte {
  std::string nome;
  std::string texto;
};

/// The ERP's audit triggers of a table: every insert, update and delete writes one row into
/// the table AUDITORIA of the audit database named by the connection's context variable
/// AUDITORIA_BANCODADOS (namespace USER_SESSION), reached with EXECUTE STATEMENT ... ON
/// EXTERNAL. A connection that leaves that variable unset or blank writes no audit row.
///
/// The class has no instances. `Configure` stores, for the whole process, the connection on
/// which catalogue queries run and triggers are installed (not owned; it must stay open while
/// CriarTriggerAuditoria runs) and an optional log. Those values are shared by every thread:
/// configure and create from one thread at a time.
class TDatabaseAuditoria {
public:
  /// Called with "Atualizou trigger da tabela " + the trigger's name after each installation.
  using TLog = std::function<void(const std::string&)>;

  TDatabaseAuditoria(const TDatabaseAuditoria&) = delete;
  TDatabaseAuditoria& operator=(const TDatabaseAuditoria&) = delete;

  /// Stores the connection and the log (which may be empty). Returns the class so that a
  /// call can follow: TDatabaseAuditoria::Configure(c, {}).CriarTriggerAuditoria("CLIENTES").
  static const TDatabaseAuditoria& Configure(TConnection& AConnection, TLog ALog);

  /// The first 27 characters of the table name, "_BI", "_AU" or "_BD", then ASeq in decimal
  /// when it is 0 or more.
  static std::string NameTrigger(const std::string& ATableName, TTypeOperation AOperation,
                                 int ASeq);

  /// Reads the table's columns (and, for the update trigger, its primary key) from the
  /// catalogue of the configured connection and installs the insert, update and delete
  /// triggers, each in as many parts as its column text needs. The name is matched with the
  /// catalogue exactly as given. The first failing statement raises its DatabaseError; the
  /// parts installed before it stay. Throws UsageError when Configure has not run.
  static void CriarTriggerAuditoria(const std::string& NomeTabela);

  /// The parts of one operation's trigger for a table with the given columns (in position
  /// order, as the catalogue gives them) and primary-key columns (in key order; used by the
  /// update trigger only). Pure text generation: nothing is read or installed. Lines end with
  /// CR LF; the text is UTF-8 (the connection turns it into the database's code page).
  static std::vector<TTriggerParte> GerarPartes(const std::string& NomeTabela,
                                                TTypeOperation AOperation,
                                                const std::vector<std::string>& AColunas,
                                                const std::vector<std::string>& AChavePrimaria);

private:
  TDatabaseAuditoria() = default;
};

}  // namespace lunavia
