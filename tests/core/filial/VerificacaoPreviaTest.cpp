// The checks of a merge before its first write and the record of completed merges, through
// the run control as the window drives it (the repeat question is asked, not refused).
#include "FirebirdConnection.h"
#include "MergePair.h"
#include "database/DatabaseError.h"
#include "database/Transaction.h"
#include "filial/AcertarBancos.h"
#include "filial/RegistroAcerto.h"
#include "filial/VerificacaoPrevia.h"
#include "ui/Recusa.h"
#include "run/RunControl.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace lunavia::filial::test {
namespace {

using VerificacaoPreviaTest = MergePairTest;

/// The window's side of a run for tests: the scripted interaction plus the busy state.
class Janela : public run::IRunFrontEnd {
public:
  lunavia::test::ScriptedInteraction script;

  TDialogButton Execute(const std::string& t, const std::string& m, TDialogTypeMessage ty,
                        TDialogButtons b) override {
    return script.Execute(t, m, ty, b);
  }
  std::string ChooseSaveFile(const std::string& e) override { return script.ChooseSaveFile(e); }
  void SetStatus(const std::string& t) override { script.SetStatus(t); }
  void ResetGauge(int m) override { script.ResetGauge(m); }
  void SetGauge(int m, int s) override { script.SetGauge(m, s); }
  void IncGauge() override { script.IncGauge(); }
  void KeepAlive() override { script.KeepAlive(); }
  void SetProcessando(bool) override {}
};

class Fabrica : public run::IConnectionFactory {
public:
  std::unique_ptr<TConnection> NewFirebird() override {
    return std::make_unique<TFirebirdConnection>();
  }
  std::unique_ptr<TConnection> NewMySQL() override { throw DatabaseError("sem MySQL nos testes"); }
};

/// A merge run as the window makes it: every question answered from `respostas` (Yes when
/// they run out), the analyses shown as text, the report asked for and declined.
run::TRunOutcome Rodar(const std::string& ANovo, const std::string& AVelho, Janela& AJanela) {
  TFilialSteps steps;
  Fabrica fabrica;
  run::TRunControl control(fabrica, steps, AJanela);
  return control.Run({run::rmAcertarBancosFilial, ANovo, AVelho, ""});
}

// A second merge into the same NOVO is asked about in the window, saying when and from
// which VELHO; No stops before writing, Yes merges and records again.
TEST_F(VerificacaoPreviaTest, TheWindowAsksBeforeASecondMerge) {
  erpdb::AddCliente(*velho, "SEM DOCUMENTO", Value());
  velho.reset();
  novo.reset();
  const std::string caminhoNovo = dir.File("NOVO.FDB"), caminhoVelho = dir.File("VELHO.FDB");

  Janela primeira;
  ASSERT_EQ(Rodar(caminhoNovo, caminhoVelho, primeira), run::roConcluido);
  for (const auto& q : primeira.script.asked) EXPECT_NE(q.title, kTituloAcertoRepetido);

  novo = erpdb::OpenErpDatabase(caminhoNovo);
  ASSERT_EQ(Count(*novo, "CLIENTES"), 1);
  const auto registrado = UltimoAcerto(*novo);
  ASSERT_TRUE(registrado.has_value());
  EXPECT_EQ(registrado->bancoVelho, caminhoVelho);
  // Recorded at the end of the run, by the engine's clock (this machine's).
  const std::time_t agora = std::time(nullptr);
  std::tm local{};
  localtime_r(&agora, &local);
  EXPECT_EQ(registrado->dataHora.date.year, local.tm_year + 1900);
  novo.reset();

  Janela recusa;
  recusa.script.answers = {btYes, btNo};  // the mode's confirmation, then the repeat question
  EXPECT_EQ(Rodar(caminhoNovo, caminhoVelho, recusa), run::roCancelado);
  ASSERT_EQ(recusa.script.asked.size(), 2u);
  const auto& pergunta = recusa.script.asked[1];
  EXPECT_EQ(pergunta.title, kTituloAcertoRepetido);
  EXPECT_EQ(pergunta.type, tmWarning);
  EXPECT_EQ(pergunta.message,
            "O banco NOVO (" + caminhoNovo + ") já recebeu um acerto em " +
                TextoDataHora(registrado->dataHora) + ", do banco VELHO \"" + caminhoVelho +
                "\".\r\nAcertar de novo duplica cadastros sem documento e todo o financeiro em "
                "aberto.\r\n\r\nDeseja acertar mais um banco VELHO neste banco NOVO?");
  novo = erpdb::OpenErpDatabase(caminhoNovo);
  EXPECT_EQ(Count(*novo, "CLIENTES"), 1);
  EXPECT_EQ(Count(*novo, kTabelaAcertos), 1);
  novo.reset();

  Janela repete;
  EXPECT_EQ(Rodar(caminhoNovo, caminhoVelho, repete), run::roConcluido);
  novo = erpdb::OpenErpDatabase(caminhoNovo);
  EXPECT_EQ(Count(*novo, "CLIENTES"), 2);  // a customer without a document is always inserted
  EXPECT_EQ(Count(*novo, kTabelaAcertos), 2);
}

// The record is written in whatever transaction the new database is in: rolled back, it is
// gone; committed, it stays.
TEST_F(VerificacaoPreviaTest, TheRecordFollowsTheRunsTransaction) {
  CriarTabelaAcertos(*novo);
  CriarTabelaAcertos(*novo);  // once is enough; a second call changes nothing
  {
    TTransaction transacao = TTransaction::Begin(*novo);
    RegistrarAcerto(*novo, dir.File("VELHO.FDB"));
    EXPECT_TRUE(UltimoAcerto(*novo).has_value());
  }  // rolled back
  EXPECT_FALSE(UltimoAcerto(*novo).has_value());

  TTransaction transacao = TTransaction::Begin(*novo);
  // A relative spelling is recorded as the absolute path.
  const std::filesystem::path antes = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  RegistrarAcerto(*novo, "./VELHO.FDB");
  std::filesystem::current_path(antes);
  transacao.Commit();
  const auto registrado = UltimoAcerto(*novo);
  ASSERT_TRUE(registrado.has_value());
  EXPECT_EQ(registrado->bancoVelho, dir.File("VELHO.FDB"));
}

// Only dialect 3 databases are merged; the refusal names the database.
TEST_F(VerificacaoPreviaTest, ADialectOneDatabaseIsRefused) {
  velho.reset();
  const std::string caminhoVelho = dir.File("VELHO.FDB");
  const std::string comando = "gfix -sql_dialect 1 -user SYSDBA '" + caminhoVelho + "'";
  ASSERT_EQ(std::system(comando.c_str()), 0) << comando;
  velho = erpdb::OpenErpDatabase(caminhoVelho);

  try {
    VerificarAntesDeGravar(*velho, *novo, {});
    ADD_FAILURE() << "o banco de dialeto 1 deveria ser recusado";
  } catch (const TExecucaoRecusada& recusa) {
    EXPECT_EQ(recusa.Titulo(), kTituloDialeto);
    EXPECT_EQ(std::string(recusa.what()),
              "O banco VELHO (" + caminhoVelho +
                  ") é de dialeto SQL 1. O acerto só trabalha com bancos de dialeto 3.\r\n\r\n"
                  "Nenhum dado foi gravado.");
  }
}

}  // namespace
}  // namespace lunavia::filial::test
