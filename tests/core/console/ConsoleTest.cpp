/*
 * Tests the console front end at three levels. ParseCommandLine turns argument vectors into an
 * action, a run request and analysis flags, or throws TCommandLineError with the user-facing
 * message. TConsoleInteraction answers dialogs from an input stream and writes to separate output
 * and error streams. RunConsole joins parsing, path checks, confirmation and the mode steps, and
 * maps the outcome to an exit code. The RunConsole tests use logged factory and step doubles that
 * share one event log, and every case builds its own streams so whole outputs can be compared.
 */
#include "RunDoubles.h"
#include "TempDir.h"
#include "console/CommandLine.h"
#include "console/ConsoleInteraction.h"
#include "console/ConsoleRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace lunavia::test {
namespace {

using run::TCommandLine;

// Both "--opt value" and "--opt=value" are accepted. --banco fills bancoNovo for analisar and
// matriz, as --banco-novo does for filial. No arguments at all selects the window action, and the
// mode stays rmAnalisarBanco unless a verb sets it.
TEST(CommandLine, VerbsAndTheirOptions) {
  const struct {
    std::vector<std::string> args;
    TCommandLine::TAction action;
    run::TRunMode mode;
    const char *novo, *velho, *schema, *saida;
    bool sim;
  } cases[] = {
      {{}, TCommandLine::caJanela, run::rmAnalisarBanco, "", "", "", "", false},
      {{"--help"}, TCommandLine::caAjuda, run::rmAnalisarBanco, "", "", "", "", false},
      {{"filial", "-h"}, TCommandLine::caAjuda, run::rmAnalisarBanco, "", "", "", "", false},
      {{"--versao"}, TCommandLine::caVersao, run::rmAnalisarBanco, "", "", "", "", false},
      {{"analisar", "--banco", "/d/a.fdb"},
       TCommandLine::caExecutar,
       run::rmAnalisarBanco,
       "/d/a.fdb",
       "",
       "",
       "",
       false},
      {{"matriz", "--banco=/d/m.fdb", "--schema", "nuvem", "--sim", "--saida", "/s"},
       TCommandLine::caExecutar,
       run::rmGerarScripts,
       "/d/m.fdb",
       "",
       "nuvem",
       "/s",
       true},
      {{"filial", "--sim", "--banco-velho", "/d/v.fdb", "--banco-novo", "/d/n.fdb", "--saida=/o"},
       TCommandLine::caExecutar,
       run::rmAcertarBancosFilial,
       "/d/n.fdb",
       "/d/v.fdb",
       "",
       "/o",
       true},
      {{"analisar", "--banco", "/d/com espaço.fdb"},
       TCommandLine::caExecutar,
       run::rmAnalisarBanco,
       "/d/com espaço.fdb",
       "",
       "",
       "",
       false},
  };
  for (const auto& c : cases) {
    const TCommandLine line = run::ParseCommandLine(c.args);
    // Each case is labelled by its first argument so a failure shows which case it was.
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.request.mode, c.mode);
    EXPECT_EQ(line.request.bancoNovo, c.novo);
    EXPECT_EQ(line.request.bancoVelho, c.velho);
    EXPECT_EQ(line.request.schemaMySQL, c.schema);
    EXPECT_EQ(line.request.pastaSaida, c.saida);
    EXPECT_EQ(line.sim, c.sim);
  }
}

TEST(CommandLine, AnalysisFlagsAndMySQLOptions) {
  const TCommandLine plain = run::ParseCommandLine({"analisar", "--banco", "a.fdb"});
  // Checking the initial load is on by default, and the listing and prepare flags are off.
  EXPECT_TRUE(plain.request.analisarCargaInicial);
  EXPECT_FALSE(plain.analise.listarSemCPF || plain.analise.listarRepetidos ||
               plain.analise.preparar);

  // Options may come in any order, and --sem-carga-inicial is the switch that turns the load check
  // off.
  const TCommandLine all =
      run::ParseCommandLine({"analisar", "--preparar", "--banco", "a.fdb", "--listar-repetidos",
                             "--sem-carga-inicial", "--listar-sem-cpf"});
  EXPECT_FALSE(all.request.analisarCargaInicial);
  EXPECT_TRUE(all.analise.listarSemCPF);
  EXPECT_TRUE(all.analise.listarRepetidos);
  EXPECT_TRUE(all.analise.preparar);

  const TCommandLine mysql =
      run::ParseCommandLine({"matriz", "--banco", "m.fdb", "--schema", "s", "--saida", "o",
                             "--mysql-host", "db1", "--mysql-port=3307", "--mysql-socket",
                             "/run/m.sock", "--mysql-user", "suporte", "--mysql-password", "x y"});
  // Each --mysql-* option becomes one connection parameter under its own key. A password with a
  // space is kept whole.
  EXPECT_EQ(mysql.request.mySQLParams, (ConnectionParams{{"Server", "db1"},
                                                         {"Port", "3307"},
                                                         {"Socket", "/run/m.sock"},
                                                         {"User_Name", "suporte"},
                                                         {"Password", "x y"}}));
  EXPECT_TRUE(run::ParseCommandLine({"matriz", "--banco", "m", "--schema", "s", "--saida", "o"})
                  .request.mySQLParams.empty());
}

// Options are checked against the verb, so --schema is refused for analisar. Repeated options are
// refused even for flags, and bare positional words are refused. Ports 0 and "33a" are both
// rejected.
TEST(CommandLine, MistakesSayWhatIsWrong) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"limpar"}, "Verbo desconhecido: \"limpar\". Use analisar, matriz ou filial."},
      {{"--sim"}, "Informe o que fazer antes das opções: analisar, matriz ou filial."},
      {{"analisar"}, "Falta a opção --banco"},
      {{"filial", "--banco-novo", "a.fdb", "--saida", "o"}, "Falta a opção --banco-velho"},
      {{"matriz", "--banco", "a.fdb", "--schema", "s"}, "Falta a opção --saida"},
      {{"analisar", "--banco"}, "Falta o valor da opção --banco"},
      {{"analisar", "--schema", "x", "--banco", "a"},
       "Opção desconhecida para \"analisar\": --schema"},
      {{"filial", "--preparar"}, "Opção desconhecida para \"filial\": --preparar"},
      {{"analisar", "--banco", "a", "--banco", "b"}, "Opção repetida: --banco"},
      {{"analisar", "--banco", "a", "--preparar", "--preparar"}, "Opção repetida: --preparar"},
      {{"analisar", "a.fdb"}, "Argumento inesperado: \"a.fdb\""},
      {{"matriz", "--banco", "m", "--schema", "s", "--saida", "o", "--mysql-port", "0"},
       "Porta MySQL inválida: \"0\""},
      {{"matriz", "--banco", "m", "--schema", "s", "--saida", "o", "--mysql-port", "33a"},
       "Porta MySQL inválida: \"33a\""},
  };
  for (const auto& c : cases) {
    try {
      run::ParseCommandLine(c.args);
      // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would stop the test.
      ADD_FAILURE() << "accepted: " << c.args[0];
    } catch (const run::TCommandLineError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(ConsoleInteraction, QuestionsReadUntilTheyGetAnAnswer) {
  // "talvez" is rejected and the prompt is repeated. "  Sim " is then accepted after trimming and
  // ignoring case. The CRLF in the message is printed as a plain newline.
  std::istringstream in("talvez\n  Sim \n");
  std::ostringstream out, err;
  run::TConsoleInteraction ui(in, out, err, false);
  EXPECT_EQ(ui.Execute("Título", "linha 1\r\nlinha 2", tmConfirmation, {btYes, btNo}), btYes);
  EXPECT_EQ(out.str(),
            "\n[PERGUNTA] Título\nlinha 1\nlinha 2\n"
            "[S/N]: Responda S (sim) ou N (não).\n[S/N]: ");
  EXPECT_EQ(err.str(), "");
}

TEST(ConsoleInteraction, AnswersNoOnEndOfInputAndYesWithSim) {
  const struct {
    const char* input;
    bool yesToAll;
    TDialogButton answer;
  } cases[] = {
      {"n\n", false, btNo}, {"NÃO\n", false, btNo}, {"s\n", false, btYes},
      {"", false, btNo},    {"", true, btYes},      {"n\n", true, btYes},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream out, err;
    run::TConsoleInteraction ui(in, out, err, c.yesToAll);
    EXPECT_EQ(ui.Warn("T", "x") ? btYes : btNo, c.answer) << '"' << c.input << '"';
  }
}

// The input stream is empty, so errors and notices return their single button without reading.
// Errors go only to err. Repeating the same status prints it once, and an empty status prints
// nothing.
TEST(ConsoleInteraction, ErrorsGoToTheErrorStreamNoticesDoNotWait) {
  std::istringstream in;
  std::ostringstream out, err;
  run::TConsoleInteraction ui(in, out, err, false);
  EXPECT_EQ(ui.Execute("Falhou", "motivo", tmError, {btOk}), btOk);
  EXPECT_EQ(ui.Execute("Pronto", "texto", tmInformation, {btCopy}), btCopy);
  ui.SetStatus("Importando CLIENTES...");
  ui.SetStatus("Importando CLIENTES...");
  ui.SetStatus("");
  EXPECT_EQ(err.str(), "\n[ERRO] Falhou\nmotivo\n");
  EXPECT_EQ(out.str(), "\n[INFORMAÇÃO] Pronto\ntexto\nImportando CLIENTES...\n");
}

TEST(ConsoleInteraction, SaveChoiceAddsTheExtensionAndEmptyCancels) {
  const struct {
    const char* input;
    const char* file;
  } cases[] = {
      {"relatorio\n", "relatorio.txt"}, {"saida.sql\n", "saida.sql"}, {"\n", ""}, {"", ""}};
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream out, err;
    run::TConsoleInteraction ui(in, out, err, true);
    EXPECT_EQ(ui.ChooseSaveFile("txt"), c.file);
  }
}

/// The console front end over the logged doubles.
struct Console {
  EventLog log;
  LoggedFactory factory{log};
  LoggedSteps steps{log};
  std::ostringstream out, err;

  int Run(const std::vector<std::string>& AArgs, const std::string& AInput = {},
          run::IModeSteps* ASteps = nullptr) {
    std::istringstream in(AInput);
    // A caller-supplied step set replaces the default logged steps for that run.
    return run::RunConsole(AArgs, factory, ASteps ? *ASteps : steps, in, out, err);
  }
};

TEST(ConsoleRun, ExitCodes) {
  TempDir dir;
  const std::string novo = dir.File("novo.fdb"), velho = dir.File("velho.fdb");
  // These cases only need the database files to exist.
  std::ofstream(novo) << "x";
  std::ofstream(velho) << "x";
  // A bare IModeSteps implements no step, so a run with it ends in kExitRunError with the "not yet
  // available" message.
  run::IModeSteps nothing;

  Console usage;
  EXPECT_EQ(usage.Run({"analisar"}), run::kExitUsage);
  // Command-line mistakes go to err with the program prefix and a hint to use --help.
  EXPECT_EQ(usage.err.str(),
            "lunavia: Falta a opção --banco\nUse \"lunavia --help\" para ver as opções.\n");

  Console missing;
  EXPECT_EQ(missing.Run({"analisar", "--banco", dir.File("x.fdb")}), run::kExitUsage);
  // A missing database file is also a usage exit, but it is reported through the error dialog
  // format.
  EXPECT_NE(missing.err.str().find("[ERRO] Banco de dados não localizado"), std::string::npos);

  Console noFolder;
  EXPECT_EQ(noFolder.Run({"matriz", "--banco", novo, "--schema", "s", "--saida", dir.File("x")}),
            run::kExitUsage);
  EXPECT_EQ(noFolder.err.str(),
            "lunavia: A pasta de saída não existe: \"" + dir.File("x") + "\"\n");
  // A missing output folder stops the run before the factory or any step logs an event.
  EXPECT_TRUE(noFolder.log.empty());

  Console declined;
  // Answering "n" to the confirmation cancels the operation and still exits with kExitOK.
  EXPECT_EQ(
      declined.Run({"matriz", "--banco", novo, "--schema", "s", "--saida", dir.Path().string()},
                   "n\n"),
      run::kExitOK);
  EXPECT_NE(declined.out.str().find("Operação cancelada."), std::string::npos);

  Console unavailable;
  EXPECT_EQ(unavailable.Run({"analisar", "--banco", novo}, "", &nothing), run::kExitRunError);
  EXPECT_EQ(unavailable.err.str(),
            "\nErro: A etapa \"Análise de banco\" ainda não está disponível nesta versão do "
            "Lunavia.\n");

  Console merge;
  // --sim answers the confirmation. The output then shows the elapsed time after the final notice
  // and marks each step with a coloured circle.
  EXPECT_EQ(merge.Run({"filial", "--banco-novo", novo, "--banco-velho", velho, "--saida",
                       dir.Path().string(), "--sim"}),
            run::kExitOK);
  EXPECT_NE(merge.out.str().find("[INFORMAÇÃO] Bancos acertados\nTempo decorrido: 00:00:0"),
            std::string::npos);
  EXPECT_NE(merge.out.str().find("\U0001F7E2 Geração de arquivo de cadastros\n"),
            std::string::npos);

  Console help;
  EXPECT_EQ(help.Run({"--help"}), run::kExitOK);
  // --help prints HelpText exactly, which starts with the usage line.
  EXPECT_EQ(help.out.str(), run::HelpText());
  EXPECT_EQ(help.out.str().rfind("Uso: lunavia [verbo] [opções]\n", 0), 0u);
}

}  // namespace
}  // namespace lunavia::test
