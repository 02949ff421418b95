/*
 * Checks the small pure helpers that a run relies on: the result line and its marker, the
 * elapsed-time and summary text, the gauge's percent and arc, the database path checks with their
 * error dialogs and starting folder, and the mode captions. Each test feeds literal inputs, or a
 * temporary folder for the path checks, and compares exact strings or values. The dialog test uses
 * a scripted interaction that records each question instead of showing it, so its title, message,
 * type and buttons can be compared.
 */
#include "ScriptedInteraction.h"
#include "TempDir.h"
#include "run/Gauge.h"
#include "run/PathCheck.h"
#include "run/ResultLine.h"
#include "run/RunMode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace lunavia::test {
namespace {

using namespace std::chrono_literals;

TEST(ResultLine, MarkerBlankTextAndReasonInBrackets) {
  EXPECT_EQ(run::ResultLine(true, "Importação de SNGPC"), "\U0001F7E2 Importação de SNGPC");
  EXPECT_EQ(run::ResultLine(false, "Script da carga inicial", "Schema não informado"),
            "\U0001F534 Script da carga inicial [Schema não informado]");
  // Pins the two marker constants to exact byte sequences, apart from how the literals above are
  // written.
  EXPECT_EQ(std::string(run::kMarkerDone), "\xF0\x9F\x9F\xA2");
  EXPECT_EQ(std::string(run::kMarkerNotDone), "\xF0\x9F\x94\xB4");
}

// Only whole seconds count and hours wrap at 24. 999ms still reads 00:00:00, 90000000ms (25 hours)
// reads 01:00:00, and a negative span reads as zero.
TEST(ResultLine, ElapsedReadsAsTimeOfDay) {
  const struct {
    std::chrono::milliseconds elapsed;
    const char* text;
  } cases[] = {
      {0ms, "00:00:00"},        {999ms, "00:00:00"},     {59999ms, "00:00:59"},
      {192000ms, "00:03:12"},   {3600000ms, "01:00:00"}, {86399000ms, "23:59:59"},
      {90000000ms, "01:00:00"},  // 25 hours
      {-5000ms, "00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(run::FormatElapsed(c.elapsed), c.text) << c.elapsed.count();
}

// The summary is "Tempo decorrido: " plus the elapsed time, then a blank line, then the result
// lines with the final CRLF removed. For example, 61000ms gives 00:01:01.
TEST(ResultLine, SummaryDropsTheLastLineBreakAndSurroundingBlanks) {
  EXPECT_EQ(run::SummaryText(61000ms, "\U0001F7E2 A\r\n\U0001F534 B\r\n"),
            "Tempo decorrido: 00:01:01\r\n\r\n\U0001F7E2 A\r\n\U0001F534 B");
}

// The percent is step*100/max truncated, so 1 of 3 gives 33 and 2 of 3 gives 66, not 67. The angle
// is step/max of 360, so 199 of 200 gives 358.2. A max of 0 yields 0 for both, even with step 5,
// so there is no division by zero.
TEST(Gauge, PercentIsCutNotRoundedAndArcSweepsSteps) {
  const struct {
    int max, step, percent;
    float angle;
  } cases[] = {
      {3, 1, 33, 120.0f}, {3, 2, 66, 240.0f},     {3, 3, 100, 360.0f}, {1, 0, 0, 0.0f},
      {4, 1, 25, 90.0f},  {200, 199, 99, 358.2f}, {0, 0, 0, 0.0f},     {0, 5, 0, 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run::GaugePercent(c.max, c.step), c.percent) << c.step << " of " << c.max;
    EXPECT_NEAR(run::GaugeEndAngle(c.max, c.step), c.angle, 0.001f) << c.step << " of " << c.max;
  }
}

// An empty path and an unknown path are told apart. An existing folder counts as not found, just
// like a missing file, because only an existing file passes.
TEST(PathCheck, EmptyMissingFolderAndFile) {
  TempDir dir;
  const std::string file = dir.File("banco.fdb");
  std::ofstream(file) << "x";
  EXPECT_EQ(run::CheckDatabasePath(""), run::pcNaoInformado);
  EXPECT_EQ(run::CheckDatabasePath(dir.File("outro.fdb")), run::pcNaoLocalizado);
  EXPECT_EQ(run::CheckDatabasePath(dir.Path().string()), run::pcNaoLocalizado);
  EXPECT_EQ(run::CheckDatabasePath(file + " "), run::pcNaoLocalizado);  // not trimmed
  EXPECT_EQ(run::CheckDatabasePath(file), run::pcOK);
}

// As the cases show, a server path is a nonblank host name without spaces, optionally followed by
// "/" and a nonempty port or service, then a colon. A drive letter, a leading slash, an empty host
// or an empty port does not qualify. Server paths pass CheckDatabasePath without the file being
// looked up on disk.
TEST(PathCheck, ServerPathsAreLeftToTheServer) {
  const struct {
    const char* path;
    bool server;
  } cases[] = {
      {"servidor:/dados/NOVO.FDB", true},
      {"192.168.0.10:C:\\Vorn\\Dados\\NOVO.FDB", true},
      {"servidor/3051:/dados/NOVO.FDB", true},
      {"srv-loja_2/gds_db:dados", true},
      {"C:\\Vorn\\Dados\\NOVO.FDB", false},
      {"/dados/NOVO.FDB", false},
      {"/dados/a:b.fdb", false},
      {"servidor:", true},
      {":/dados/NOVO.FDB", false},
      {"servidor/:/dados", false},
      {"ser vidor:/dados", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run::IsServerPath(c.path), c.server) << c.path;
    EXPECT_EQ(run::CheckDatabasePath(c.path), c.server ? run::pcOK : run::pcNaoLocalizado)
        << c.path;
  }
}

// Each failing case returns false and asks exactly one question. Both questions are errors with
// only an OK button, and each case has its own title and message.
TEST(PathCheck, ValidarBancoReportsEachCaseWithItsOwnTexts) {
  TempDir dir;
  ScriptedInteraction ui;
  EXPECT_FALSE(run::ValidarBanco(ui, ""));
  EXPECT_FALSE(run::ValidarBanco(ui, dir.Path().string()));
  ASSERT_EQ(ui.asked.size(), 2u);
  EXPECT_EQ(ui.asked[0].title, "Banco de dados não informado");
  EXPECT_EQ(ui.asked[0].message,
            "Você deve informar o caminho do banco de dados antes de executar.");
  EXPECT_EQ(ui.asked[1].title, "Banco de dados não localizado");
  EXPECT_EQ(ui.asked[1].message,
            "O caminho do banco informado não é válido.\r\nFavor informar o caminho "
            "correto.\r\n\r\nVocê pode clicar no botão ao lado para procurar o banco.");
  for (const auto& q : ui.asked) {
    EXPECT_EQ(q.type, tmError);
    EXPECT_EQ(q.buttons, (TDialogButtons{btOk}));
  }
}

// The starting folder comes from a predicate that says which folders exist. The candidates are
// tried in a fixed order, and when none exists the common parent folder is returned.
TEST(PathCheck, OpenDialogStartsInTheFirstDataFolderFound) {
  // Builds an existence predicate from a fixed set, so no real folders are needed.
  auto only = [](std::set<std::string> AExisting) {
    return [AExisting](const std::string& AFolder) { return AExisting.count(AFolder) > 0; };
  };
  EXPECT_EQ(run::PastaInicialBancos(only({"C:\\Vorn\\Varejal\\Dados", "C:\\Vorn\\Drogal\\Dados"})),
            "C:\\Vorn\\Varejal\\Dados");
  EXPECT_EQ(run::PastaInicialBancos(only({"C:\\Vorn\\Drogal\\Dados"})), "C:\\Vorn\\Drogal\\Dados");
  EXPECT_EQ(run::PastaInicialBancos(only({})), "C:\\Vorn");
}

TEST(RunMode, CaptionsOfTheRadioButtons) {
  EXPECT_EQ(run::ModeCaption(run::rmAnalisarBanco), "Analisar banco");
  EXPECT_EQ(run::ModeCaption(run::rmGerarScripts), "[Matriz] Gerar scripts");
  EXPECT_EQ(run::ModeCaption(run::rmAcertarBancosFilial), "[Filial] Acertar bancos");
}

}  // namespace
}  // namespace lunavia::test
