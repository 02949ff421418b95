/*
 * Tests the script-generation mode in two ways: end to end through TRunControl, and by calling
 * GerarScripts directly. SetUp builds an ERP Firebird database with one inactive customer and one
 * integration-2 dictionary entry for it, plus a MySQL schema whose table holds one row, so each of
 * the three scripts has content. TestFactory gives the run its database connections, and
 * TestFrontEnd forwards dialogs, status and gauge calls to a ScriptedInteraction while recording
 * busy-state changes. Request points the run at these databases and at the `saida` folder, so the
 * scripts land there under fixed names and no save dialog opens.
 */
#include "FirebirdConnection.h"
#include "ScriptedInteraction.h"
#include "TempDir.h"
#include "TestMySQL.h"
#include "erpdb/Builders.h"
#include "erpdb/ErpDatabase.h"
#include "matriz/GerarScripts.h"
#include "run/RunControl.h"
#include "run/RunLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace lunavia::matriz {
namespace {

using lunavia::test::ReadBytes;
using lunavia::test::ScriptedInteraction;
using lunavia::test::TempDir;
using lunavia::test::TestMySQLSchema;

/// Connections of the run: embedded Firebird, and the private MariaDB server.
class TestFactory : public run::IConnectionFactory {
public:
  std::unique_ptr<TConnection> NewFirebird() override {
    return std::make_unique<TFirebirdConnection>();
  }
  std::unique_ptr<TConnection> NewMySQL() override {
    // Each new MySQL connection gets the test server's parameters, so any connection the run opens
    // reaches the same schema the fixture filled.
    auto connection = std::make_unique<TMySQLConnection>();
    connection->Params() = lunavia::test::TestMySQLParams();
    return connection;
  }
};

/// The front end of the run: answers through a scripted interaction and records the busy
/// state.
class TestFrontEnd : public run::IRunFrontEnd {
public:
  ScriptedInteraction ui;
  // One entry per SetProcessando call, in call order.
  std::vector<bool> busy;

  TDialogButton Execute(const std::string& title, const std::string& message,
                        TDialogTypeMessage type, TDialogButtons buttons) override {
    return ui.Execute(title, message, type, buttons);
  }
  std::string ChooseSaveFile(const std::string& ext) override { return ui.ChooseSaveFile(ext); }
  void SetStatus(const std::string& text) override { ui.SetStatus(text); }
  void ResetGauge(int max) override { ui.ResetGauge(max); }
  void SetGauge(int max, int step) override { ui.SetGauge(max, step); }
  void IncGauge() override { ui.IncGauge(); }
  void KeepAlive() override { ui.KeepAlive(); }
  void SetProcessando(bool ABusy) override { busy.push_back(ABusy); }
};

class GerarScriptsTest : public ::testing::Test {
protected:
  void SetUp() override {
    erpdb::CreateErpDatabase(banco);
    // The connection is local to SetUp, so it closes when SetUp returns, before the run opens the
    // same file.
    auto db = erpdb::OpenErpDatabase(banco);
    // Customer code 1 is inactive; the next call maps it under integration 2 to 'cli-1', which
    // gives the inactive script exactly one Update.
    erpdb::AddCliente(*db, "Inativo", Value{}, {{"INATIVO", erpdb::Txt("S")}});
    erpdb::AddDictionaryEntry(*db, 2, "CLIENTES", 1, erpdb::Txt("cli-1"));
    // Table `a` with the single row 7 becomes the one REPLACE statement of the initial-load
    // script.
    schema.Connection().Execute("CREATE TABLE a (id INT PRIMARY KEY)");
    schema.Connection().Execute("INSERT INTO a VALUES (7)");
  }

  TempDir dir;
  TempDir saida;
  std::string banco = dir.File("MATRIZ.FDB");
  TestMySQLSchema schema;
  TestFactory factory;
  TestFrontEnd frontEnd;
  TMatrizSteps steps;

  /// The script mode on the test databases, writing to `saida`.
  run::TRunRequest Request() const {
    run::TRunRequest request;
    request.mode = run::rmGerarScripts;
    request.bancoNovo = banco;
    request.schemaMySQL = schema.Name();
    // A non-empty output folder makes each script go to its fixed file name in that folder, so
    // saveChoices stays 0 in the first test.
    request.pastaSaida = saida.Path().string();
    return request;
  }
};

TEST_F(GerarScriptsTest, TheRunAsksFirstThenWritesTheThreeFilesAndSummarises) {
  run::TRunControl control(factory, steps, frontEnd);
  // A clock that always returns zero makes the summary's elapsed time read exactly 00:00:00.
  control.setClock([] { return std::chrono::milliseconds(0); });
  EXPECT_EQ(control.Run(Request()), run::roConcluido);

  const auto& asked = frontEnd.ui.asked;
  // With no answers scripted, the run passes every confirmation: the mode warning, one dialog per
  // script, then the summary.
  ASSERT_EQ(asked.size(), 5u);
  EXPECT_EQ(asked[0].title, "Geração de scripts");
  EXPECT_EQ(asked[0].message,
            "Essa função deve ser executada APENAS após a carga inicial do PRIMEIRO banco da "
            "rede.\r\n\r\nEla permite gerar alguns scripts que possam ser essenciais nas "
            "filiais.\r\n\r\nDeseja continuar com a operação?");
  EXPECT_EQ(asked[0].type, tmWarning);
  EXPECT_EQ(asked[1].title, "Script da carga inicial");
  EXPECT_EQ(asked[2].title, "Script do dicionário de códigos");
  EXPECT_EQ(asked[3].title, "Script de INATIVOS");
  EXPECT_EQ(asked[4].title, "Scripts gerados");
  // The summary has one green line per script, in generation order, and ends with the path of the
  // run log.
  EXPECT_EQ(asked[4].message,
            "Tempo decorrido: 00:00:00\r\n\r\n"
            "\U0001F7E2 Script da carga inicial\r\n"
            "\U0001F7E2 Script do dicionário de códigos\r\n"
            "\U0001F7E2 Script de inativos\r\n"
            "\r\n"
            "Registro da execução: " +
                run::CaminhoLogExecucao().string());
  EXPECT_EQ(asked[4].type, tmInformation);
  EXPECT_EQ(frontEnd.ui.saveChoices, 0);

  // The header names the schema, '-- 1 registros' counts the single row of `a`, and the statement
  // sits between <BEGIN> and <END> markers; every line ends with CR LF.
  EXPECT_EQ(ReadBytes(saida.File("script-carga-inicial.txt")),
            "/* Arquivo de carga inicial para o Quinar alimentar o banco na nuvem */\r\n"
            "/* Schema: " +
                schema.Name() +
                " */\r\n\r\n-- 1 registros\r\n<BEGIN>\r\nREPLACE INTO `a` (`id`) VALUES\r\n    "
                "(7);\r\n<END>\r\n\r\n");
  const std::string header = "/* Rodar esse script ANTES da carga inicial na FILIAL */\r\n";
  // Only the dictionary script's header is checked here.
  EXPECT_EQ(ReadBytes(saida.File("script-dicionario.txt")).substr(0, header.size()), header);
  EXPECT_EQ(ReadBytes(saida.File("script-inativos.txt")),
            "/* Rodar esse script DEPOIS da carga inicial na FILIAL */\r\n\r\n"
            "Select rdb$set_context('USER_SESSION','CF_SYNC','S') \"Result\"\r\n"
            "From rdb$database;\r\n\r\n"
            "Update CLIENTES p Set p.INATIVO = 'S'\r\n"
            "Where exists(select i.CODTABELA from INTEGRACOESITENS i Where i.CODINTEGRACAO = 2 "
            "and i.CODTABELA = p.CODIGO and i.ID = 'cli-1' and upper(i.TABELA) = 'CLIENTES');"
            "\r\n\r\nCOMMIT WORK;\r\n\r\n"
            "Select rdb$set_context('USER_SESSION','CF_SYNC','N') \"Result\"\r\n"
            "From rdb$database;\r\n");
  // Exactly three files remain in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(saida.Path()), {}), 3);
}

TEST_F(GerarScriptsTest, NoToTheModeWritesNothing) {
  // Refusing the first dialog cancels the run before any script is generated, so only that one
  // dialog appears and the folder stays empty.
  frontEnd.ui.answers = {btNo};
  run::TRunControl control(factory, steps, frontEnd);
  EXPECT_EQ(control.Run(Request()), run::roCancelado);
  EXPECT_EQ(frontEnd.ui.asked.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(saida.Path()));
}

TEST_F(GerarScriptsTest, StepsGiveTheirLinesInOrderAlsoWhenRefusing) {
  auto novo = erpdb::OpenErpDatabase(banco);
  // Emptying INTEGRACOESITENS empties the dictionary and removes the inactive customer's entry.
  novo->Execute("DELETE FROM INTEGRACOESITENS");
  TMySQLConnection mysql;
  mysql.Params() = lunavia::test::TestMySQLParams();
  ScriptedInteraction ui;
  // The empty schema name makes the initial-load step refuse with a red line, and the empty
  // dictionary gives the second red line. The inactive script is still green, and the lines come
  // back in step order.
  EXPECT_EQ(
      GerarScripts(*novo, mysql, "", ui, TScriptOutput{saida.Path().string()}),
      (std::vector<std::string>{"\U0001F534 Script da carga inicial [Schema não informado]",
                                "\U0001F534 Script do dicionário de códigos [Dicionário em branco]",
                                "\U0001F7E2 Script de inativos"}));
  // The inactive customer has no entry left: only the frame of the script is written.
  EXPECT_EQ(ReadBytes(saida.File("script-inativos.txt")),
            "/* Rodar esse script DEPOIS da carga inicial na FILIAL */\r\n\r\n"
            "Select rdb$set_context('USER_SESSION','CF_SYNC','S') \"Result\"\r\n"
            "From rdb$database;\r\n\r\nCOMMIT WORK;\r\n\r\n"
            "Select rdb$set_context('USER_SESSION','CF_SYNC','N') \"Result\"\r\n"
            "From rdb$database;\r\n");
  // Refused steps write no file, so only the inactive script is in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(saida.Path()), {}), 1);
}

}  // namespace
}  // namespace lunavia::matriz
