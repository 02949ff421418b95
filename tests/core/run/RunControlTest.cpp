/*
 * Drives TRunControl::Run end to end over logging doubles. The factory, the mode steps and the
 * front end all append to one EventLog, so each test can compare the exact order of opens,
 * questions, busy flags, steps, transaction calls and closes. A fixture wires them to a temporary
 * folder holding the new and old database files and to a clock that returns scripted instants,
 * which fixes the elapsed time shown in the summary. Tests assert both the returned outcome and
 * that cleanup always closes the old connection before the new one and clears the busy flag last.
 */
#include "RunDoubles.h"
#include "TempDir.h"
#include "run/RunControl.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>

namespace lunavia::test {
namespace {

using namespace std::chrono_literals;
using run::TRunOutcome;

// Writes a one-byte file so the path check finds a real file at the returned path.
std::string Touch(const TempDir& ADir, const std::string& AName) {
  const std::string file = ADir.File(AName);
  std::ofstream(file) << "x";
  return file;
}

/// One run control over the doubles, with a clock that reads the given instants in turn.
struct Fixture {
  // Members are initialised in declaration order. The log must come before the doubles that take
  // it by reference, and dir and runLog before control, which receives them. Reordering would bind
  // to unconstructed objects.
  EventLog log;
  LoggedFactory factory{log};
  LoggedSteps steps{log};
  LoggedFrontEnd ui{log};
  TempDir dir;
  std::string runLog = (dir.Path() / "estado" / "lunavia.log").string();
  run::TRunControl control{factory, steps, ui, runLog};
  std::string novo = Touch(dir, "novo.fdb");
  std::string velho = Touch(dir, "velho.fdb");

  // The default of two zero instants gives a zero elapsed time.
  explicit Fixture(std::deque<std::chrono::milliseconds> AInstants = {0ms, 0ms}) {
    // Returns the front instant and pops it only while more than one remains, so the last instant
    // repeats for every later read. With {1000ms, 193000ms}, the start reads 1000 and the end
    // reads 193000, giving 192000ms, which is 00:03:12.
    control.setClock([instants = std::move(AInstants)]() mutable {
      const auto now = instants.front();
      if (instants.size() > 1) instants.pop_front();
      return now;
    });
  }

  // The last field is the schema, which the script run forwards to GerarScriptCargaInicial ("step
  // GerarScriptCargaInicial carga").
  run::TRunRequest Request(run::TRunMode AMode) const { return {AMode, novo, velho, "carga"}; }
  // Requires at least one question to have been asked.
  const ScriptedInteraction::Question& Last() const { return ui.script.asked.back(); }
  /// The line every summary ends with.
  std::string LogLine() const { return "\r\n\r\nRegistro da execução: " + runLog; }
};

// A merge run first clears PKs and opens the new database, then asks for confirmation, and only
// then opens the old one. Checks run before the transaction begins. Eight import steps and the
// registration step run inside it, then it is prepared and committed. The summary is shown while
// both connections are still open, and the close order is old, then new, then busy off.
TEST(RunControl, MergeRunAsksOpensRunsEightStepsAndSummarises) {
  Fixture f({1000ms, 1000ms + 192000ms});
  // Only this step is scripted to return a red line; the double gives every other step its default
  // green line.
  f.steps.lines["ImportarParametros"] = run::ResultLine(false, "Importação dos parâmetros");

  EXPECT_EQ(f.control.Run(f.Request(run::rmAcertarBancosFilial)), run::roConcluido);

  const EventLog expected = {"steps LimparPKs",
                             "open " + f.novo,
                             "ask Acertar bancos das filiais",
                             "open " + f.velho,
                             "busy 1",
                             "step VerificarAntesDeGravar",
                             "step VerificarBancos",
                             "begin",
                             "step ImportarUsuarios",
                             "step ImportarClientes",
                             "step ImportarFinanceiro",
                             "step ImportarProdutos",
                             "step ImportarSNGPC",
                             "step ImportarParametros",
                             "step LimitarUsuarios",
                             "step GerarArquivoCadastros",
                             "step RegistrarAcerto",
                             "prepare",
                             "commit",
                             "ask Bancos acertados",
                             "close " + f.velho,
                             "close " + f.novo,
                             "busy 0"};
  EXPECT_EQ(f.log, expected);
  // Records that the steps saw both connections open at once.
  EXPECT_TRUE(f.steps.bothOpen);

  const auto& confirm = f.ui.script.asked.front();
  EXPECT_EQ(confirm.message,
            "Essa função deve ser executada APENAS após a primeira sincronização da filial.\r\n"
            "NUNCA execute mais de 1 vez no mesmo banco.\r\n\r\n"
            "Deseja continuar com a operação?");
  EXPECT_EQ(confirm.type, tmWarning);
  EXPECT_EQ(confirm.buttons, (TDialogButtons{btYes, btNo}));

  // The summary lists the eight import and generation steps but not RegistrarAcerto. It ends with
  // the path of the run log.
  EXPECT_EQ(f.Last().message,
            "Tempo decorrido: 00:03:12\r\n\r\n"
            "\U0001F7E2 Importação de usuários\r\n"
            "\U0001F7E2 Importação de clientes\r\n"
            "\U0001F7E2 Importação do financeiro em aberto\r\n"
            "\U0001F7E2 Importação de produtos\r\n"
            "\U0001F7E2 Importação de SNGPC\r\n"
            "\U0001F534 Importação dos parâmetros\r\n"
            "\U0001F7E2 Limitar usuários no banco de consulta\r\n"
            "\U0001F7E2 Geração de arquivo de cadastros" +
                f.LogLine());
  EXPECT_EQ(f.Last().type, tmInformation);
  EXPECT_EQ(f.Last().buttons, (TDialogButtons{btOk}));
}

// The script mode touches only the new database and runs three steps after the confirmation. It
// hands the steps fixed MySQL connection parameters on a connection that is not yet connected.
TEST(RunControl, ScriptRunHandsTheSchemaAndAClosedMySQLConnection) {
  Fixture f({0ms, 5400ms});
  f.steps.lines["GerarScriptCargaInicial"] =
      run::ResultLine(false, "Script da carga inicial", "Schema não informado");

  EXPECT_EQ(f.control.Run(f.Request(run::rmGerarScripts)), run::roConcluido);

  const EventLog expected = {"steps LimparPKs",
                             "open " + f.novo,
                             "ask Geração de scripts",
                             "busy 1",
                             "step GerarScriptCargaInicial carga",
                             "step GerarScriptDicionario",
                             "step GerarScriptInativos",
                             "ask Scripts gerados",
                             "close " + f.novo,
                             "busy 0"};
  EXPECT_EQ(f.log, expected);
  EXPECT_EQ(f.steps.mySQLParams,
            (ConnectionParams{
                {"User_Name", "root"}, {"Password", "violetbox"}, {"Server", "localhost"}}));
  EXPECT_FALSE(f.steps.mySQLConnected);
  EXPECT_EQ(f.ui.script.asked.front().message,
            "Essa função deve ser executada APENAS após a carga inicial do PRIMEIRO banco da "
            "rede.\r\n\r\nEla permite gerar alguns scripts que possam ser essenciais nas "
            "filiais.\r\n\r\nDeseja continuar com a operação?");
  EXPECT_EQ(f.Last().message,
            "Tempo decorrido: 00:00:05\r\n\r\n"
            "\U0001F534 Script da carga inicial [Schema não informado]\r\n"
            "\U0001F7E2 Script do dicionário de códigos\r\n"
            "\U0001F7E2 Script de inativos" +
                f.LogLine());
}

// A factory that presets the user name shows that the control fills in the password, character set
// and database, and keeps a user value that is already set.
TEST(RunControl, FirebirdConnectionsGetTheFixedParameters) {
  Fixture f;
  struct Preset : LoggedFactory {
    using LoggedFactory::LoggedFactory;
    std::unique_ptr<TConnection> NewFirebird() override {
      auto c = LoggedFactory::NewFirebird();
      c->Params()["User_Name"] = "OUTRO";  // a preset survives
      return c;
    }
  } factory(f.log);
  struct Peek : LoggedSteps {
    using LoggedSteps::LoggedSteps;
    ConnectionParams params;
    void Analyze(run::TRunContext& ctx, TConnection&, const std::string&, bool) override {
      params = ctx.novo.Params();
    }
  } steps(f.log);
  // Built without a run log path, unlike the fixture's control.
  run::TRunControl control(factory, steps, f.ui);
  control.Run(f.Request(run::rmAnalisarBanco));
  EXPECT_EQ(steps.params, (ConnectionParams{{"User_Name", "OUTRO"},
                                            {"Password", "violetbox"},
                                            {"CharacterSet", "WIN1252"},
                                            {"Database", f.novo}}));
}

// Analysis asks no confirmation and shows no summary. It sets busy before Analyze and reports the
// analysis as ended rather than concluded.
TEST(RunControl, AnalysisShowsThePanelOnTheNewDatabaseWhileBusy) {
  Fixture f;
  EXPECT_EQ(f.control.Run(f.Request(run::rmAnalisarBanco)), run::roAnaliseEncerrada);
  EXPECT_EQ(f.log, (EventLog{"steps LimparPKs", "open " + f.novo, "busy 1", "step Analyze",
                             "close " + f.novo, "busy 0"}));
  EXPECT_EQ(f.steps.analyzed.title, "Análise de banco");
  EXPECT_TRUE(f.steps.analyzed.check);
  EXPECT_TRUE(f.steps.analyzed.onNovo);
  EXPECT_TRUE(f.steps.analyzed.open);
}

// Declining happens before busy is ever set, yet cleanup still logs "busy 0" after closing the new
// connection.
TEST(RunControl, DecliningTheConfirmationEndsSilentlyWithTheNewConnectionClosed) {
  for (const auto mode : {run::rmGerarScripts, run::rmAcertarBancosFilial}) {
    Fixture f;
    f.ui.script.answers = {btNo};
    EXPECT_EQ(f.control.Run(f.Request(mode)), run::roCancelado);
    const std::string title =
        mode == run::rmGerarScripts ? "Geração de scripts" : "Acertar bancos das filiais";
    EXPECT_EQ(f.log, (EventLog{"steps LimparPKs", "open " + f.novo, "ask " + title,
                               "close " + f.novo, "busy 0"}));
  }
}

// When VerificarBancos returns false, the run ends as cancelled with no dialog and no transaction
// begun. Both connections are closed, old first.
TEST(RunControl, FailedPreMergeChecksEndSilentlyClosingOldThenNew) {
  Fixture f;
  f.steps.verificarBancos = false;
  EXPECT_EQ(f.control.Run(f.Request(run::rmAcertarBancosFilial)), run::roCancelado);
  EXPECT_EQ(f.log,
            (EventLog{"steps LimparPKs", "open " + f.novo, "ask Acertar bancos das filiais",
                      "open " + f.velho, "busy 1", "step VerificarAntesDeGravar",
                      "step VerificarBancos", "close " + f.velho, "close " + f.novo, "busy 0"}));
}

// A refusal text set by VerificarAntesDeGravar stops the run before VerificarBancos and any write.
// The refusal is shown as an error dialog only after cleanup has finished.
TEST(RunControl, ARefusalBeforeTheFirstWriteIsShownOnceTheRunHasEnded) {
  Fixture f;
  f.steps.recusa = "O banco NOVO e o banco VELHO são o mesmo banco de dados.";
  EXPECT_EQ(f.control.Run(f.Request(run::rmAcertarBancosFilial)), run::roRecusado);
  EXPECT_EQ(f.log, (EventLog{"steps LimparPKs", "open " + f.novo, "ask Acertar bancos das filiais",
                             "open " + f.velho, "busy 1", "step VerificarAntesDeGravar",
                             "close " + f.velho, "close " + f.novo, "busy 0", "ask Recusado"}));
  EXPECT_EQ(f.Last().message, "O banco NOVO e o banco VELHO são o mesmo banco de dados.");
  EXPECT_EQ(f.Last().type, tmError);
  EXPECT_EQ(f.Last().buttons, (TDialogButtons{btOk}));
}

// Red lines from every step still count as a concluded run. Each red line appears in the summary,
// in step order.
TEST(RunControl, EveryMergeStepDeclinedStillEndsWithTheSummary) {
  Fixture f;
  for (const char* step :
       {"ImportarUsuarios", "ImportarClientes", "ImportarFinanceiro", "ImportarProdutos",
        "ImportarSNGPC", "ImportarParametros", "LimitarUsuarios", "GerarArquivoCadastros"})
    f.steps.lines[step] = run::ResultLine(false, step);
  EXPECT_EQ(f.control.Run(f.Request(run::rmAcertarBancosFilial)), run::roConcluido);
  EXPECT_EQ(f.Last().message,
            "Tempo decorrido: 00:00:00\r\n\r\n\U0001F534 ImportarUsuarios\r\n"
            "\U0001F534 ImportarClientes\r\n\U0001F534 ImportarFinanceiro\r\n"
            "\U0001F534 ImportarProdutos\r\n\U0001F534 ImportarSNGPC\r\n"
            "\U0001F534 ImportarParametros\r\n\U0001F534 LimitarUsuarios\r\n"
            "\U0001F534 GerarArquivoCadastros" +
                f.LogLine());
}

// An empty new path is caught before anything is opened or set busy. The only event is its error
// dialog.
TEST(RunControl, RejectedNewPathStopsBeforeAnything) {
  Fixture f;
  auto request = f.Request(run::rmAcertarBancosFilial);
  request.bancoNovo = "";
  EXPECT_EQ(f.control.Run(request), run::roBancoNovoInvalido);
  EXPECT_EQ(f.log, (EventLog{"ask Banco de dados não informado"}));
  EXPECT_EQ(f.Last().message, "Você deve informar o caminho do banco de dados antes de executar.");
  EXPECT_EQ(f.Last().type, tmError);
  EXPECT_EQ(f.Last().buttons, (TDialogButtons{btOk}));
}

// The old path is validated after the new database is opened but before the confirmation is asked.
// On failure, the new connection is closed and busy cleared.
TEST(RunControl, RejectedOldPathClosesTheNewConnectionAgain) {
  Fixture f;
  auto request = f.Request(run::rmAcertarBancosFilial);
  request.bancoVelho = f.dir.File("nao-existe.fdb");
  EXPECT_EQ(f.control.Run(request), run::roBancoVelhoInvalido);
  EXPECT_EQ(f.log, (EventLog{"steps LimparPKs", "open " + f.novo,
                             "ask Banco de dados não localizado", "close " + f.novo, "busy 0"}));
}

// A step's DatabaseError rolls back the transaction and closes old then new. It then reaches the
// caller with its SQL code intact and its text extended with kTextoNadaGravado, and no summary is
// shown.
TEST(RunControl, AStepErrorRollsBackClosesOldThenNewAndTravelsOutWithoutSummary) {
  Fixture f;
  f.steps.failAt = "ImportarClientes";
  try {
    f.control.Run(f.Request(run::rmAcertarBancosFilial));
    FAIL() << "the step's error must reach the caller";
  } catch (const DatabaseError& error) {
    EXPECT_EQ(error.SqlCode(), -803);
    EXPECT_NE(std::string(error.what()).find(run::kTextoNadaGravado), std::string::npos);
  }
  // The last six events hold the failing step, the rollback and the whole cleanup.
  const EventLog tail(f.log.end() - 6, f.log.end());
  EXPECT_EQ(tail, (EventLog{"step ImportarUsuarios", "step ImportarClientes", "rollback",
                            "close " + f.velho, "close " + f.novo, "busy 0"}));
}

// When opening the old database throws, the error propagates, but the already opened new
// connection is still closed and busy cleared.
TEST(RunControl, FailingToOpenTheOldDatabaseStillClosesTheNewOne) {
  Fixture f;
  f.factory.failingPaths = {f.velho};
  EXPECT_THROW(f.control.Run(f.Request(run::rmAcertarBancosFilial)), DatabaseError);
  EXPECT_EQ(f.log, (EventLog{"steps LimparPKs", "open " + f.novo, "ask Acertar bancos das filiais",
                             "open failed " + f.velho, "close " + f.novo, "busy 0"}));
}

// The plain IModeSteps base logs nothing, and its Analyze throws TStepNotAvailable with the step's
// title in the message. The run still opens, sets busy, closes and clears busy around it.
TEST(RunControl, StepsNotInThisBuildReportThemselvesByName) {
  EventLog log;
  LoggedFactory factory(log);
  run::IModeSteps nothing;
  LoggedFrontEnd ui(log);
  run::TRunControl control(factory, nothing, ui);
  TempDir dir;
  const std::string novo = Touch(dir, "novo.fdb");
  try {
    control.Run({run::rmAnalisarBanco, novo, "", ""});
    FAIL() << "the analysis is not available";
  } catch (const run::TStepNotAvailable& error) {
    EXPECT_STREQ(error.what(),
                 "A etapa \"Análise de banco\" ainda não está disponível nesta versão do Lunavia.");
  }
  EXPECT_EQ(log, (EventLog{"open " + novo, "busy 1", "close " + novo, "busy 0"}));
}

}  // namespace
}  // namespace lunavia::test
