// The console verbs end to end on real embedded Firebird databases: through the built program
// (exit codes and streams) and through the console run function with the program's own
// back ends and steps.
#include "BackEndFactory.h"
#include "TempDir.h"
#include "console/ConsoleRun.h"
#include "erpdb/Builders.h"
#include "erpdb/ErpDatabase.h"
#include "modos/LunaviaSteps.h"
#include "run/RunLog.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lunavia::test {
namespace {

const Value kNull{};

std::string Quoted(const std::string& AText) {
  std::string quoted = "'";
  for (char c : AText) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

/// What the program printed and returned.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

/// Runs the built program with `AArgs`, no input, in `ADir`.
Outcome RunProgram(const TempDir& ADir, const std::vector<std::string>& AArgs) {
  std::string command = Quoted(LUNAVIA_EXECUTABLE);
  for (const auto& arg : AArgs) command += " " + Quoted(arg);
  const std::string out = ADir.File("stdout.txt"), err = ADir.File("stderr.txt");
  command += " </dev/null >" + Quoted(out) + " 2>" + Quoted(err);
  const int raw = std::system(command.c_str());
  Outcome outcome;
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  outcome.out = ReadBytes(out);
  outcome.err = ReadBytes(err);
  return outcome;
}

/// Runs the console front end in this process with the program's back ends and steps.
Outcome RunHere(const std::vector<std::string>& AArgs, const std::string& AInput = {}) {
  app::TBackEndFactory factory;
  run::TLunaviaSteps steps;
  std::istringstream in(AInput);
  std::ostringstream out, err;
  Outcome outcome;
  outcome.status = run::RunConsole(AArgs, factory, steps, in, out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

std::int64_t CountOf(TConnection& c, const std::string& fromWhere) {
  const auto cursor = c.OpenCursor("SELECT COUNT(*) FROM " + fromWhere);
  Row row;
  cursor->Fetch(row);
  return std::get<std::int64_t>(row.at(0));
}

bool Contains(const std::string& AText, const std::string& APart) {
  return AText.find(APart) != std::string::npos;
}

class ConsoleVerbsTest : public ::testing::Test {
protected:
  /// A new ERP database `AName` in the folder, filled by `AFill` and closed again.
  std::string Database(const std::string& AName,
                       const std::function<void(TConnection&)>& AFill = {}) {
    const std::string path = dir.File(AName);
    erpdb::CreateErpDatabase(path);
    if (AFill) {
      auto db = erpdb::OpenErpDatabase(path);
      AFill(*db);
    }
    return path;
  }

  /// Two customers without a document (NULL, the empty CPF mask) and a pair with the same
  /// document and name; codes 1 to 4 in that order.
  static void Inconsistent(TConnection& c) {
    erpdb::AddCliente(c, "BRUNO", kNull);
    erpdb::AddCliente(c, "ANA", Value(std::string(".   .   -")));
    erpdb::AddCliente(c, "CARLA", Value(std::string("111.111.111-11")));
    erpdb::AddCliente(c, "CARLA", Value(std::string("111.111.111-11")));
  }

  TempDir dir;
};

TEST_F(ConsoleVerbsTest, TheProgramPrintsTheAnalysisAndTheListingAsked) {
  const std::string banco = Database("ANALISE.FDB", Inconsistent);
  const Outcome run = RunProgram(dir, {"analisar", "--banco", banco, "--listar-sem-cpf"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "\n"
            "Análise de banco\n"
            "  Clientes sem CPF:                 2\n"
            "  Clientes com CPF repetido:        2\n"
            "  Banco com carga inicial efetuada: Não\n"
            "  Resultado:                        Banco com inconsistências: clientes sem CPF ou "
            "com CPF repetido\n"
            "\n"
            "2 clientes sem CPF\n"
            "NOME   CODIGO\n"
            "-----  ------\n"
            "ANA    2\n"
            "BRUNO  1\n");
}

TEST_F(ConsoleVerbsTest, TheProgramsExitCodes) {
  const std::string banco = Database("VAZIO.FDB");
  std::ofstream(dir.File("LIXO.FDB")) << "não é um banco";

  const Outcome help = RunProgram(dir, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Uso: lunavia [verbo] [opções]\n", 0), 0u);
  EXPECT_TRUE(Contains(help.out, "--listar-repetidos"));

  const Outcome usage = RunProgram(dir, {"analisar", "--banco", banco, "--saida", "x"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.err,
            "lunavia: Opção desconhecida para \"analisar\": --saida\n"
            "Use \"lunavia --help\" para ver as opções.\n");

  const Outcome missing = RunProgram(dir, {"analisar", "--banco", dir.File("NADA.FDB")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(Contains(missing.err, "[ERRO] Banco de dados não localizado\n"));

  const Outcome broken = RunProgram(dir, {"analisar", "--banco", dir.File("LIXO.FDB")});
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.err.rfind("\nErro: ", 0), 0u) << broken.err;
  EXPECT_EQ(broken.out, "");

  const Outcome clean = RunProgram(dir, {"analisar", "--banco", banco, "--sem-carga-inicial"});
  EXPECT_EQ(clean.status, 0);
  EXPECT_TRUE(Contains(clean.out,
                       "  Banco com carga inicial efetuada: -\n"
                       "  Resultado:                        Banco sem inconsistências\n"))
      << clean.out;
}

TEST_F(ConsoleVerbsTest, PrepararRunsOnlyWhenTheLoadIsDone) {
  const std::string carregado = Database("CARREGADO.FDB", [](TConnection& c) {
    erpdb::AddDictionaryEntry(c, 2, "CLIENTES", 1, std::string("id-1"));
    erpdb::AddDictionaryEntry(c, 1, "CLIENTES", 1, std::string("outra"));
  });
  const Outcome prepared = RunHere({"analisar", "--banco", carregado, "--preparar"});
  EXPECT_EQ(prepared.status, 0) << prepared.err;
  EXPECT_TRUE(Contains(prepared.out, "  Banco com carga inicial efetuada: Sim\n"));
  EXPECT_TRUE(Contains(prepared.out,
                       "\nPreparando o banco para nova carga inicial...\n"
                       "Banco preparado para nova carga inicial.\n"
                       "  Banco com carga inicial efetuada: Não\n"));
  {
    auto db = erpdb::OpenErpDatabase(carregado);
    EXPECT_EQ(CountOf(*db, "INTEGRACOESITENS WHERE CODINTEGRACAO = 2"), 0);
    EXPECT_EQ(CountOf(*db, "INTEGRACOESITENS WHERE CODINTEGRACAO = 1"), 1);
  }

  // Once prepared there is nothing left to prepare.
  const Outcome again = RunHere({"analisar", "--banco", carregado, "--preparar"});
  EXPECT_EQ(again.status, 0);
  EXPECT_TRUE(Contains(again.out, "  Banco com carga inicial efetuada: Não\n"));
  EXPECT_TRUE(
      Contains(again.out, "\nA carga inicial não foi efetuada neste banco: nada a preparar.\n"));

  const std::string outro = Database("OUTRO.FDB", [](TConnection& c) {
    erpdb::AddDictionaryEntry(c, 2, "CLIENTES", 1, std::string("id-1"));
  });
  const Outcome unchecked =
      RunHere({"analisar", "--banco", outro, "--preparar", "--sem-carga-inicial"});
  EXPECT_EQ(unchecked.status, 0);
  EXPECT_TRUE(Contains(unchecked.out, "nada a preparar"));
  auto db = erpdb::OpenErpDatabase(outro);
  EXPECT_EQ(CountOf(*db, "INTEGRACOESITENS WHERE CODINTEGRACAO = 2"), 1);
}

TEST_F(ConsoleVerbsTest, FilialWritesTheReportIntoTheFolderAndEndsWithTheSummary) {
  const std::string velho = Database("VELHO.FDB", [](TConnection& c) {
    erpdb::AddCliente(c, "JOSE SILVA", Value(std::string("111.111.111-11")));
  });
  const std::string novo = Database("NOVO.FDB");
  std::filesystem::create_directory(dir.Path() / "saida");
  const std::string saida = dir.File("saida");

  const Outcome run = RunProgram(
      dir, {"filial", "--banco-novo", novo, "--banco-velho", velho, "--saida", saida, "--sim"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Both analyses come before the merge.
  EXPECT_TRUE(Contains(run.out, "\nAnálise do banco de ORIGEM (VELHO)\n"));
  EXPECT_TRUE(Contains(run.out, "\nAnálise do banco de DESTINO (NOVO)\n"));

  const std::string summary = "[INFORMAÇÃO] Bancos acertados\nTempo decorrido: ";
  const auto at = run.out.rfind(summary);
  ASSERT_NE(at, std::string::npos) << run.out;
  const std::string tail = run.out.substr(at + summary.size() + 8);
  EXPECT_EQ(tail,
            "\n\n"
            "\U0001F7E2 Importação de usuários\n"
            "\U0001F7E2 Importação de clientes\n"
            "\U0001F7E2 Importação do financeiro em aberto\n"
            "\U0001F7E2 Importação de produtos\n"
            "\U0001F7E2 Importação de SNGPC\n"
            "\U0001F7E2 Importação dos parâmetros\n"
            "\U0001F7E2 Limitar usuários no banco de consulta\n"
            "\U0001F7E2 Geração de arquivo de cadastros\n"
            "\n"
            "Registros por passo (encontrados no banco NOVO / incluídos):\n"
            "Importação de usuários: 0 / 0\n"
            "Importação de clientes: 0 / 1\n"
            "Importação do financeiro em aberto: 0 / 0\n"
            "Importação de produtos: 0 / 0\n"
            "Importação de SNGPC: 0 / 0\n"
            "Importação dos parâmetros: 0 / 0\n"
            "\n"
            "Registro da execução: " +
                run::CaminhoLogExecucao().string() + "\n");

  const std::string rule = std::string(80, '=');
  EXPECT_EQ(ReadBytes(dir.File("saida/cadastros-incluidos.txt")),
            rule + "\r\n" + std::string(30, ' ') + "CLIENTES CADASTRADOS\r\n" + rule +
                "\r\nCodigo     Nome\r\n" + std::string(80, '-') +
                "\r\n0000000001 *JOSE SILVA\r\n");
}

TEST_F(ConsoleVerbsTest, FilialAnswersNoAtTheBackupWarningAndStopsSilently) {
  const std::string velho = Database("VELHO.FDB");
  const std::string novo = Database("NOVO.FDB");
  // Yes to the mode's confirmation, No to the backup warning.
  const Outcome run = RunHere(
      {"filial", "--banco-novo", novo, "--banco-velho", velho, "--saida", dir.Path().string()},
      "s\nn\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(Contains(run.out, "[AVISO] Backup do banco de dados\n"));
  EXPECT_TRUE(Contains(run.out, "\nOperação cancelada.\n"));
  EXPECT_FALSE(Contains(run.out, "Bancos acertados"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("cadastros-incluidos.txt")));
}

}  // namespace
}  // namespace lunavia::test
