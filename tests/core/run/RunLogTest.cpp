// The run log: what a run appends for support, and the counts the merge summary adds.
#include "RunDoubles.h"
#include "TempDir.h"
#include "run/RunControl.h"
#include "run/RunLog.h"
#include "system/LibSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace lunavia::test {
namespace {

using namespace std::chrono_literals;

/// Steps that report registrations: each merge step adds its own figures to the totals.
class CountingSteps : public LoggedSteps {
public:
  using LoggedSteps::LoggedSteps;

  // Returns the running totals after each step, so the control can read the counts that steps have
  // added so far.
  std::optional<run::TContagemRegistros> ContagemRegistros() override { return total; }
  std::string ImportarUsuarios(run::TRunContext& ctx) override {
    total.encontrados += 1;
    return LoggedSteps::ImportarUsuarios(ctx);
  }
  // Counts are added before the optional throw, so a failing run has already changed the totals.
  std::string ImportarClientes(run::TRunContext& ctx) override {
    total.encontrados += 2;
    total.incluidos += 3;
    if (failClientes)
      throw DatabaseError("violação de chave primária", -803, "23000")
          .WithStatement("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (7, '*ANA')");
    return LoggedSteps::ImportarClientes(ctx);
  }
  std::string ImportarFinanceiro(run::TRunContext& ctx) override {
    total.incluidos += 4;
    return LoggedSteps::ImportarFinanceiro(ctx);
  }
  std::string ImportarProdutos(run::TRunContext& ctx) override {
    total.incluidos += 100;  // declined below: its line is red and it is left out
    return LoggedSteps::ImportarProdutos(ctx);
  }

  // Accumulates over the whole life of the object, across every run that uses it.
  run::TContagemRegistros total;
  bool failClientes = false;
};

// Mirrors the control-test fixture, but with counting steps, a run log two folders deep inside the
// temporary folder, and no scripted clock.
struct LogFixture {
  EventLog events;
  LoggedFactory factory{events};
  CountingSteps steps{events};
  LoggedFrontEnd ui{events};
  TempDir dir;
  // None of these folders exist in the temporary folder beforehand, so the log can only be read
  // back if the run creates them.
  std::string runLog = (dir.Path() / "estado" / "lunavia" / "lunavia.log").string();
  run::TRunControl control{factory, steps, ui, runLog};
  // Relies on dir being declared, and so constructed, before novo and velho.
  std::string novo = File("novo.fdb");
  std::string velho = File("velho.fdb");

  std::string File(const std::string& AName) {
    std::ofstream(dir.File(AName)) << "x";
    return dir.File(AName);
  }
  // The request carries an output folder and Firebird credentials. Tests check that the user is
  // logged and that the password never appears.
  run::TRunRequest Merge() const {
    run::TRunRequest request{run::rmAcertarBancosFilial, novo, velho, ""};
    request.pastaSaida = dir.Path().string();
    request.firebirdParams = {{"User_Name", "SUPORTE"}, {"Password", "segredo-123"}};
    return request;
  }
  /// The log's lines without their time stamps ("aaaa-mm-dd hh:mm:ss ").
  std::vector<std::string> Lines() const {
    // Each line must start with a 20-character stamp, checked by the dash at index 4 and the space
    // at index 19, and the stamp is cut off before the comparisons.
    std::ifstream file(runLog);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
      EXPECT_GT(line.size(), 20u);
      EXPECT_EQ(line[4], '-');
      EXPECT_EQ(line[19], ' ');
      lines.push_back(line.substr(20));
    }
    return lines;
  }
};

// The summary gains a per-step counts block after the last result line. The declined products step
// is left out, and only the five import steps with counts are listed. The log opens with a header,
// the databases, the user, the output folder and the confirmation question with its answer, and it
// closes with an end line that names the outcome and the time.
TEST(RunLog, AMergeRunLogsItsDatabasesQuestionsStepsAndCountsAndTheSummaryAddsTheCounts) {
  LogFixture f;
  f.steps.lines["ImportarProdutos"] = run::ResultLine(false, "Importação de produtos");
  EXPECT_EQ(f.control.Run(f.Merge()), run::roConcluido);

  const std::string summary = f.ui.script.asked.back().message;
  const std::string parts = "\U0001F7E2 Geração de arquivo de cadastros";
  ASSERT_NE(summary.find(parts), std::string::npos) << summary;
  EXPECT_EQ(summary.substr(summary.find(parts) + parts.size()),
            "\r\n\r\nRegistros por passo (encontrados no banco NOVO / incluídos):\r\n"
            "Importação de usuários: 1 / 0\r\n"
            "Importação de clientes: 2 / 3\r\n"
            "Importação do financeiro em aberto: 0 / 4\r\n"
            "Importação de SNGPC: 0 / 0\r\n"
            "Importação dos parâmetros: 0 / 0\r\n"
            "\r\n"
            "Registro da execução: " +
                f.runLog);

  const std::vector<std::string> lines = f.Lines();
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[0],
            "==== Início: Lunavia " + TLibSystem::Build() + ", modo \"[Filial] Acertar bancos\"");
  EXPECT_EQ(lines[1], "Banco NOVO: " + f.novo);
  EXPECT_EQ(lines[2], "Banco VELHO: " + f.velho);
  EXPECT_EQ(lines[3], "Usuário Firebird: SUPORTE");
  EXPECT_EQ(lines[4], "Pasta de saída: " + f.dir.Path().string());
  // Each CRLF of the question is flattened to " / ", so the blank line yields an empty part
  // between two separators.
  EXPECT_EQ(lines[5],
            "[AVISO] Acertar bancos das filiais: Essa função deve ser executada APENAS após a "
            "primeira sincronização da filial. / NUNCA execute mais de 1 vez no mesmo banco. /  "
            "/ Deseja continuar com a operação? -> Sim");
  EXPECT_EQ(lines[6], "Verificações antes da primeira gravação: aprovadas");
  EXPECT_EQ(lines[7], "Verificação dos bancos: seguir com o acerto");
  // rfind with position 0 matches only at the start, so this tests that some line begins with the
  // prefix.
  auto has = [&lines](const std::string& APrefix) {
    for (const auto& line : lines)
      if (line.rfind(APrefix, 0) == 0) return true;
    return false;
  };
  // Step lines carry the counts when a step reports them, and the marker stays red for a declined
  // step. Each line ends with a parenthesised part.
  EXPECT_TRUE(has("Passo: \U0001F7E2 Importação de clientes — encontrados 2, incluídos 3 ("));
  EXPECT_TRUE(has("Passo: \U0001F534 Importação de produtos — encontrados 0, incluídos 100 ("));
  EXPECT_TRUE(has("Passo: \U0001F7E2 Limitar usuários no banco de consulta ("));
  EXPECT_TRUE(has("[INFORMAÇÃO] Bancos acertados: Tempo decorrido: "));
  EXPECT_EQ(lines.back(), "==== Fim: concluído, tempo 00:00:00");
  for (const auto& line : lines) EXPECT_EQ(line.find("segredo-123"), std::string::npos) << line;
}

// Two runs append to the same file, each framed by its own start and end lines. A failing step
// logs the interruption, the message as shown to the person, the SQL codes, the statement, and
// then the end line.
TEST(RunLog, AnErrorIsLoggedWholeWithItsStatementAndRunsAppend) {
  LogFixture f;
  EXPECT_EQ(f.control.Run({run::rmAnalisarBanco, f.novo, "", ""}), run::roAnaliseEncerrada);
  f.steps.failClientes = true;
  EXPECT_THROW(f.control.Run(f.Merge()), DatabaseError);

  const std::vector<std::string> lines = f.Lines();
  std::vector<std::string> ends;
  for (const auto& line : lines)
    if (line.rfind("====", 0) == 0) ends.push_back(line.substr(0, line.find(',')));
  EXPECT_EQ(ends, (std::vector<std::string>{
                      "==== Início: Lunavia " + TLibSystem::Build(), "==== Fim: análise encerrada",
                      "==== Início: Lunavia " + TLibSystem::Build(), "==== Fim: erro"}));
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[lines.size() - 5].rfind("Passo interrompido por erro após ", 0), 0u);
  // The message as the person sees it: the server's text, then that nothing was written.
  EXPECT_EQ(lines[lines.size() - 4],
            "ERRO: violação de chave primária / A operação foi desfeita: nenhum dado foi gravado "
            "nos bancos NOVO e VELHO.");
  EXPECT_EQ(lines[lines.size() - 3], "SQLCODE -803, SQLSTATE 23000");
  EXPECT_EQ(lines[lines.size() - 2],
            "Comando: INSERT INTO CLIENTES (CODIGO, NOME) VALUES (7, '*ANA')");
}

/// Sets an environment variable for the life of the object (unset: null), restoring it after.
class EnvScope {
public:
  // The old value is read before any change so the destructor can put it back. A null value unsets
  // the variable instead of setting it empty.
  EnvScope(const char* AName, const char* AValue) : name_(AName) {
    if (const char* old = std::getenv(AName)) old_ = old;
    if (AValue)
      setenv(AName, AValue, 1);
    else
      unsetenv(AName);
  }
  ~EnvScope() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

private:
  // Only the pointer is kept, so the name must outlive the scope; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

// XDG_STATE_HOME is used only when it is set, nonempty and absolute. Otherwise the path falls back
// to HOME plus ".local/state", and the app folder and file are appended in both cases.
TEST(RunLog, TheFileIsInTheUsersStateFolder) {
  const EnvScope home("HOME", "/home/tecnico");
  const struct {
    const char* state;
    const char* expected;
  } cases[] = {
      {"/var/tmp/estado", "/var/tmp/estado/lunavia/lunavia.log"},
      {nullptr, "/home/tecnico/.local/state/lunavia/lunavia.log"},
      {"", "/home/tecnico/.local/state/lunavia/lunavia.log"},
      {"relativo/estado", "/home/tecnico/.local/state/lunavia/lunavia.log"},
  };
  for (const auto& c : cases) {
    const EnvScope state("XDG_STATE_HOME", c.state);
    EXPECT_EQ(run::CaminhoLogExecucao().string(), c.expected) << (c.state ? c.state : "(unset)");
  }
}

// A plain file sits where the log's folder would have to be created. Writing the log fails, yet
// the analysis run still returns its normal outcome.
TEST(RunLog, AFolderThatCannotBeWrittenLosesTheLogButNotTheRun) {
  LogFixture f;
  std::ofstream(f.dir.File("arquivo")) << "x";  // a file where the folder should be
  EventLog events;
  LoggedFactory factory{events};
  LoggedSteps steps{events};
  LoggedFrontEnd ui{events};
  run::TRunControl control{factory, steps, ui, f.dir.File("arquivo") + "/lunavia/lunavia.log"};
  EXPECT_EQ(control.Run({run::rmAnalisarBanco, f.novo, "", ""}), run::roAnaliseEncerrada);
}

}  // namespace
}  // namespace lunavia::test
