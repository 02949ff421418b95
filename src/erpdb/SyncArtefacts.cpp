/*
 * Adds to an ERP database the artefacts that branch synchronisation leaves behind: tracking
 * columns and a trigger per table, dictionary entries of integration kControleFiliais, pending
 * deletions and the last-transaction date. Identifiers come from SyncIdentifier, a hash of table
 * name and code, so every database built here gives the same record the same identifier.
 * AddSyncArtefacts writes the integration row first, then columns and triggers, then dictionary
 * entries, CF_DELETED rows and finally PARAMETROFILIAL.
 */
#include "erpdb/SyncArtefacts.h"

#include "database/Connection.h"
#include "erpdb/Builders.h"
#include "erpdb/Rows.h"

#include <cstdint>
#include <cstdio>

namespace lunavia::erpdb {

namespace {

std::uint64_t Fnv1a(const std::string& text, std::uint64_t seed) {
  std::uint64_t hash = seed;
  for (unsigned char ch : text) {
    // Each byte is XORed in and the hash is multiplied, wrapping modulo 2^64 as unsigned
    // arithmetic does.
    hash ^= ch;
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::string SyncTriggerSql(const std::string& table) {
  // The trigger fires on every insert and update, so once it exists an ordinary local UPDATE sets
  // CF_SYNC back to 'N'.
  return "CREATE TRIGGER " + SyncTriggerName(table) + " FOR " + table +
         "\r\nACTIVE BEFORE INSERT OR UPDATE POSITION 100\r\n"
         "AS\r\n"
         "BEGIN\r\n"
         "  /* Changes coming from the cloud arrive with CF_SYNC = 'S' in the session; local\r\n"
         "     changes are left pending until the next upload. */\r\n"
         "  IF (RDB$GET_CONTEXT('USER_SESSION', 'CF_SYNC') = 'S') THEN\r\n"
         "  BEGIN\r\n"
         "    NEW.CF_SYNC = 'S';\r\n"
         "    NEW.CF_ULT_SYNC = CURRENT_TIMESTAMP;\r\n"
         "  END\r\n"
         "  ELSE\r\n"
         "    NEW.CF_SYNC = 'N';\r\n"
         "END";
}

}  // namespace

std::vector<std::string> SyncArtefacts::DefaultSyncedTables() {
  return {"CIDADES", "USUARIOS",  "CONVENIOS", "CLIENTES", "FORNECEDORES",
          "GRUPOS",  "SUBGRUPOS", "PRODUTOS",  "CARTOES"};
}

std::vector<std::string> SyncArtefacts::DefaultDictionaryTables() {
  return {"CIDADES",       "ROTAS",        "USUARIOS", "CONVENIOS",  "CLIENTES",
          "PROFISSIONAIS", "FORNECEDORES", "GRUPOS",   "SUBGRUPOS",  "ALIQUOTAS",
          "PRODUTOS",      "CARTOES",      "FILIAIS",  "PAGDIGITAIS"};
}

std::string SyncTriggerName(const std::string& table) {
  // The 24-character cut plus the 7-character suffix keeps the name within 31 characters. For
  // example, PROFISSIONAIS gives PROFISSIONAIS_CF_BIU.
  return table.substr(0, 24) + "_CF_BIU";
}

std::string SyncIdentifier(const std::string& table, int code) {
  const std::string key = table + ":" + std::to_string(code);
  // For the key "CLIENTES:90001", high is the hash from the fixed seed and low is a second hash
  // seeded with high, giving 128 bits.
  const std::uint64_t high = Fnv1a(key, 14695981039346656037ULL);
  const std::uint64_t low = Fnv1a(key, high);
  char text[40];
  // The third group is forced to start with 4 and the fourth with 8, 9, a or b, the layout of a
  // version-4 UUID. The 36 characters plus the NUL fit in text.
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xFFFF),
                static_cast<unsigned>(0x4000 | (high & 0x0FFF)),
                static_cast<unsigned>(0x8000 | ((low >> 48) & 0x3FFF)),
                static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
  return text;
}

std::string CodeColumnOf(const std::string& table) {
  return table == "PROFISSIONAIS" ? "PRFCODIGO" : "CODIGO";
}

void AddSyncColumns(TConnection& connection, const std::string& table, const Timestamp& when) {
  connection.Execute("ALTER TABLE " + table + " ADD CF_SYNC CHAR(1)");
  connection.Execute("ALTER TABLE " + table + " ADD CF_ULT_SYNC TIMESTAMP");
  // Rows are marked before the trigger exists. With the trigger in place, this UPDATE, run without
  // CF_SYNC in the session, would set them to 'N'.
  connection.Execute("UPDATE " + table + " SET CF_SYNC = 'S', CF_ULT_SYNC = ?", {when});
  connection.Execute(SyncTriggerSql(table));
}

int AddDictionaryFor(TConnection& connection, const std::string& table) {
  const std::string code = CodeColumnOf(table);
  std::vector<int> codes;
  {
    // Codes still lacking an entry are collected in order, and the cursor's block ends before any
    // entry is written. A second run finds no such codes and adds nothing.
    const auto cursor = connection.OpenCursor(
        "SELECT T." + code + " FROM " + table +
            " T WHERE NOT EXISTS (SELECT 1 FROM INTEGRACOESITENS I WHERE I.CODINTEGRACAO = ? AND "
            "I.TABELA = ? AND I.CODTABELA = T." +
            code + ") ORDER BY 1",
        {std::int64_t{kControleFiliais}, table});
    Row row;
    while (cursor->Fetch(row)) codes.push_back(static_cast<int>(std::get<std::int64_t>(row[0])));
  }
  for (int c : codes)
    AddDictionaryEntry(connection, kControleFiliais, table, c, SyncIdentifier(table, c));
  return static_cast<int>(codes.size());
}

void AddSyncArtefacts(TConnection& connection, const SyncArtefacts& what) {
  // Deleted records alone don't add the integration row.
  if (!what.syncedTables.empty() || !what.dictionaryTables.empty())
    AddIntegracao(connection, kControleFiliais, "Filiais", "S");
  for (const std::string& table : what.syncedTables)
    AddSyncColumns(connection, table, what.lastTransaction);
  for (const std::string& table : what.dictionaryTables) AddDictionaryFor(connection, table);
  // Each deletion takes a fresh CF_DELETED code and the same identifier the dictionary would give
  // the record.
  for (const DeletedRecord& record : what.deleted)
    InsertRow(connection, "CF_DELETED",
              {{"CODIGO", NextValue(connection, "GEN_CF_DELETED_CODIGO")},
               {"TABELA", record.table},
               {"CODTABELA", std::int64_t{record.code}},
               {"ID", SyncIdentifier(record.table, record.code)},
               {"DTEXCLUSAO", what.lastTransaction}});
  // Only DTULTIMATRANSACAO is set, so the other columns of an existing row keep their values.
  UpdateOrInsertRow(connection, "PARAMETROFILIAL", "CODIGO", std::int64_t{1},
                    {{"DTULTIMATRANSACAO", what.lastTransaction}});
}

}  // namespace lunavia::erpdb
