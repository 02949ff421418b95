// Preparing a synchronised ERP database for a new initial load: every synchronisation
// artefact goes, the audit triggers are rebuilt from the remaining columns and work.

#include "ErpAuditFixture.h"
#include "analisar/AnaliseBanco.h"
#include "database/DatabaseError.h"
#include "erp/Auditoria.h"
#include "erpdb/Builders.h"
#include "erpdb/SyncArtefacts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lunavia::analisar::test {
namespace {

// This fixed timestamp fills the synchronisation columns and PARAMETROFILIAL.DTULTIMATRANSACAO.
const Timestamp kQuando = {{2024, 6, 28}, {18, 45, 12, 0}};

// 30 characters: the synchronisation trigger takes the first 24, the audit triggers 27.
const std::string kTabelaLonga = "TABELA_DE_NOME_COM_30_CARACTER";
// The first 24 characters plus "_CF_BIU" make 31 characters.
const std::string kSyncLonga = "TABELA_DE_NOME_COM_30_CA_CF_BIU";
// The first 27 characters plus a four-character suffix such as "_BI0" also make 31 characters.
const std::string kAuditLonga = "TABELA_DE_NOME_COM_30_CARAC";

using PrepararBancoTest = ErpComAuditoriaTest;

// The table name is compared with the catalogue's stored name, so callers pass it in upper case.
std::int64_t ColumnCount(TConnection& c, const std::string& table) {
  return CountOf(c, "FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ?", {table});
}

TEST_F(PrepararBancoTest, RemovesEveryArtefactAndRebuildsWorkingAuditTriggers) {
  ASSERT_EQ(30u, kTabelaLonga.size());
  erpdb::AddCliente(*db, "ANA", Value{});  // an inconsistency: the title turns yellow at the end
  erpdb::AddCliente(*db, "BIA", std::string("111.111.111-11"));
  erpdb::AddDictionaryEntry(*db, 1, "CLIENTES", 1, std::string("outra"));
  // The artefacts include rows in CF_DELETED and integration-2 dictionary entries, which
  // preparation must remove.
  erpdb::AddSyncArtefacts(*db);
  db->Execute("CREATE TABLE " + kTabelaLonga +
              " (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
  db->Execute("INSERT INTO " + kTabelaLonga + " (CODIGO, NOME) VALUES (1, 'A')");
  // Adds the synchronisation columns and the trigger with the truncated name kSyncLonga to the
  // 30-character table, which exercises both truncation lengths.
  erpdb::AddSyncColumns(*db, kTabelaLonga, kQuando);
  ASSERT_TRUE(TriggerExists(*db, kSyncLonga));
  // Audit triggers of an older, longer generation: number 3 goes, number 6 stays.
  db->Execute(
      "CREATE TRIGGER CLIENTES_AU3 FOR CLIENTES ACTIVE AFTER UPDATE POSITION 0 AS BEGIN END");
  // Of the older audit triggers, number 3 is expected to be dropped and number 6 kept.
  db->Execute(
      "CREATE TRIGGER CLIENTES_BI6 FOR CLIENTES ACTIVE BEFORE INSERT POSITION 0 AS BEGIN END");
  // A table that is not synchronised is left alone, its triggers included.
  db->Execute("CREATE TRIGGER ROTAS_BI0 FOR ROTAS ACTIVE BEFORE INSERT POSITION 0 AS BEGIN END");
  // The two temporary tables get a row each so that their emptying can be checked.
  db->Execute("INSERT INTO ALTERACAOESTOQUETEMP (CODIGO, CODPRODUTO, QUANTIDADE) VALUES (1, 1, 2)");
  db->Execute("INSERT INTO TABELAPRECOSITENSTEMP (CODIGO, CODPRODUTO, PRECO) VALUES (1, 1, 9.9)");
  ASSERT_GT(CountOf(*db, "FROM CF_DELETED"), 0);

  TAnaliseBanco analise(*db, true);
  // Before preparing, the verdict is the initial load, the title is red and the prepare action is
  // offered.
  ASSERT_EQ(raBancoComCargaInicial, analise.Analisar());
  ASSERT_EQ(tcRed, analise.TitleColor());
  ASSERT_TRUE(analise.Visible(baPrepareDatabase));

  std::vector<std::string> log;
  // The callback receives one log line for each audit trigger written.
  analise.PrepararBanco([&](const std::string& line) { log.push_back(line); });

  // The panel: the load row is reset, the verdict is not.
  EXPECT_EQ(raBancoComCargaInicial, analise.Verdict());
  // Only the load row is reset, to Não in blue. The title turns yellow because ANA still has no
  // CPF while the verdict stays as it was.
  EXPECT_EQ("Não", analise.TextoBancoComCargaInicial());
  EXPECT_EQ(kCorAzul, analise.CorBancoComCargaInicial());
  EXPECT_FALSE(analise.Visible(baPrepareDatabase));
  EXPECT_EQ(tcYellow, analise.TitleColor());

  // No synchronisation artefact is left.
  EXPECT_EQ(0, CountOf(*db,
                       "FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME IN ('CF_SYNC', "
                       "'CF_ULT_SYNC')"));
  EXPECT_EQ(0, CountOf(*db, "FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME CONTAINING '_CF_BIU'"));
  EXPECT_EQ(0, CountOf(*db, "FROM CF_DELETED"));
  // CF_DELETED is emptied but not dropped, and it still has 5 columns.
  EXPECT_EQ(5, ColumnCount(*db, "CF_DELETED"));
  // Integration-2 dictionary entries are removed, and the integration-1 entry added above
  // survives.
  EXPECT_EQ(0, CountOf(*db, "FROM INTEGRACOESITENS WHERE CODINTEGRACAO = 2"));
  EXPECT_EQ(1, CountOf(*db, "FROM INTEGRACOESITENS WHERE CODINTEGRACAO = 1"));
  EXPECT_EQ(0, CountOf(*db, "FROM ALTERACAOESTOQUETEMP"));
  EXPECT_EQ(0, CountOf(*db, "FROM TABELAPRECOSITENSTEMP"));
  // The last-transaction timestamp is cleared, but the row itself is kept.
  EXPECT_EQ(0, CountOf(*db, "FROM PARAMETROFILIAL WHERE DTULTIMATRANSACAO IS NOT NULL"));
  EXPECT_EQ(1, CountOf(*db, "FROM PARAMETROFILIAL"));

  // Audit triggers: rebuilt for every table that was changed, in the catalogue's order.
  std::vector<std::string> rebuilt;
  const std::string prefix = "Atualizou trigger da tabela ";
  for (const std::string& line : log) {
    // rfind(prefix, 0) == 0 is a starts-with test. Every log line must carry the prefix.
    ASSERT_EQ(0u, line.rfind(prefix, 0)) << line;
    // Only "_BI0" lines are collected, with prefix and suffix stripped. For example, "Atualizou
    // trigger da tabela CLIENTES_BI0" yields "CLIENTES".
    if (line.size() > prefix.size() + 4 && line.compare(line.size() - 4, 4, "_BI0") == 0)
      rebuilt.push_back(line.substr(prefix.size(), line.size() - prefix.size() - 4));
  }
  // The order is alphabetical, so the long table sorts between SUBGRUPOS and USUARIOS. ROTAS is
  // absent because it was not synchronised.
  EXPECT_EQ((std::vector<std::string>{"CARTOES", "CF_DELETED", "CIDADES", "CLIENTES", "CONVENIOS",
                                      "FORNECEDORES", "GRUPOS", "PRODUTOS", "SUBGRUPOS",
                                      kAuditLonga, "USUARIOS"}),
            rebuilt);
  for (const std::string& table : {std::string("CLIENTES"), std::string("CF_DELETED")})
    for (const char* suffix : {"_BI0", "_AU0", "_BD0"})
      EXPECT_TRUE(TriggerExists(*db, table + suffix)) << table << suffix;
  for (const char* suffix : {"_BI0", "_AU0", "_BD0"})
    EXPECT_TRUE(TriggerExists(*db, kAuditLonga + suffix)) << suffix;
  // The synchronisation trigger and audit trigger 3 are gone. Trigger 6 and the unsynchronised
  // ROTAS trigger remain, and ROTAS gains no new triggers.
  EXPECT_FALSE(TriggerExists(*db, kSyncLonga));
  EXPECT_FALSE(TriggerExists(*db, "CLIENTES_AU3"));
  EXPECT_TRUE(TriggerExists(*db, "CLIENTES_BI6"));
  EXPECT_TRUE(TriggerExists(*db, "ROTAS_BI0"));
  EXPECT_FALSE(TriggerExists(*db, "ROTAS_AU0"));

  // ... and they write into the audit database.
  SetContext(*db, "AUDITORIA_BANCODADOS", auditPath);
  const int novo = erpdb::AddCliente(*db, "NOVO", std::string("333.333.333-33"));
  db->Execute("UPDATE CLIENTES SET NOME = 'NOVO NOME' WHERE CODIGO = ?", {std::int64_t{novo}});
  db->Execute("INSERT INTO " + kTabelaLonga + " (CODIGO, NOME) VALUES (2, 'B')");
  const auto rows = AuditRows();
  // Three rows are expected: the CLIENTES insert, its update, and the insert into the long-named
  // table.
  ASSERT_EQ(3u, rows.size());
  const std::string code = std::to_string(novo);
  EXPECT_EQ("INSERIDO", Text(rows[0][0]));
  EXPECT_EQ("CLIENTES", Text(rows[0][1]));
  const std::string inserted = Text(rows[0][7]);
  // The inserted text starts with the key columns and then lists fields as NAME=value with CRLF
  // endings. Synchronisation columns and FOTO are left out.
  EXPECT_EQ(0u, inserted.find("CODCLIENTE=" + code + "\r\nCODIGO=" + code + "\r\nNOME=NOVO\r\n"))
      << inserted;
  EXPECT_EQ(std::string::npos, inserted.find("CF_"));
  EXPECT_EQ(std::string::npos, inserted.find("FOTO"));
  EXPECT_EQ("ALTERADO", Text(rows[1][0]));
  // An update records the keys, each followed by a blank line, then one block per changed field
  // only (here just NOME), with its old and new values.
  EXPECT_EQ("CODCLIENTE=" + code + "\r\n\r\nCODIGO=" + code +
                "\r\n\r\nCampo.........: NOME\r\nValor Anterior: NOVO\r\nValor Atual...: NOVO "
                "NOME\r\n\r\n",
            Text(rows[1][7]));
  EXPECT_EQ("INSERIDO", Text(rows[2][0]));
  EXPECT_EQ(kTabelaLonga, Text(rows[2][1]));
  EXPECT_EQ("CODIGO=2\r\nNOME=B\r\n", Text(rows[2][7]));
}

// When CF_DELETED is itself a synchronised table, its 7 columns survive preparation, and it is
// still emptied and given audit triggers.
TEST_F(PrepararBancoTest, CfDeletedKeepsItsColumns) {
  erpdb::AddSyncArtefacts(*db, {.syncedTables = {"CF_DELETED"}, .dictionaryTables = {}});
  ASSERT_EQ(7, ColumnCount(*db, "CF_DELETED"));

  TAnaliseBanco(*db, true).PrepararBanco();

  EXPECT_EQ(7, ColumnCount(*db, "CF_DELETED"));
  EXPECT_EQ(0, CountOf(*db, "FROM CF_DELETED"));
  for (const char* name : {"CF_DELETED_BI0", "CF_DELETED_AU0", "CF_DELETED_BD0"})
    EXPECT_TRUE(TriggerExists(*db, name)) << name;
}

// Without CF_DELETED and without synchronised tables, no user trigger is added or removed, yet the
// dictionary and the timestamp are still cleared.
TEST_F(PrepararBancoTest, DatabaseWithoutSynchronisedTables) {
  db->Execute("DROP TABLE CF_DELETED");
  erpdb::AddDictionaryEntry(*db, 2, "CLIENTES", 1, std::string("id"));
  erpdb::SetParametros(*db, "PARAMETROFILIAL", {{"DTULTIMATRANSACAO", kQuando}});

  // A null system flag counts as a user trigger too.
  const std::string triggers = "FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0";
  const std::int64_t before = CountOf(*db, triggers);

  TAnaliseBanco(*db, true).PrepararBanco();

  EXPECT_EQ(before, CountOf(*db, triggers));
  EXPECT_EQ(0, CountOf(*db, "FROM INTEGRACOESITENS"));
  EXPECT_EQ(0, CountOf(*db, "FROM PARAMETROFILIAL WHERE DTULTIMATRANSACAO IS NOT NULL"));
}

/// Everything the preparation may change, as text: the user triggers with their source and
/// state, the columns of every user table, and the rows it deletes or updates.
std::string Estado(TConnection& c) {
  // Timestamps are reduced to year and hour, which is enough to tell a set value from a null one.
  // Every value ends in '|' and every row in '\n'.
  std::string texto;
  const auto linhas = [&](const std::string& sql) {
    for (const Row& row : Rows(c, sql)) {
      for (const Value& v : row) {
        if (const auto* n = std::get_if<std::int64_t>(&v))
          texto += std::to_string(*n);
        else if (const auto* t = std::get_if<Timestamp>(&v))
          texto += std::to_string(t->date.year) + "-" + std::to_string(t->time.hour);
        else
          texto += Text(v);
        texto += '|';
      }
      texto += '\n';
    }
  };
  // ORDER BY makes the text independent of catalogue order, so two snapshots can be compared as
  // strings.
  linhas(
      "SELECT TRIM(RDB$TRIGGER_NAME), TRIM(RDB$RELATION_NAME), RDB$TRIGGER_SOURCE, "
      "COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
      "ORDER BY 1");
  linhas(
      "SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE "
      "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, 2");
  // This query needs CF_DELETED to exist, so Estado only suits databases that have that table.
  linhas("SELECT COUNT(*) FROM CF_DELETED");
  linhas("SELECT CODINTEGRACAO, COUNT(*) FROM INTEGRACOESITENS GROUP BY 1 ORDER BY 1");
  linhas("SELECT COUNT(*) FROM ALTERACAOESTOQUETEMP");
  linhas("SELECT COUNT(*) FROM TABELAPRECOSITENSTEMP");
  linhas("SELECT DTULTIMATRANSACAO FROM PARAMETROFILIAL");
  return texto;
}

// The view blocks dropping CLIENTES.CF_ULT_SYNC, so preparation fails partway through the tables.
TEST_F(PrepararBancoTest, FailureLeavesTheDatabaseAsBeforeAndASecondRunGoesOn) {
  erpdb::AddCliente(*db, "ANA", std::string("111.111.111-11"));
  erpdb::AddSyncArtefacts(*db);
  // A view that still needs CLIENTES.CF_ULT_SYNC: the column cannot be dropped.
  db->Execute("CREATE VIEW V_SINCRONIZADOS AS SELECT CODIGO, CF_ULT_SYNC FROM CLIENTES");
  const std::string antes = Estado(*db);

  TAnaliseBanco analise(*db, true);
  ASSERT_EQ(raBancoComCargaInicial, analise.Analisar());
  try {
    analise.PrepararBanco();
    // Reaching this line means the failure did not happen.
    FAIL() << "a preparação deveria falhar";
  } catch (const DatabaseError& error) {
    // The message must begin with the rollback notice, name the failing table and include the
    // server's own text.
    EXPECT_FALSE(error.ServerMessage().empty());
    EXPECT_NE(std::string::npos, std::string(error.what()).find(error.ServerMessage()));
    EXPECT_NE(std::string::npos, std::string(error.what()).find("Tabela CLIENTES"));
    EXPECT_EQ(0u, std::string(error.what())
                      .rfind("A preparação do banco foi desfeita: nenhuma alteração foi gravada "
                             "no banco.\n",
                             0))
        << error.what();
  }
  // The panel did not change and neither did the database: the tables before CLIENTES keep
  // their artefacts, CLIENTES its triggers, the later steps did not happen.
  EXPECT_EQ("Sim", analise.TextoBancoComCargaInicial());
  EXPECT_TRUE(analise.Visible(baPrepareDatabase));
  EXPECT_EQ(antes, Estado(*db));
  // CIDADES comes before CLIENTES and still has CF_SYNC, which shows that the earlier tables'
  // changes were undone too.
  EXPECT_EQ(1, CountOf(*db,
                       "FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CIDADES' "
                       "AND RDB$FIELD_NAME = 'CF_SYNC'"));
  EXPECT_TRUE(TriggerExists(*db, "CLIENTES_CF_BIU"));

  db->Execute("DROP VIEW V_SINCRONIZADOS");
  // The same TAnaliseBanco can run again once the obstacle is gone, and this time it completes and
  // hides the action.
  analise.PrepararBanco();
  EXPECT_EQ(0, CountOf(*db,
                       "FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME IN ('CF_SYNC', "
                       "'CF_ULT_SYNC')"));
  EXPECT_TRUE(TriggerExists(*db, "CLIENTES_BI0"));
  EXPECT_EQ(0, CountOf(*db, "FROM INTEGRACOESITENS WHERE CODINTEGRACAO = 2"));
  EXPECT_FALSE(analise.Visible(baPrepareDatabase));
}

// An error in the very last statement, after every table was changed, undoes all of it.
TEST_F(PrepararBancoTest, AnErrorInTheLastStatementUndoesEverything) {
  erpdb::AddCliente(*db, "ANA", std::string("111.111.111-11"));
  erpdb::AddSyncArtefacts(*db);
  erpdb::SetParametros(*db, "PARAMETROFILIAL", {{"DTULTIMATRANSACAO", kQuando}});
  db->Execute("CREATE EXCEPTION E_RECUSA 'recusado pelo teste'");
  // The update of PARAMETROFILIAL is the final step. This trigger makes it raise E_RECUSA after
  // all the other changes.
  db->Execute(
      "CREATE TRIGGER PARAMETROFILIAL_RECUSA FOR PARAMETROFILIAL ACTIVE BEFORE UPDATE "
      "POSITION 0 AS BEGIN EXCEPTION E_RECUSA; END");
  const std::string antes = Estado(*db);
  ASSERT_NE(std::string::npos, antes.find("CF_ULT_SYNC"));

  TAnaliseBanco analise(*db, true);
  ASSERT_EQ(raBancoComCargaInicial, analise.Analisar());
  std::vector<std::string> log;
  EXPECT_THROW(analise.PrepararBanco([&](const std::string& line) { log.push_back(line); }),
               DatabaseError);
  // The log has lines, so the triggers had already been rewritten when the error came.
  EXPECT_FALSE(log.empty());  // the triggers had been rebuilt before the last statement

  EXPECT_EQ(antes, Estado(*db));
  // Also as a fresh attachment sees it.
  db.reset();
  db = erpdb::OpenErpDatabase(path);
  EXPECT_EQ(antes, Estado(*db));
}

}  // namespace
}  // namespace lunavia::analisar::test
