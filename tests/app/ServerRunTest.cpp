// The program run as a technician runs it against production: one database on a Firebird
// server, the other a local file; credentials from options and from ISC_USER/ISC_PASSWORD.

#include "BackEndFactory.h"
#include "FirebirdTestDatabase.h"
#include "FirebirdTestServer.h"
#include "ProgramRun.h"
#include "modos/LunaviaSteps.h"
#include "run/RunControl.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace lunavia::test {
namespace {

class ServerRunTest : public ::testing::Test {
protected:
  void SetUp() override {
    address_ = FirebirdTestServer::Address("");
    const std::string demo = std::string(LUNAVIA_DEMO_EXE) + " " + Quoted(dir_.File("demo"));
    ASSERT_EQ(std::system((demo + " >/dev/null").c_str()), 0);
    novo_ = dir_.File("demo/NOVO.FDB");
    velho_ = dir_.File("demo/VELHO.FDB");
    std::filesystem::create_directory(dir_.Path() / "saida");
  }

  /// Runs the built program with `AArgs` and the extra environment `AEnv` ("NAME=value ..."),
  /// no input; the run log goes into the test's folder.
  Outcome Run(const std::vector<std::string>& AArgs, const std::string& AEnv = {}) {
    return RunProgram(dir_, AArgs, "XDG_STATE_HOME=" + Quoted(dir_.File("state")) + " " + AEnv);
  }

  std::int64_t Count(const std::string& ADatabase, const std::string& AFromWhere) {
    TFirebirdConnection db(FirebirdTestServer::Params(ADatabase));
    db.Open();
    return std::get<std::int64_t>(FetchAll(db, "SELECT COUNT(*) FROM " + AFromWhere).at(0).at(0));
  }

  TempDir dir_;
  std::string address_;  // "127.0.0.1/<port>:"
  std::string novo_, velho_;
};

TEST_F(ServerRunTest, AnalysesADatabaseOnTheServerAsHostColonPath) {
  const Outcome run = Run({"analisar", "--banco", "127.0.0.1:" + novo_});
  ASSERT_EQ(run.status, 0) << run.err;
  // The demo's NOVO: one customer without a document, none repeated, initial load done.
  EXPECT_TRUE(Contains(run.out, "  Clientes sem CPF:                 1\n")) << run.out;
  EXPECT_TRUE(Contains(run.out, "  Clientes com CPF repetido:        0\n")) << run.out;
  EXPECT_TRUE(Contains(run.out, "  Banco com carga inicial efetuada: Sim\n")) << run.out;
}

TEST_F(ServerRunTest, MergesALocalOldDatabaseIntoANewOneOnTheServer) {
  const std::string novo = address_ + novo_;
  const std::int64_t before = Count(novo, "CLIENTES");
  const Outcome run = Run({"filial", "--banco-novo", novo, "--banco-velho", velho_, "--saida",
                           dir_.File("saida"), "--sim"});
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  const std::string summary = "[INFORMAÇÃO] Bancos acertados\nTempo decorrido: ";
  const auto at = run.out.rfind(summary);
  ASSERT_NE(at, std::string::npos) << run.out;
  const std::string lines = run.out.substr(at + summary.size() + 8);
  // The Parts' lines first (figures of the steps may follow them).
  const std::string expected =
      "\n\n"
      "\U0001F7E2 Importação de usuários\n"
      "\U0001F7E2 Importação de clientes\n"
      "\U0001F7E2 Importação do financeiro em aberto\n"
      "\U0001F7E2 Importação de produtos\n"
      "\U0001F7E2 Importação de SNGPC\n"
      "\U0001F7E2 Importação dos parâmetros\n"
      "\U0001F7E2 Limitar usuários no banco de consulta\n"
      "\U0001F7E2 Geração de arquivo de cadastros\n";
  EXPECT_EQ(lines.substr(0, expected.size()), expected);
  // Every included customer carries the mark, and NOVO on the server holds them.
  const std::int64_t marked = Count(novo, "CLIENTES WHERE NOME STARTING WITH '*'");
  EXPECT_GT(marked, 0);
  EXPECT_EQ(Count(novo, "CLIENTES"), before + marked);
  EXPECT_TRUE(std::filesystem::exists(dir_.File("saida/cadastros-incluidos.txt")));
}

TEST_F(ServerRunTest, CredentialsComeFromTheOptionsThenFromTheEnvironment) {
  const std::string novo = address_ + novo_;
  const std::string refused = "o usuário ou a senha não foram aceitos.";

  const Outcome wrongEnv =
      Run({"analisar", "--banco", novo}, "ISC_USER=SYSDBA ISC_PASSWORD=errada");
  EXPECT_EQ(wrongEnv.status, 1);
  EXPECT_TRUE(Contains(wrongEnv.err, refused)) << wrongEnv.err;

  // The option wins over the environment.
  const Outcome option =
      Run({"analisar", "--banco", novo, "--senha", "violetbox"}, "ISC_PASSWORD=errada");
  EXPECT_EQ(option.status, 0) << option.err;

  const Outcome wrongOption = Run({"analisar", "--banco", novo, "--usuario=LUNAVIA", "--senha=x"});
  EXPECT_EQ(wrongOption.status, 1);
  EXPECT_TRUE(Contains(wrongOption.err, refused)) << wrongOption.err;

  // Another user is accepted by the server and then meets the database's own permissions:
  // the user really was LUNAVIA, not SYSDBA.
  const Outcome other =
      Run({"analisar", "--banco", novo}, "ISC_USER=LUNAVIA ISC_PASSWORD=lua-nova");
  EXPECT_EQ(other.status, 1);
  EXPECT_FALSE(Contains(other.err, refused)) << other.err;
  EXPECT_TRUE(Contains(other.err, "no permission for SELECT access")) << other.err;
}

/// The program's back ends, with Firebird connections preset to a password the server refuses
/// (as when a server's SYSDBA password is not the ERP's).
class RefusedPasswordFactory : public app::TBackEndFactory {
public:
  std::unique_ptr<TConnection> NewFirebird() override {
    auto connection = app::TBackEndFactory::NewFirebird();
    connection->Params()["Password"] = "recusada";
    return connection;
  }
};

/// A front end that answers every question with its first button and the credentials
/// question from a script.
class LoginFrontEnd : public run::IRunFrontEnd {
public:
  std::deque<std::pair<std::string, std::string>> answers;
  std::vector<std::string> asked;  // "database user" of each credentials question

  TDialogButton Execute(const std::string&, const std::string&, TDialogTypeMessage,
                        TDialogButtons buttons) override {
    for (int b = 0; b < 16; ++b)
      if (buttons.Contains(static_cast<TDialogButton>(b))) return static_cast<TDialogButton>(b);
    return btOk;
  }
  std::string ChooseSaveFile(const std::string&) override { return {}; }
  void SetStatus(const std::string&) override {}
  void ResetGauge(int) override {}
  void SetGauge(int, int) override {}
  void IncGauge() override {}
  void KeepAlive() override {}
  void SetProcessando(bool) override {}
  bool PedirCredenciais(const std::string& ABanco, std::string& AUsuario,
                        std::string& ASenha) override {
    asked.push_back(ABanco + " " + AUsuario);
    if (answers.empty()) return false;
    std::tie(AUsuario, ASenha) = answers.front();
    answers.pop_front();
    return true;
  }
};

TEST_F(ServerRunTest, ARefusedLoginAsksForCredentialsUntilOneIsAcceptedOrTheUserGivesUp) {
  const std::string novo = address_ + novo_;
  RefusedPasswordFactory factory;
  run::TLunaviaSteps steps;
  {
    LoginFrontEnd ui;
    ui.answers = {{"SYSDBA", "ainda-errada"}, {"SYSDBA", "violetbox"}};
    run::TRunControl control(factory, steps, ui);
    EXPECT_EQ(control.Run({run::rmAnalisarBanco, novo, "", ""}), run::roAnaliseEncerrada);
    EXPECT_EQ(ui.asked, (std::vector<std::string>{novo + " SYSDBA", novo + " SYSDBA"}));
  }
  {
    LoginFrontEnd ui;  // gives up at once
    run::TRunControl control(factory, steps, ui);
    try {
      control.Run({run::rmAnalisarBanco, novo, "", ""});
      ADD_FAILURE() << "the refused login was not reported";
    } catch (const DatabaseError& e) {
      EXPECT_EQ(e.SqlState(), "28000");
    }
    EXPECT_EQ(ui.asked.size(), 1u);
  }
  {
    // Accepted credentials are never asked for.
    app::TBackEndFactory plain;
    LoginFrontEnd ui;
    run::TRunControl control(plain, steps, ui);
    EXPECT_EQ(control.Run({run::rmAnalisarBanco, novo, "", ""}), run::roAnaliseEncerrada);
    EXPECT_TRUE(ui.asked.empty());
  }
}

}  // namespace
}  // namespace lunavia::test
