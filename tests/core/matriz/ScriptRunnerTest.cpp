/*
 * Tests MontarScript, which runs a query on a Firebird database and calls a row callback for each
 * row to build text. A commit is inserted after every 30th row read and after the last row. The
 * text can be wrapped in a header comment and the CF_SYNC context lines, and it is empty when the
 * query yields no rows. Rows builds an n-row query and kRowLine writes "R<N>" per row. The
 * SalvarScript tests then check that text is saved as Windows-1252 with CR LF, either to a file
 * chosen in the dialog or under a fixed name in an output folder.
 */
#include "FirebirdTestDatabase.h"
#include "ScriptedInteraction.h"
#include "TempDir.h"
#include "matriz/ScriptOutput.h"
#include "matriz/ScriptRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace lunavia::matriz {
namespace {

using test::ReadBytes;
using test::ScriptedInteraction;
using test::TempDir;

const std::string kC = "COMMIT WORK;\r\n\r\n";

/// A query of `n` rows with the column N counting from 1.
std::string Rows(int n) {
  // A recursive CTE seeded from the one-row rdb$database yields N = 1 to n.
  return "with recursive r (N) as (select 1 from rdb$database union all select N + 1 from r "
         "where N < " +
         std::to_string(n) + ") select N from r";
}

/// Lines "R<first>" to "R<last>", each followed by CR LF.
std::string Lines(int first, int last) {
  std::string text;
  for (int i = first; i <= last; ++i) text += "R" + std::to_string(i) + "\r\n";
  return text;
}

const TScriptRowProc kRowLine = [](std::string& ABuilder, TLibDataSet& ADataSet) {
  ABuilder += "R" + ADataSet.FieldByName("N").AsString() + "\r\n";
};

class ScriptRunnerTest : public ::testing::Test {
protected:
  TempDir dir;
  // dir is declared before db, so the folder exists when the database is created and outlives its
  // connection.
  std::unique_ptr<TFirebirdConnection> db = test::CreateFirebirdDatabase(dir);
  ScriptedInteraction ui;
};

TEST_F(ScriptRunnerTest, CommitsFollowEveryThirtiethRowAndTheLast) {
  // The boundaries 29, 30, 31, 60 and 61 show that a commit follows row 30 and row 60, and that
  // the last row gets its own commit only when it is not already a multiple of 30.
  const struct {
    int rows;
    std::string expected;
  } cases[] = {
      {1, Lines(1, 1) + kC},
      {29, Lines(1, 29) + kC},
      {30, Lines(1, 30) + kC},
      {31, Lines(1, 30) + kC + Lines(31, 31) + kC},
      {60, Lines(1, 30) + kC + Lines(31, 60) + kC},
      {61, Lines(1, 30) + kC + Lines(31, 60) + kC + Lines(61, 61) + kC},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    EXPECT_EQ(MontarScript(*db, ui, Rows(c.rows), kRowLine, "", false), c.expected);
  }
}

TEST_F(ScriptRunnerTest, HeaderAndContextLinesWrapTheBody) {
  const std::string s =
      "Select rdb$set_context('USER_SESSION','CF_SYNC','S') \"Result\"\r\nFrom rdb$database;";
  const std::string n =
      "Select rdb$set_context('USER_SESSION','CF_SYNC','N') \"Result\"\r\nFrom rdb$database;";
  // The header becomes a comment followed by a blank line. The 'N' context line ends without a
  // line break, which SalvarScript adds when saving.
  EXPECT_EQ(MontarScript(*db, ui, Rows(2), kRowLine, "Cabeçalho", true),
            "/* Cabeçalho */\r\n\r\n" + s + "\r\n\r\nR1\r\nR2\r\n" + kC + n);
  EXPECT_EQ(MontarScript(*db, ui, Rows(2), kRowLine, "", true),
            s + "\r\n\r\nR1\r\nR2\r\n" + kC + n);
  EXPECT_EQ(MontarScript(*db, ui, Rows(2), kRowLine, "Só cabeçalho", false),
            "/* Só cabeçalho */\r\n\r\nR1\r\nR2\r\n" + kC);
}

TEST_F(ScriptRunnerTest, NoRowsGiveTheEmptyTextWhateverTheOptions) {
  // With no rows the text is empty, even when a header and context lines are requested.
  const std::string none = "select N from (" + Rows(3) + ") where N > 3";
  EXPECT_EQ(MontarScript(*db, ui, none, kRowLine, "Cabeçalho", true), "");
  EXPECT_EQ(MontarScript(*db, ui, none, kRowLine, "", false), "");
}

TEST_F(ScriptRunnerTest, RowsWithoutTextStillCountTowardsTheCommit) {
  // Only every tenth row writes; the commit still follows the 30th row read.
  const TScriptRowProc tenth = [](std::string& ABuilder, TLibDataSet& ADataSet) {
    if (ADataSet.FieldByName("N").AsInteger() % 10 == 0)
      ABuilder += "R" + ADataSet.FieldByName("N").AsString() + "\r\n";
  };
  // Of 35 rows only 10, 20 and 30 write; the commit after row 30 and the final one after row 35
  // come back to back.
  EXPECT_EQ(MontarScript(*db, ui, Rows(35), tenth, "", false), "R10\r\nR20\r\nR30\r\n" + kC + kC);
}

TEST_F(ScriptRunnerTest, CallbackStateLastsOneRunAndStartsAfreshInTheNext) {
  // Identical output from both runs shows that each run starts with seen at 0 and an empty
  // builder.
  const TScriptRowProc counting = [seen = 0](std::string& ABuilder, TLibDataSet&) mutable {
    ++seen;
    ABuilder += std::to_string(seen) + ";" + (ABuilder.empty() ? "first" : "later") + "\r\n";
  };
  const std::string expected = "1;first\r\n2;later\r\n3;later\r\n" + kC;
  EXPECT_EQ(MontarScript(*db, ui, Rows(3), counting, "", false), expected);
  EXPECT_EQ(MontarScript(*db, ui, Rows(3), counting, "", false), expected);
}

TEST_F(ScriptRunnerTest, ShowsStatusTextsAndGaugeReachesTheLastRow) {
  // Two status texts are shown, one before the query and one while processing, and the gauge ends
  // with maximum and step both at the row count, 31.
  MontarScript(*db, ui, Rows(31), kRowLine, "", false);
  EXPECT_EQ(ui.statuses, (std::vector<std::string>{"Buscando informações no banco de dados...",
                                                   "Processando informações..."}));
  EXPECT_EQ(ui.gaugeMax, 31);
  EXPECT_EQ(ui.gaugeStep, 31);
}

TEST_F(ScriptRunnerTest, ErrorsOfQueryAndCallbackPropagate) {
  EXPECT_THROW(MontarScript(*db, ui, "select N from MISSING_TABLE", kRowLine, "", false),
               DatabaseError);
  const TScriptRowProc failing = [](std::string&, TLibDataSet& ADataSet) {
    // Failing on the second row shows that an exception thrown mid-run reaches the caller.
    if (ADataSet.RecNo() == 2) throw std::runtime_error("falhou");
  };
  EXPECT_THROW(MontarScript(*db, ui, Rows(3), failing, "", false), std::runtime_error);
}

// ----- Saving -----

TEST(SalvarScriptTest, WritesWindows1252LinesEndingWithCrLfToTheChosenFile) {
  TempDir dir;
  ScriptedInteraction ui;
  ui.saveFiles = {dir.File("escolhido.txt")};
  // The path of the chosen file is returned; 'ç' and 'ã' become single bytes and a final CR LF is
  // appended.
  EXPECT_EQ(SalvarScript(ui, TScriptOutput{}, kArquivoDicionario, "Ação\r\n\r\nfim"),
            dir.File("escolhido.txt"));
  EXPECT_EQ(ReadBytes(dir.File("escolhido.txt")), "A\xE7\xE3o\r\n\r\nfim\r\n");
  EXPECT_EQ(ui.saveChoices, 1);
}

TEST(SalvarScriptTest, CancelledChoiceWritesNothingAndSaysNothing) {
  TempDir dir;
  ScriptedInteraction ui;  // no save file scripted: the choice is cancelled
  // A cancelled choice returns the empty path, shows no message and writes no file.
  EXPECT_EQ(SalvarScript(ui, TScriptOutput{}, kArquivoDicionario, "texto"), "");
  EXPECT_EQ(ui.saveChoices, 1);
  EXPECT_TRUE(ui.asked.empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(SalvarScriptTest, FolderOutputUsesTheFixedNameWithoutAsking) {
  TempDir dir;
  ScriptedInteraction ui;
  const TScriptOutput out{dir.Path().string()};
  // With folder output, the fixed name for kArquivoInativos is used and returned without opening
  // the save dialog.
  EXPECT_EQ(SalvarScript(ui, out, kArquivoInativos, "x"), dir.File("script-inativos.txt"));
  EXPECT_EQ(ReadBytes(dir.File("script-inativos.txt")), "x\r\n");
  EXPECT_EQ(ui.saveChoices, 0);
}

}  // namespace
}  // namespace lunavia::matriz
