#pragma once

#include "database/Connection.h"
#include "erp/Auditoria.h"

#include <string>

namespace lunavia::analisar {

/// Name of a table's branch-synchronisation trigger: its first 24 characters and "_CF_BIU".
std::string NomeTriggerSincronizacao(const std::string& ATabela);

/// Runs "DROP TRIGGER " + ATrigger when the trigger exists; otherwise does nothing.
void DropTrigger(TConnection& AConnection, const std::string& ATrigger);

/// Drops the audit triggers numbered 0 to 5 of each operation of ATabela that exist (18 names
/// tried; higher numbers are left alone).
void DropTriggersAuditoria(TConnection& AConnection, const std::string& ATabela);

/// Removes every artefact of the branch synchronisation from the database so that a new
/// initial load can run on it, and rebuilds the audit triggers of every table it changes:
///   - CF_DELETED is emptied (its columns stay) and its audit triggers rebuilt;
///   - every other table with a CF_ULT_SYNC column loses its audit triggers 0 to 5, its
///     synchronisation trigger, CF_ULT_SYNC and CF_SYNC, then gets new audit triggers built
///     from its remaining columns;
///   - the dictionary rows of integration 2 are deleted, ALTERACAOESTOQUETEMP and
///     TABELAPRECOSITENSTEMP emptied and PARAMETROFILIAL.DTULTIMATRANSACAO set to NULL.
/// Asks nothing. Everything runs in one transaction on AConnection, committed at the end: the
/// first failure (or a kill, or a lost connection) leaves the database exactly as it was, and
/// raises the DatabaseError with a headline saying that nothing was written. AConnection must
/// not be inside an explicit transaction already (UsageError). Configures TDatabaseAuditoria
/// with AConnection and ALog (an empty log writes nothing; its lines are written as each
/// trigger is installed, before the commit).
void PrepararBancoNovaCargaInicial(TConnection& AConnection, TDatabaseAuditoria::TLog ALog = {});

}  // namespace lunavia::analisar
