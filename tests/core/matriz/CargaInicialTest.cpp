/*
 * Tests GerarScriptCargaInicial, which reads every table of a MySQL schema and writes a
 * Windows-1252 file of REPLACE INTO statements for a cloud initial load. The fixture has an admin
 * connection for building tables, plus a separate TMySQLConnection that the generator configures
 * and must leave closed. It also holds a scripted interaction, an output folder, and a temporary
 * folder that TMPDIR points at for the test's lifetime. Header and Block rebuild the expected file
 * byte by byte, and FilesIn checks that neither folder is left with stray files. The cases cover
 * block splitting, per-type value formatting, dates, characters outside the code page, refusals, a
 * cancelled save and database errors.
 */
#include "ScriptedInteraction.h"
#include "TempDir.h"
#include "TestMySQL.h"
#include "database/DatabaseError.h"
#include "matriz/CargaInicial.h"
#include "strings/Win1252.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace lunavia::matriz {
namespace {

using lunavia::test::ReadBytes;
using lunavia::test::ScriptedInteraction;
using lunavia::test::TempDir;
using lunavia::test::TestMySQLSchema;

const std::string kRed = "\U0001F534 Script da carga inicial";
const std::string kGreen = "\U0001F7E2 Script da carga inicial";

// Every script starts with these bytes, naming the schema, with each line ended by CR LF.
std::string Header(const std::string& schema) {
  return "/* Arquivo de carga inicial para o Quinar alimentar o banco na nuvem */\r\n/* Schema: " +
         schema + " */\r\n\r\n";
}

/// One block as the file lays it out.
std::string Block(const std::string& head, const std::vector<std::string>& rows) {
  // For example, rows r1 and r2 give "-- 2 registros", "<BEGIN>", the head, "r1," and "r2;", then
  // "<END>" and a blank line, each ended by CR LF.
  std::string text =
      "-- " + std::to_string(rows.size()) + " registros\r\n<BEGIN>\r\n" + head + "\r\n";
  for (std::size_t i = 0; i < rows.size(); ++i)
    text += rows[i] + (i + 1 < rows.size() ? ",\r\n" : ";\r\n");
  return text + "<END>\r\n\r\n";
}

/// Rows "    (i, 'nome i')" for i from `first` to `last`.
std::vector<std::string> ClienteRows(int first, int last) {
  std::vector<std::string> rows;
  // For example, ClienteRows(1001, 1001) gives the single row "    (1001, 'nome 1001')".
  for (int i = first; i <= last; ++i)
    rows.push_back("    (" + std::to_string(i) + ", 'nome " + std::to_string(i) + "')");
  return rows;
}

/// Inserts rows 1 to n into a table of the columns (id, text) with texts "<prefix> i".
void Fill(TConnection& c, const std::string& table, int n, const std::string& prefix) {
  // Builds one multi-row INSERT. The prefix goes into the SQL unescaped, so callers pass prefixes
  // without quotes.
  std::string sql = "INSERT INTO " + table + " VALUES ";
  for (int i = 1; i <= n; ++i)
    sql += (i > 1 ? "," : "") +
           ("(" + std::to_string(i) + ",'" + prefix + " " + std::to_string(i) + "')");
  c.Execute(sql);
}

/// Points the system's temporary folder at a folder of the test while it lives.
class TempFolderOverride {
public:
  explicit TempFolderOverride(const std::filesystem::path& folder) {
    // Remembers whether TMPDIR was set, and to what, so the destructor can restore exactly the
    // earlier state.
    const char* old = std::getenv("TMPDIR");
    if (old) old_ = old;
    had_ = old != nullptr;
    setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TempFolderOverride() {
    // If TMPDIR was unset before, it is removed again rather than left pointing at a deleted
    // folder.
    if (had_)
      setenv("TMPDIR", old_.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }

private:
  std::string old_;
  bool had_ = false;
};

int FilesIn(const std::filesystem::path& folder) {
  // Counts only the folder's direct entries.
  return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

class CargaInicialTest : public ::testing::Test {
protected:
  CargaInicialTest() { mysql.Params() = lunavia::test::TestMySQLParams(); }

  TestMySQLSchema schema;
  // Bound after `schema` is built, because it is declared after it.
  TConnection& admin = schema.Connection();
  TMySQLConnection mysql;
  ScriptedInteraction ui;
  TempDir out;
  TempDir temp;
  // Declared after `temp`, so TMPDIR points at a folder that already exists. Being destroyed
  // first, it restores TMPDIR before that folder goes.
  TempFolderOverride tempOverride{temp.Path()};
};

TEST_F(CargaInicialTest, BlocksOfAThousandRowsInNameOrderWithoutLogin) {
  admin.Execute("CREATE TABLE clientes (codigo INT PRIMARY KEY, nome VARCHAR(60))");
  // 1001 rows: the first block holds 1000 and a second block holds only row 1001.
  Fill(admin, "clientes", 1001, "nome");
  admin.Execute("CREATE TABLE mil (id INT PRIMARY KEY, txt VARCHAR(10))");
  // Exactly 1000 rows give one block and no empty second block.
  Fill(admin, "mil", 1000, "m");
  // Login has rows, yet the expected file has no block for it and the gauge does not count it.
  admin.Execute("CREATE TABLE login (id INT PRIMARY KEY, usuario VARCHAR(20))");
  Fill(admin, "login", 3, "u");
  // An empty table gets no block but still counts on the gauge.
  admin.Execute("CREATE TABLE vazia (id INT)");
  admin.Execute(
      "CREATE TABLE tipos (id INT PRIMARY KEY, i BIGINT, d DECIMAL(10,2), f DOUBLE, "
      "t VARCHAR(60), x TEXT, c CHAR(3), dt DATE, dh DATETIME, h TIME, b BIT(1), "
      "ti TINYINT(1), bl BLOB)");
  // Row 1 holds a BIGINT beyond double precision, a quote and a backslash, newline, CR and Ctrl-Z
  // characters, an accented letter, a bit and a blob. Row 2 is all NULL; row 3 holds zeros and
  // empty texts.
  admin.Execute(
      "INSERT INTO tipos VALUES (1, -9007199254740993, 12.50, 0.1, 'O''Brien \\\\ x', "
      "'linha1\\nlinha2\\r\\nfim\\Z', 'São', '2024-03-05', '2024-03-05 13:45:09', "
      "'08:30:00', b'1', 1, x'00FF'),"
      "(2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
      "(3, 0, -0.05, -2.5, '', '', '', '1999-12-31', '2000-01-01 00:00:00', '00:00:00', b'0', "
      "0, '')");
  // The save dialog is answered with this path.
  ui.saveFiles = {out.File("nuvem.txt")};

  EXPECT_EQ(GerarScriptCargaInicial(mysql, ui, schema.Name(), TScriptOutput{}), kGreen);

  const std::vector<std::string> mil = [] {
    std::vector<std::string> rows;
    for (int i = 1; i <= 1000; ++i)
      rows.push_back("    (" + std::to_string(i) + ", 'm " + std::to_string(i) + "')");
    return rows;
  }();
  const std::string tiposHead =
      "REPLACE INTO `tipos` (`id`, `i`, `d`, `f`, `t`, `x`, `c`, `dt`, `dh`, `h`, `b`, `ti`, `bl`) "
      "VALUES";
  // Tables come in name order: clientes, mil, tipos. DATE is written as 'YYYY.MM.DD' while
  // DATETIME keeps dashes, and BIT and TINYINT are bare numbers. A BLOB becomes X'..', or X'' when
  // empty. Quotes are doubled, while backslashes and control characters become backslash escapes,
  // and the BIGINT keeps every digit.
  const std::string expected =
      Header(schema.Name()) +
      Block("REPLACE INTO `clientes` (`codigo`, `nome`) VALUES", ClienteRows(1, 1000)) +
      Block("REPLACE INTO `clientes` (`codigo`, `nome`) VALUES", ClienteRows(1001, 1001)) +
      Block("REPLACE INTO `mil` (`id`, `txt`) VALUES", mil) +
      Block(tiposHead,
            {"    (1, -9007199254740993, 12.50, 0.1, 'O''Brien \\\\ x', "
             "'linha1\\nlinha2\\r\\nfim\\Z', 'S\xE3o', '2024.03.05', '2024-03-05 13:45:09', "
             "'08:30:00', 1, 1, X'00FF')",
             "    (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
             "    (3, 0, -0.05, -2.5, '', '', '', '1999.12.31', '2000-01-01 00:00:00', "
             "'00:00:00', 0, 0, X'')"});
  EXPECT_EQ(ReadBytes(out.File("nuvem.txt")), expected);

  ASSERT_EQ(ui.asked.size(), 1u);
  EXPECT_EQ(ui.asked[0].title, "Script da carga inicial");
  EXPECT_EQ(ui.asked[0].message,
            "Essa função gera o arquivo para a carga inicial na nuvem.\r\n\r\nDeseja continuar "
            "com a operação?");
  EXPECT_EQ(ui.asked[0].type, tmConfirmation);
  EXPECT_EQ(ui.asked[0].buttons, (TDialogButtons{btYes, btNo}));
  // The four counted tables are clientes, mil, tipos and vazia; login is left out. The gauge steps
  // once per counted table.
  EXPECT_EQ(ui.gaugeMax, 4);  // clientes, mil, tipos, vazia
  EXPECT_EQ(ui.gaugeStep, 4);
  // The generator closes the connection it opened but leaves its Database parameter set to the
  // schema.
  EXPECT_FALSE(mysql.Connected());
  EXPECT_EQ(mysql.Param("Database"), schema.Name());
  // No temporary files are left in the folder TMPDIR points at.
  EXPECT_EQ(FilesIn(temp.Path()), 0);
}

TEST_F(CargaInicialTest, FolderOutputGetsTheFixedNameWithoutAsking) {
  admin.Execute("CREATE TABLE a (id INT PRIMARY KEY, nome VARCHAR(10))");
  Fill(admin, "a", 1, "x");
  // A folder output gets the fixed file name without a save dialog.
  EXPECT_EQ(GerarScriptCargaInicial(mysql, ui, schema.Name(), TScriptOutput{out.Path().string()}),
            kGreen);
  EXPECT_EQ(ui.saveChoices, 0);
  EXPECT_EQ(
      ReadBytes(out.File("script-carga-inicial.txt")),
      Header(schema.Name()) + Block("REPLACE INTO `a` (`id`, `nome`) VALUES", {"    (1, 'x 1')"}));
  EXPECT_EQ(FilesIn(out.Path()), 1);
}

TEST_F(CargaInicialTest, EarlyDatesAreWrittenAndZeroDatesAreNoDate) {
  // An empty sql_mode lets this session insert zero dates.
  admin.Execute("SET SESSION sql_mode = ''");
  admin.Execute("CREATE TABLE d (id INT PRIMARY KEY, dt DATE, dh DATETIME)");
  admin.Execute(
      "INSERT INTO d VALUES (1, '1000-01-01', '1000-01-01 08:00:00'),"
      " (2, '1850-05-01', '1899-12-29 12:00:00'), (3, '0000-00-00', '0000-00-00 00:00:00'),"
      " (4, '1899-12-30', '1899-12-30 00:00:00')");
  EXPECT_EQ(GerarScriptCargaInicial(mysql, ui, schema.Name(), TScriptOutput{out.Path().string()}),
            kGreen);
  // Only the zero dates and exactly 1899-12-30 (as a date, and as a datetime at midnight) come out
  // NULL. 1899-12-29 12:00 and older dates are written as they are.
  EXPECT_EQ(ReadBytes(out.File("script-carga-inicial.txt")),
            Header(schema.Name()) + Block("REPLACE INTO `d` (`id`, `dt`, `dh`) VALUES",
                                          {"    (1, '1000.01.01', '1000-01-01 08:00:00')",
                                           "    (2, '1850.05.01', '1899-12-29 12:00:00')",
                                           "    (3, NULL, NULL)", "    (4, NULL, NULL)"}));
}

TEST_F(CargaInicialTest, EveryCharacterAndDigitReachesTheServer) {
  // Reserved words as names, characters beyond Windows-1252 and doubles of 16 and 17 digits.
  admin.Execute("CREATE TABLE `order` (`key` INT PRIMARY KEY, `desc` VARCHAR(40), v DOUBLE)");
  // Mixes characters the code page has (a, euro) with ones it lacks (emoji, omega).
  const std::string texto = "a\u20AC\U0001F600\u03A9";  // a, euro (in the code page), emoji, omega
  // Bound parameters carry the text to the server without SQL escaping.
  admin.Execute("INSERT INTO `order` VALUES (?, ?, ?)",
                {std::int64_t{1}, texto, 2.718281828459045});
  admin.Execute("INSERT INTO `order` VALUES (?, ?, ?)",
                {std::int64_t{2}, std::string("S\u00E3o"), 0.1 + 0.2});
  EXPECT_EQ(GerarScriptCargaInicial(mysql, ui, schema.Name(), TScriptOutput{out.Path().string()}),
            kGreen);
  const std::string head = "REPLACE INTO `order` (`key`, `desc`, `v`) VALUES";
  const std::string file = ReadBytes(out.File("script-carga-inicial.txt"));
  // A text with any character the code page lacks is written whole as a _utf8mb4 hex literal of
  // its UTF-8 bytes. A text the code page holds stays a quoted string of Windows-1252 bytes.
  // Doubles keep up to 17 digits, so 0.1 + 0.2 gives 0.30000000000000004.
  EXPECT_EQ(file, Header(schema.Name()) +
                      Block(head, {"    (1, _utf8mb4 X'61E282ACF09F9880CEA9', 2.718281828459045)",
                                   "    (2, 'S\xE3o', 0.30000000000000004)"}));

  // The statement, read as the Windows-1252 file it is, gives the server the same values.
  const std::size_t begin = file.find(head);
  // `end` points at the final semicolon, so the substring runs from the head through the last row.
  const std::size_t end = file.find(";\r\n<END>");
  ASSERT_NE(begin, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  admin.Execute("DELETE FROM `order`");
  // Reads the file back as Windows-1252, converts it to UTF-8, and replays the statement on
  // emptied rows.
  admin.Execute(Win1252::ToUtf8(file.substr(begin, end - begin)));
  const std::vector<Row> rows =
      lunavia::test::ReadAll(*admin.OpenCursor("SELECT `key`, `desc`, v FROM `order` ORDER BY 1"));
  ASSERT_EQ(rows.size(), 2u);
  // The round trip must give exactly the original text and doubles.
  EXPECT_EQ(rows[0][1], Value{texto});
  EXPECT_EQ(rows[0][2], Value{2.718281828459045});
  EXPECT_EQ(rows[1][1], Value{std::string("S\u00E3o")});
  EXPECT_EQ(rows[1][2], Value{0.1 + 0.2});
}

TEST_F(CargaInicialTest, BlankSchemaNameRefusesWithoutAnyDialog) {
  // A schema name of only whitespace is refused before any question, with the reason in brackets.
  EXPECT_EQ(GerarScriptCargaInicial(mysql, ui, " \t ", TScriptOutput{}),
            kRed + " [Schema não informado]");
  EXPECT_TRUE(ui.asked.empty());
  // The refusal leaves the generator's connection unconfigured.
  EXPECT_EQ(mysql.Param("Database"), "");
}

TEST_F(CargaInicialTest, NoLeavesTheConnectionAlone) {
  ui.answers = {btNo};
  EXPECT_EQ(GerarScriptCargaInicial(mysql, ui, schema.Name(), TScriptOutput{}), kRed);
  EXPECT_EQ(ui.asked.size(), 1u);
  // Declining also leaves the Database parameter unset.
  EXPECT_EQ(mysql.Param("Database"), "");
}

TEST_F(CargaInicialTest, SchemaWithoutRowsIsReportedAsBlank) {
  // First without any table (the gauge has nothing to count), then with an empty table and
  // a login table that has rows.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    if (round == 1) {
      admin.Execute("CREATE TABLE vazia (id INT)");
      admin.Execute("CREATE TABLE login (id INT PRIMARY KEY, usuario VARCHAR(20))");
      Fill(admin, "login", 2, "u");
    }
    // A fresh interaction per round, so counts from round 0 do not carry over.
    ui = ScriptedInteraction{};
    EXPECT_EQ(GerarScriptCargaInicial(mysql, ui, schema.Name(), TScriptOutput{}),
              kRed + " [Banco em branco]");
    // The confirmation comes first, then the error dialog.
    ASSERT_EQ(ui.asked.size(), 2u);
    EXPECT_EQ(ui.asked[1].title, "Geração de script");
    EXPECT_EQ(ui.asked[1].message, "A carga inicial local ainda não foi executada nesse banco.");
    EXPECT_EQ(ui.asked[1].type, tmError);
    EXPECT_EQ(ui.asked[1].buttons, (TDialogButtons{btOk}));
    EXPECT_EQ(ui.saveChoices, 0);
    // Round 0 has no tables. Round 1 counts only vazia, since login is skipped, so the gauge
    // maximum equals the round number.
    EXPECT_EQ(ui.gaugeMax, round);
    EXPECT_EQ(ui.gaugeStep, round);
    EXPECT_FALSE(mysql.Connected());
    EXPECT_EQ(FilesIn(temp.Path()), 0);
  }
}

TEST_F(CargaInicialTest, CancelledSaveWritesNothingAndIsStillGreen) {
  admin.Execute("CREATE TABLE a (id INT PRIMARY KEY)");
  admin.Execute("INSERT INTO a VALUES (1)");
  // The save choice is asked once and comes back without a file. The run still ends green and
  // leaves no temporary file.
  EXPECT_EQ(GerarScriptCargaInicial(mysql, ui, schema.Name(), TScriptOutput{}), kGreen);
  EXPECT_EQ(ui.saveChoices, 1);
  EXPECT_EQ(ui.asked.size(), 1u);
  EXPECT_EQ(FilesIn(temp.Path()), 0);
}

TEST_F(CargaInicialTest, ErrorsPropagateWithTheConnectionClosed) {
  // A schema that does not exist fails as a DatabaseError, and the connection still ends closed.
  EXPECT_THROW(GerarScriptCargaInicial(mysql, ui, schema.Name() + "_nao_existe", TScriptOutput{}),
               DatabaseError);
  EXPECT_FALSE(mysql.Connected());

  // A view whose table is gone fails when it is read: the error names it.
  admin.Execute("CREATE TABLE a (id INT PRIMARY KEY)");
  admin.Execute("INSERT INTO a VALUES (1)");
  admin.Execute("CREATE TABLE b (id INT)");
  admin.Execute("CREATE VIEW quebrada AS SELECT id FROM b");
  // With b dropped, the view fails only when it is read.
  admin.Execute("DROP TABLE b");
  try {
    GerarScriptCargaInicial(mysql, ui, schema.Name(), TScriptOutput{});
    ADD_FAILURE() << "no error";
  } catch (const DatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("quebrada"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(mysql.Connected());
  EXPECT_EQ(FilesIn(temp.Path()), 0);
  // The failure comes before the save choice, so no dialog is shown and nothing is left behind.
  EXPECT_EQ(ui.saveChoices, 0);
}

TEST_F(CargaInicialTest, AServerThatStopsAnsweringEndsTheRunNamingServerAndTable) {
  // A one-second read timeout on the generator's connection only; the admin connection is
  // unaffected.
  mysql.Params()["ReadTimeout"] = "1";
  admin.Execute("CREATE TABLE a (id INT PRIMARY KEY)");
  admin.Execute("INSERT INTO a VALUES (1)");
  // Reading this view would block on the server for 60 seconds.
  admin.Execute("CREATE VIEW lenta AS SELECT SLEEP(60) AS s");
  const auto started = std::chrono::steady_clock::now();
  try {
    GerarScriptCargaInicial(mysql, ui, schema.Name(), TScriptOutput{out.Path().string()});
    ADD_FAILURE() << "no error";
  } catch (const DatabaseError& e) {
    const std::string message = e.what();
    // The message names the server by host and socket, and names the view being read.
    EXPECT_NE(message.find("O servidor MySQL \"localhost (" + mysql.Param("Socket") +
                           ")\" não respondeu"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("lenta"), std::string::npos) << message;
  }
  // Well under the 60-second sleep, so the timeout, not the sleep, ended the read.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
  EXPECT_FALSE(mysql.Connected());
  EXPECT_EQ(FilesIn(out.Path()), 0);
}

}  // namespace
}  // namespace lunavia::matriz
