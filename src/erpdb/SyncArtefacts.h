#pragma once

#include "database/Value.h"

#include <string>
#include <vector>

namespace lunavia {
class TConnection;
}

namespace lunavia::erpdb {

/// The integration code of the branch control in INTEGRACOES and INTEGRACOESITENS.
inline constexpr int kControleFiliais = 2;

/// A record whose deletion waits in CF_DELETED to be sent to the cloud.
struct DeletedRecord {
  std::string table;
  int code = 0;
};

/// What AddSyncArtefacts adds to a database, as the ERP's branch synchronisation leaves it
/// after an initial load.
struct SyncArtefacts {
  /// Tables that get the columns CF_SYNC (CHAR(1)) and CF_ULT_SYNC (TIMESTAMP), with their
  /// rows marked as synchronised at `lastTransaction`, and the trigger SyncTriggerName(table).
  std::vector<std::string> syncedTables = DefaultSyncedTables();
  /// Tables whose every row gets an entry of integration 2 in INTEGRACOESITENS (identifier
  /// SyncIdentifier(table, code)), unless it has one already. Integration 2 "Filiais" is
  /// written to INTEGRACOES (active) whenever this or `syncedTables` is not empty.
  std::vector<std::string> dictionaryTables = DefaultDictionaryTables();
  /// Rows written to CF_DELETED.
  std::vector<DeletedRecord> deleted = {{"CLIENTES", 90001}, {"PRODUTOS", 90002}};
  /// Written to CF_ULT_SYNC and, in PARAMETROFILIAL row 1 (inserted when missing),
  /// DTULTIMATRANSACAO.
  Timestamp lastTransaction = {{2024, 6, 28}, {18, 45, 12, 0}};

  static std::vector<std::string> DefaultSyncedTables();
  static std::vector<std::string> DefaultDictionaryTables();
};

/// The name of a table's synchronisation trigger: its first 24 characters and "_CF_BIU".
std::string SyncTriggerName(const std::string& table);

/// The shared identifier the demo and the tests give to a record: a fixed, UUID-shaped text
/// derived from the table name and the code (the same in every database).
std::string SyncIdentifier(const std::string& table, int code);

/// The code column of a registration table (PRFCODIGO for PROFISSIONAIS, else CODIGO).
std::string CodeColumnOf(const std::string& table);

/// Adds the branch-synchronisation artefacts described by `what` to an ERP database, each
/// statement committed on its own. Columns or a trigger that already exist make it fail.
void AddSyncArtefacts(TConnection& connection, const SyncArtefacts& what = {});

/// Adds CF_SYNC and CF_ULT_SYNC to one table, marks its rows as synchronised at `when` and
/// creates its synchronisation trigger.
void AddSyncColumns(TConnection& connection, const std::string& table, const Timestamp& when);

/// Gives every row of `table` without an entry of integration 2 one; returns how many.
int AddDictionaryFor(TConnection& connection, const std::string& table);

}  // namespace lunavia::erpdb
