// The "matriz" verb end to end through the built program: the head office database in an
// embedded Firebird file, the local schema on the private MariaDB server of the tests.
#include "ProgramRun.h"
#include "TempDir.h"
#include "TestMySQL.h"
#include "erpdb/ErpDatabase.h"
#include "run/RunLog.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace lunavia::test {
namespace {

TEST(ConsoleMatriz, WritesTheScriptsIntoTheFolderAndEndsWithTheSummary) {
  TestMySQLSchema schema;
  TConnection& mysql = schema.Connection();
  // Only clientes appears in the expected load script below; login and vazia hold no rows there,
  // so they test which tables the program leaves out.
  mysql.Execute("CREATE TABLE clientes (codigo INT PRIMARY KEY, nome VARCHAR(40))");
  // The doubled quote stores the name O'BRIEN; the script must double it again, as the expected
  // text at the end shows.
  mysql.Execute("INSERT INTO clientes VALUES (1, 'ANA'), (2, 'O''BRIEN')");
  mysql.Execute("CREATE TABLE login (usuario VARCHAR(10))");
  mysql.Execute("INSERT INTO login VALUES ('root')");
  mysql.Execute("CREATE TABLE vazia (codigo INT)");

  TempDir dir;
  const std::string banco = dir.File("MATRIZ.FDB");
  erpdb::CreateErpDatabase(banco);
  std::filesystem::create_directory(dir.Path() / "saida");
  const ConnectionParams params = TestMySQLParams();

  // Every argument goes through Quoted so the shell hands each one to the program as a single
  // word.
  std::string command = Quoted(LUNAVIA_EXECUTABLE);
  for (const std::string& arg :
       {std::string("matriz"), std::string("--banco"), banco, std::string("--schema"),
        schema.Name(), std::string("--saida"), dir.File("saida"), std::string("--mysql-socket"),
        params.at("Socket"), std::string("--mysql-user"), std::string("root"),
        std::string("--sim")})
    command += " " + Quoted(arg);
  // Standard input comes from /dev/null, so a question that reads an answer sees end of file
  // instead of waiting on a terminal.
  command += " </dev/null >" + Quoted(dir.File("out.txt")) + " 2>" + Quoted(dir.File("err.txt"));
  // std::system returns a wait status, so WIFEXITED must hold before WEXITSTATUS is read.
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  const std::string out = ReadBytes(dir.File("out.txt"));
  const std::string err = ReadBytes(dir.File("err.txt"));
  // Status 0 is expected even though standard error carries the dictionary script's error: one
  // refused script does not fail the run.
  EXPECT_EQ(WEXITSTATUS(raw), 0) << err;

  // An ERP database without a dictionary: the dictionary script refuses with its error, the
  // inactive-records script has nothing to write and says so.
  EXPECT_EQ(err,
            "\n[ERRO] Geração de script\nA carga inicial ainda não foi executada nesse banco, "
            "pois o dicionário está em branco.\n");
  EXPECT_NE(out.find("[INFORMAÇÃO] Geração de script\nNão há registros inativos no banco de "
                     "dados.\n"),
            std::string::npos)
      << out;
  const std::string summary = "[INFORMAÇÃO] Scripts gerados\nTempo decorrido: ";
  // rfind takes the last summary header, so earlier output cannot match it.
  const auto at = out.rfind(summary);
  ASSERT_NE(at, std::string::npos) << out;
  // The 8 characters after "Tempo decorrido: " are skipped as the elapsed time, which differs
  // between runs; everything after it must match exactly.
  EXPECT_EQ(out.substr(at + summary.size() + 8),
            "\n\n"
            "\U0001F7E2 Script da carga inicial\n"
            "\U0001F534 Script do dicionário de códigos [Dicionário em branco]\n"
            "\U0001F7E2 Script de inativos\n"
            "\n"
            "Registro da execução: " +
                run::CaminhoLogExecucao().string() + "\n");

  // The script uses CRLF line ends, and the row count comment and the <BEGIN>/<END> markers frame
  // one REPLACE with a row per line.
  EXPECT_EQ(ReadBytes(dir.File("saida/script-carga-inicial.txt")),
            "/* Arquivo de carga inicial para o Quinar alimentar o banco na nuvem */\r\n"
            "/* Schema: " +
                schema.Name() +
                " */\r\n"
                "\r\n"
                "-- 2 registros\r\n"
                "<BEGIN>\r\n"
                "REPLACE INTO `clientes` (`codigo`, `nome`) VALUES\r\n"
                "    (1, 'ANA'),\r\n"
                "    (2, 'O''BRIEN');\r\n"
                "<END>\r\n"
                "\r\n");
  // Neither the refused script nor the one with nothing to write leaves a file in the folder.
  EXPECT_FALSE(std::filesystem::exists(dir.File("saida/script-dicionario.txt")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("saida/script-inativos.txt")));
}

TEST(ConsoleMatriz, AServerThatDoesNotAnswerIsARunError) {
  TempDir dir;
  const std::string banco = dir.File("MATRIZ.FDB");
  erpdb::CreateErpDatabase(banco);
  // The socket path lies in a fresh temporary folder, so no server answers on it.
  std::string command = Quoted(LUNAVIA_EXECUTABLE) + " matriz --banco " + Quoted(banco) +
                        " --schema nuvem --saida " + Quoted(dir.Path().string()) +
                        " --mysql-socket " + Quoted(dir.File("nenhum.sock")) +
                        " --sim </dev/null >/dev/null 2>" + Quoted(dir.File("err.txt"));
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  const std::string err = ReadBytes(dir.File("err.txt"));
  // rfind from position 0 is a prefix test: the message must start the stream.
  EXPECT_EQ(err.rfind("\nErro: ", 0), 0u) << err;
  // A run that fails at the connection writes no script into the output folder.
  EXPECT_FALSE(std::filesystem::exists(dir.File("script-carga-inicial.txt")));
}

}  // namespace
}  // namespace lunavia::test
