// Audit triggers installed on a real ERP database and exercised: the rows reach a second
// database, the audit database, through EXECUTE STATEMENT ... ON EXTERNAL.
//
// With the embedded engine the context variable AUDITORIA_BANCODADOS holds the audit
// database's plain file path: the engine opens that file itself, inside the same process,
// as a second attachment (the embedded engine takes the user name and does not check the
// password), so no server is needed.

#include "ErpAuditFixture.h"
#include "erp/Auditoria.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace lunavia::analisar::test {

std::string TextoEsperadoRotas(TTypeOperation operation);

namespace {

std::string Source(TConnection& c, const std::string& trigger) {
  const auto rows =
      Rows(c, "SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?", {trigger});
  if (rows.size() != 1) return "<sem trigger " + trigger + ">";
  return Text(rows[0][0]);
}

std::vector<std::string> Row8(const Row& row) {
  std::vector<std::string> texts;
  for (const Value& v : row) texts.push_back(Text(v));
  return texts;
}

using AuditoriaBanco = ErpComAuditoriaTest;

TEST_F(AuditoriaBanco, InstallsTheTemplateTextAndLogsEachTrigger) {
  std::vector<std::string> log;
  TDatabaseAuditoria::Configure(*db, [&](const std::string& line) {
    log.push_back(line);
  }).CriarTriggerAuditoria("ROTAS");

  EXPECT_EQ((std::vector<std::string>{"Atualizou trigger da tabela ROTAS_BI0",
                                      "Atualizou trigger da tabela ROTAS_AU0",
                                      "Atualizou trigger da tabela ROTAS_BD0"}),
            log);
  // The catalogue keeps a trigger's body from "AS" to its last "end", without the ";" that
  // ends the update trigger's statement.
  for (TTypeOperation operation : {toInsert, toAlter, toDelete}) {
    SCOPED_TRACE(operation);
    std::string expected = TextoEsperadoRotas(operation);
    const std::size_t as = expected.find("\r\nAS\r\n");
    ASSERT_NE(std::string::npos, as);
    expected.erase(0, as + 2);
    if (operation == toAlter) {
      ASSERT_EQ(';', expected.back());
      expected.pop_back();
    }
    ExpectSameLines(expected, Source(*db, TDatabaseAuditoria::NameTrigger("ROTAS", operation, 0)));
  }
}

TEST_F(AuditoriaBanco, InsertUpdateAndDeleteWriteTheirRows) {
  TDatabaseAuditoria::Configure(*db, {}).CriarTriggerAuditoria("ROTAS");
  SetContext(*db, "AUDITORIA_BANCODADOS", auditPath);
  SetContext(*db, "USUARIO_LOGADO", "JOÃO D'ÁVILA");
  SetContext(*db, "EXECUTAVEL", "Vorn.exe");
  SetContext(*db, "CAMINHO", "C:\\Vorn\\");
  SetContext(*db, "VERSAO", "24.1.0");
  SetContext(*db, "MICRO", "CAIXA-01");

  db->Execute("INSERT INTO ROTAS (CODIGO, NOME) VALUES (7, 'D''AGUA')");
  db->Execute("UPDATE ROTAS SET NOME = NOME WHERE CODIGO = 7");  // nothing changes: no row
  db->Execute("UPDATE ROTAS SET NOME = 'Norte' WHERE CODIGO = 7");
  db->Execute("DELETE FROM ROTAS WHERE CODIGO = 7");
  SetContext(*db, "AUDITORIA_OBSERVACAO", "Ajuste d'água");
  db->Execute("INSERT INTO ROTAS (CODIGO) VALUES (8)");

  const std::vector<std::string> who = {"JOÃO D'ÁVILA", "Vorn.exe", "24.1.0", "C:\\Vorn\\",
                                        "CAIXA-01"};
  auto expected = [&](const std::string& op, const std::string& obs) {
    std::vector<std::string> row = {op, "ROTAS"};
    row.insert(row.end(), who.begin(), who.end());
    row.push_back(obs);
    return row;
  };
  const auto rows = AuditRows();
  ASSERT_EQ(4u, rows.size());
  EXPECT_EQ(expected("INSERIDO", "CODROTA=7\r\nCODIGO=7\r\nNOME=D'AGUA\r\n"), Row8(rows[0]));
  EXPECT_EQ(
      expected("ALTERADO",
               "CODROTA=7\r\n\r\nCODIGO=7\r\n\r\n"
               "Campo.........: NOME\r\nValor Anterior: D'AGUA\r\nValor Atual...: Norte\r\n\r\n"),
      Row8(rows[1]));
  EXPECT_EQ(expected("DELETADO", "CODROTA=7\r\nCODIGO=7\r\nNOME=Norte\r\n"), Row8(rows[2]));
  EXPECT_EQ(expected("INSERIDO", "Ajuste d'água\r\n\r\n" + std::string(80, '=') +
                                     "\r\n\r\nCODROTA=8\r\nCODIGO=8\r\nNOME=NULL\r\n"),
            Row8(rows[3]));
  EXPECT_EQ(0, CountOf(Audit(), "FROM AUDITORIA WHERE DATA IS NULL OR HORA IS NULL"));
}

TEST_F(AuditoriaBanco, NoRowWhenTheAuditDatabaseIsNotSet) {
  TDatabaseAuditoria::Configure(*db, {}).CriarTriggerAuditoria("ROTAS");
  db->Execute("INSERT INTO ROTAS (CODIGO, NOME) VALUES (1, 'A')");
  db->Execute("UPDATE ROTAS SET NOME = 'B' WHERE CODIGO = 1");
  db->Execute("DELETE FROM ROTAS WHERE CODIGO = 1");
  SetContext(*db, "AUDITORIA_BANCODADOS", "   ");
  db->Execute("INSERT INTO ROTAS (CODIGO, NOME) VALUES (2, 'C')");
  EXPECT_EQ(0, CountOf(Audit(), "FROM AUDITORIA"));

  // The same connection writes once the variable names the audit database.
  SetContext(*db, "AUDITORIA_BANCODADOS", auditPath);
  db->Execute("DELETE FROM ROTAS WHERE CODIGO = 2");
  EXPECT_EQ(1, CountOf(Audit(), "FROM AUDITORIA WHERE OPERACAO = 'DELETADO'"));
}

TEST_F(AuditoriaBanco, WideTableIsSpreadOverSeveralParts) {
  // KITS (key line CODKIT=) with CODIGO and 250 columns of 31-character names. An update
  // piece is 413 characters plus five times the name: 443 for CODIGO, 568 for the others.
  // The first part reaches 55,000 with its 97th long column (443 + 97 * 568 = 55,539), the
  // second with 97 more (55,096), and the last 56 make a third. The insert pieces (88 and
  // 138) total 34,588: one part.
  std::vector<std::string> columns = {"CODIGO"};
  std::string ddl = "CREATE TABLE KITS (CODIGO INTEGER NOT NULL PRIMARY KEY";
  for (int i = 1; i <= 250; ++i) {
    char name[40];
    std::snprintf(name, sizeof name, "COLUNA_MUITO_LONGA_NUMERO_%05d", i);
    columns.push_back(name);
    ddl += std::string(", ") + name + " SMALLINT";
  }
  db->Execute(ddl + ")");

  const auto update = TDatabaseAuditoria::GerarPartes("KITS", toAlter, columns, {"CODIGO"});
  ASSERT_EQ(3u, update.size());
  const std::string keyLines =
      "ascii_char(10); -- formata a observação\r\n"
      "     OBS=:OBS||'CODKIT='||coalesce(new.CODIGO,'NULL')||ascii_char(13)||ascii_char(10)||"
      "ascii_char(13)||ascii_char(10);\r\n"
      "     OBS=:OBS||'CODIGO='||coalesce(new.CODIGO,'NULL')||ascii_char(13)||ascii_char(10)||"
      "ascii_char(13)||ascii_char(10);\r\n\r\n     if (coalesce(new.";
  auto has = [](const TTriggerParte& part, int column) {
    char name[64];
    std::snprintf(name, sizeof name, "'Campo.........: COLUNA_MUITO_LONGA_NUMERO_%05d'", column);
    return part.texto.find(name) != std::string::npos;
  };
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ("KITS_AU" + std::to_string(p), update[p].nome);
    EXPECT_NE(std::string::npos, update[p].texto.find(keyLines));
  }
  EXPECT_TRUE(has(update[0], 1) && has(update[0], 97) && !has(update[0], 98));
  EXPECT_TRUE(has(update[1], 98) && has(update[1], 194) && !has(update[1], 195));
  EXPECT_TRUE(has(update[2], 195) && has(update[2], 250) && !has(update[2], 194));
  EXPECT_EQ(1u, TDatabaseAuditoria::GerarPartes("KITS", toInsert, columns, {"CODIGO"}).size());

  std::vector<std::string> log;
  TDatabaseAuditoria::Configure(*db, [&](const std::string& line) {
    log.push_back(line);
  }).CriarTriggerAuditoria("KITS");
  const std::string prefix = "Atualizou trigger da tabela ";
  EXPECT_EQ((std::vector<std::string>{prefix + "KITS_BI0", prefix + "KITS_AU0", prefix + "KITS_AU1",
                                      prefix + "KITS_AU2", prefix + "KITS_BD0"}),
            log);

  // Each part writes its own row when one of its columns changes.
  SetContext(*db, "AUDITORIA_BANCODADOS", auditPath);
  db->Execute("INSERT INTO KITS (CODIGO) VALUES (1)");
  db->Execute("UPDATE KITS SET COLUNA_MUITO_LONGA_NUMERO_00200 = 5 WHERE CODIGO = 1");
  const auto rows = AuditRows();
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ("INSERIDO", Text(rows[0][0]));
  EXPECT_EQ(
      "CODKIT=1\r\n\r\nCODIGO=1\r\n\r\nCampo.........: COLUNA_MUITO_LONGA_NUMERO_00200\r\n"
      "Valor Anterior: NULL\r\nValor Atual...: 5\r\n\r\n",
      Text(rows[1][7]));
  db->Execute(
      "UPDATE KITS SET COLUNA_MUITO_LONGA_NUMERO_00001 = 1, COLUNA_MUITO_LONGA_NUMERO_00250 = 1 "
      "WHERE CODIGO = 1");
  EXPECT_EQ(3, CountOf(Audit(), "FROM AUDITORIA WHERE OPERACAO = 'ALTERADO'"));
}

}  // namespace
}  // namespace lunavia::analisar::test
