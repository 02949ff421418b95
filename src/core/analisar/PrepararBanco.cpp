/*
 * Strips the branch-synchronisation columns and triggers from a Firebird ERP database and rebuilds
 * its audit triggers, all inside one transaction. PrepararBancoNovaCargaInicial opens the
 * transaction and runs Preparar. Preparar configures TDatabaseAuditoria on the same connection
 * before it rebuilds any trigger. It then walks the catalog's table list, which Linhas splits into
 * names. The trigger helpers drop a trigger only when the catalog reports that it exists, so
 * absent names are skipped quietly.
 */
#include "analisar/PrepararBanco.h"

#include "database/DBFirebird.h"
#include "database/DatabaseError.h"
#include "database/Transaction.h"
#include "strings/Utf8.h"

#include <cctype>
#include <utility>
#include <vector>

namespace lunavia::analisar {

namespace {

// Splits the catalog text into names, dropping CR and blank lines. For example, "A\r\n\r\nB" gives
// {"A", "B"}.
std::vector<std::string> Linhas(const std::string& ATexto) {
  std::vector<std::string> linhas;
  std::string linha;
  for (char ch : ATexto) {
    if (ch == '\r') continue;
    if (ch == '\n') {
      if (!linha.empty()) linhas.push_back(std::move(linha));
      linha.clear();
    } else {
      linha += ch;
    }
  }
  if (!linha.empty()) linhas.push_back(std::move(linha));
  return linhas;
}

std::string Maiusculas(std::string ATexto) {
  // Each byte is cast to unsigned char first, because std::toupper needs that for bytes of UTF-8
  // characters.
  for (char& ch : ATexto) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return ATexto;
}

}  // namespace

std::string NomeTriggerSincronizacao(const std::string& ATabela) {
  // Cuts by decoded characters rather than bytes, so no multi-byte character is split. A
  // 30-character name keeps 24 characters and becomes 31 characters with the suffix.
  return utf8::Encode(utf8::Decode(ATabela).substr(0, 24)) + "_CF_BIU";
}

void DropTrigger(TConnection& AConnection, const std::string& ATrigger) {
  if (TLibDBFirebird::getInstance().TriggerExists(AConnection, ATrigger))
    AConnection.Execute("DROP TRIGGER " + ATrigger);
}

void DropTriggersAuditoria(TConnection& AConnection, const std::string& ATabela) {
  for (int sequencia = 0; sequencia <= 5; ++sequencia)
    for (TTypeOperation operacao : {toInsert, toAlter, toDelete})
      DropTrigger(AConnection, TDatabaseAuditoria::NameTrigger(ATabela, operacao, sequencia));
}

namespace {

void Preparar(TConnection& AConnection, TDatabaseAuditoria::TLog ALog) {
  const TDatabaseAuditoria& auditoria = TDatabaseAuditoria::Configure(AConnection, std::move(ALog));
  TLibDBFirebird& catalogo = TLibDBFirebird::getInstance();

  for (const std::string& tabela : Linhas(catalogo.Tables(AConnection))) {
    try {
      // The name is compared in upper case, so CF_DELETED matches whatever case the catalog
      // reports. It is tested before CF_ULT_SYNC, so CF_DELETED is emptied and never has those
      // columns dropped.
      if (Maiusculas(tabela) == "CF_DELETED") {
        DropTriggersAuditoria(AConnection, tabela);
        AConnection.Execute("Delete from CF_DELETED");
        auditoria.CriarTriggerAuditoria(tabela);
      } else if (catalogo.FieldExists(AConnection, tabela, "CF_ULT_SYNC")) {
        DropTriggersAuditoria(AConnection, tabela);
        // The triggers go first, then the two columns. The audit triggers are rebuilt last, from
        // the columns that remain.
        DropTrigger(AConnection, NomeTriggerSincronizacao(tabela));
        AConnection.Execute("ALTER TABLE " + tabela + " DROP " + "CF_ULT_SYNC");
        AConnection.Execute("ALTER TABLE " + tabela + " DROP " + "CF_SYNC");
        auditoria.CriarTriggerAuditoria(tabela);
      }
    } catch (const DatabaseError& erro) {
      // Adds the table's name to the error. The throw leaves Preparar before the commit.
      throw erro.WithContext("Tabela " + tabela);
    }
  }

  // These statements run only after every table succeeded, and in the same transaction as the
  // table changes.
  AConnection.Execute("Delete from INTEGRACOESITENS Where CODINTEGRACAO = 2");
  AConnection.Execute("Delete from ALTERACAOESTOQUETEMP");
  AConnection.Execute("Delete from TABELAPRECOSITENSTEMP");
  AConnection.Execute("Update PARAMETROFILIAL Set DTULTIMATRANSACAO = NULL");
}

}  // namespace

void PrepararBancoNovaCargaInicial(TConnection& AConnection, TDatabaseAuditoria::TLog ALog) {
  try {
    // One transaction: Firebird's schema changes are transactional, so a failure, a kill or a
    // lost connection anywhere before the commit leaves the database as it was.
    TTransaction transacao = TTransaction::Begin(AConnection);
    Preparar(AConnection, std::move(ALog));
    transacao.Commit();
  } catch (const DatabaseError& erro) {
    // Only DatabaseError gets the headline. Other exceptions pass through unchanged.
    throw erro.WithHeadline(
        "A preparação do banco foi desfeita: nenhuma alteração foi gravada no banco.");
  }
}

}  // namespace lunavia::analisar
