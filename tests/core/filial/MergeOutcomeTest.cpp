// What a merge run leaves when it ends: everything committed together, or both databases as
// they were (after a database error, a cancel or a preview), with the report following suit.
#include "DatabaseSnapshot.h"
#include "FirebirdTestDatabase.h"
#include "MergeRun.h"
#include "TempDir.h"
#include "database/SequenceValues.h"
#include "erpdb/ErpDatabase.h"
#include "erpdb/demo/DemoGenerator.h"
#include "filial/Relatorio.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lunavia::filial::test {
namespace {

class MergeOutcome : public ::testing::Test {
protected:
  void SetUp() override {
    files = erpdb::demo::WriteDemoDatabases(dir.Path().string(), false).files;
    run.steps.setOpcoes(OpcoesPasta(dir.Path().string()));
  }

  std::string NovoAgora() const { return lunavia::test::DatabaseSnapshot(files.novo); }
  // The column the run adds on its own before its transaction is left out.
  std::string VelhoAgora() const {
    return lunavia::test::DatabaseSnapshot(files.velho, {"ACESSOS_OLD"});
  }
  std::string Relatorio() const { return dir.File(kArquivoCadastrosIncluidos); }
  bool ExisteRelatorio() const {
    return std::filesystem::exists(Relatorio()) || std::filesystem::exists(Relatorio() + ".tmp");
  }

  lunavia::test::TempDir dir;
  erpdb::demo::DemoFiles files;
  MergeRun run;
};

TEST_F(MergeOutcome, CommittedRunWritesBothDatabasesAndPutsTheReportInPlace) {
  const std::string novo = NovoAgora();
  const std::string velho = VelhoAgora();
  ASSERT_EQ(run.Run(files.novo, files.velho), run::roConcluido);
  EXPECT_NE(NovoAgora(), novo);
  EXPECT_NE(VelhoAgora(), velho);
  EXPECT_TRUE(std::filesystem::exists(Relatorio()));
  EXPECT_FALSE(std::filesystem::exists(Relatorio() + ".tmp"));
}

// The user limitation, the seventh of eight steps, fails on VELHO: what the six steps before
// wrote into NOVO is gone too, and no report appears.
TEST_F(MergeOutcome, DatabaseErrorInALateStepLeavesBothAsTheyWere) {
  {
    auto velho = erpdb::OpenErpDatabase(files.velho);
    velho->Execute("create exception E_BLOQUEADO 'usuarios bloqueados'");
    velho->Execute(
        "create trigger TR_BLOQUEADO for USUARIOS before update as begin exception "
        "E_BLOQUEADO; end");
  }
  const std::string novo = NovoAgora();
  const std::string velho = VelhoAgora();
  try {
    run.Run(files.novo, files.velho);
    FAIL() << "esperava o erro do gatilho";
  } catch (const DatabaseError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("usuarios bloqueados"), std::string::npos) << message;
    EXPECT_NE(message.find("nenhum dado foi gravado"), std::string::npos) << message;
  }
  EXPECT_EQ(run.ui.script.asked.back().title, "Limitar usuários");
  EXPECT_EQ(NovoAgora(), novo);
  EXPECT_EQ(VelhoAgora(), velho);
  EXPECT_FALSE(ExisteRelatorio());
}

// A cancel asked while the customers are being copied stops that step between two rows.
TEST_F(MergeOutcome, CancelBetweenRowsLeavesBothAsTheyWere) {
  const std::string novo = NovoAgora();
  const std::string velho = VelhoAgora();
  bool clientes = false;
  int linhas = 0;
  run.ui.onQuestion = [&](const std::string& title) {
    clientes = clientes || title == "Clientes do sistema";
  };
  run.ui.onGauge = [&] {
    if (clientes && ++linhas == 3) run.cancelamento.Cancelar();
  };
  try {
    run.Run(files.novo, files.velho);
    FAIL() << "esperava o cancelamento";
  } catch (const run::TExecucaoCancelada& cancelada) {
    EXPECT_NE(std::string(cancelada.what()).find("nenhum dado foi gravado"), std::string::npos);
  }
  EXPECT_EQ(linhas, 3);
  EXPECT_EQ(run.ui.script.asked.back().title, "Clientes do sistema");
  EXPECT_EQ(NovoAgora(), novo);
  EXPECT_EQ(VelhoAgora(), velho);
  EXPECT_FALSE(ExisteRelatorio());
}

// A preview asks everything, writes the report of what it would include and leaves both
// databases, their sequences included, as they were.
TEST_F(MergeOutcome, PreviewLeavesBothAsTheyWereAndWritesTheReport) {
  const std::string novo = NovoAgora();
  const std::string velho = VelhoAgora();
  ASSERT_EQ(run.Run(files.novo, files.velho, true), run::roConcluido);
  const std::vector<std::string> linhas = run.Linhas();
  ASSERT_EQ(linhas.size(), 9u);
  EXPECT_EQ(linhas.back(), run::kTextoSimulacao);
  EXPECT_EQ(run.ui.script.asked[run.ui.script.asked.size() - 2].title, "Geração de arquivo");
  EXPECT_EQ(NovoAgora(), novo);
  EXPECT_EQ(VelhoAgora(), velho);
  const std::string relatorio = lunavia::test::ReadBytes(Relatorio());
  EXPECT_NE(relatorio.find("CLIENTES CADASTRADOS"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Relatorio() + ".tmp"));
}

// A sequence that something else moved after the preview took its values is left alone.
TEST(SequenceValues, SetBackOnlyWhatNothingElseMoved) {
  lunavia::test::TempDir dir;
  auto db = lunavia::test::CreateFirebirdDatabase(dir);
  db->Execute("create sequence S1");
  db->Execute("create sequence S2");
  db->Execute("create sequence S3");
  const TSequenceValues antes = ReadSequenceValues(*db);  // all 0
  db->Execute("select gen_id(S1, 5) from rdb$database");
  db->Execute("select gen_id(S2, 7) from rdb$database");
  const TSequenceValues fim = ReadSequenceValues(*db);    // S1 5, S2 7, S3 0
  db->Execute("select gen_id(S2, 1) from rdb$database");  // someone else: S2 8
  EXPECT_EQ(RestoreSequenceValues(*db, antes, fim), (std::vector<std::string>{"S1"}));
  const TSequenceValues agora = ReadSequenceValues(*db);
  EXPECT_EQ(agora, (TSequenceValues{{"S1", 0}, {"S2", 8}, {"S3", 0}}));
}

}  // namespace
}  // namespace lunavia::filial::test
