// Opening and creating databases: bad paths give the Portuguese message followed by the
// server's own; paths with accents work.

#include "FirebirdTestDatabase.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>
#include <thread>

namespace lunavia::test {
namespace {

// Path of this test program, for the helper process that holds a database open.
std::string g_self;

// Writes the bytes exactly as given. The stream is a temporary, so it is closed when the statement
// ends, before any later line opens the file.
void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// Opens `path` and returns the DatabaseError it gives (empty what() when it opened).
DatabaseError OpenError(const std::string& path) {
  // Each call builds a fresh connection, so only this one open attempt decides the error that is
  // returned.
  TFirebirdConnection connection(FirebirdParams(path));
  try {
    connection.Open();
  } catch (const DatabaseError& e) {
    return e;
  }
  // An empty message stands for success, and callers compare what() with "" to check that the open
  // worked.
  return DatabaseError("");
}

// Builds the first line of every open error. For example, path /tmp/x.fdb and reason "o arquivo
// não existe." give: Não foi possível abrir o banco de dados "/tmp/x.fdb": o arquivo não existe.
std::string Head(const std::string& path, const std::string& reason) {
  return "Não foi possível abrir o banco de dados \"" + path + "\": " + reason;
}

// what() is the Portuguese line, a line break and the server's message, kept whole.
void ExpectOpenError(const std::string& path, const std::string& reason,
                     std::string_view serverText) {
  // The whole text is compared, so any change in wording, in the quoting of the path or in the
  // single line break before the server message fails the test.
  const DatabaseError e = OpenError(path);
  EXPECT_EQ(std::string(e.what()), Head(path, reason) + "\n" + e.ServerMessage());
  // Only a fragment of the server's message is required, because the rest of its wording comes
  // from the server, not from the library.
  EXPECT_NE(e.ServerMessage().find(serverText), std::string::npos) << e.ServerMessage();
  EXPECT_FALSE(e.SqlState().empty());
}

TEST(FirebirdOpen, MissingFile) {
  TempDir dir;
  const std::string path = dir.File("nao-existe.fdb");
  // The second OpenError below repeats the same failing open only to read its SQLSTATE; the file
  // still does not exist then.
  ExpectOpenError(path, "o arquivo não existe.", "No such file or directory");
  EXPECT_EQ(OpenError(path).SqlState(), "08001");
}

TEST(FirebirdOpen, Folder) {
  TempDir dir;
  ExpectOpenError(dir.Path().string(),
                  "o caminho indicado é uma pasta, não um arquivo de banco de dados.",
                  "Is a directory");
}

TEST(FirebirdOpen, FileThatIsNotADatabase) {
  TempDir dir;
  std::string text;
  // Each repeat is 13 bytes in UTF-8, so the file holds about 130,000 bytes. That is a large file
  // the server reads and rejects as not a database, whereas the five-byte file below gives another
  // reason and server text.
  for (int i = 0; i < 10000; ++i) text += "não é banco ";
  WriteFile(dir.File("texto.fdb"), text);
  ExpectOpenError(dir.File("texto.fdb"), "o arquivo não é um banco de dados Firebird.",
                  "is not a valid database");
  WriteFile(dir.File("curto.fdb"), "curto");
  ExpectOpenError(dir.File("curto.fdb"),
                  "o arquivo não é um banco de dados Firebird ou está danificado.",
                  "I/O error during \"read\"");
}

TEST(FirebirdOpen, DamagedDatabase) {
  TempDir dir;
  // The returned connection is a temporary, destroyed at the end of this statement, so the file is
  // released before it is patched below.
  CreateFirebirdDatabase(dir)->Execute("create table X (ID integer)");
  {
    // The inner scope closes the stream, so the overwritten bytes are on disk before the open
    // attempt.
    std::fstream file(dir.File("teste.fdb"), std::ios::in | std::ios::out | std::ios::binary);
    // Writes 16,384 bytes of 0xFF starting at offset 24,576. The start of the file is left as
    // created.
    file.seekp(8192 * 3);
    const std::string garbage(8192 * 2, '\xff');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  const DatabaseError e = OpenError(dir.File("teste.fdb"));
  // Only the prefix (the Portuguese line plus the line break) is checked; the server text after it
  // is not compared.
  EXPECT_EQ(std::string(e.what()).rfind(
                Head(dir.File("teste.fdb"), "o banco de dados está danificado.\n"), 0),
            0u)
      << e.what();
}

TEST(FirebirdOpen, DatabaseOpenedByAnotherProgram) {
  TempDir dir;
  // reset() destroys the creating connection at once, so only the helper process holds the
  // database during the check.
  CreateFirebirdDatabase(dir).reset();
  const std::string path = dir.File("teste.fdb");
  const std::string marker = dir.File("aberto");
  // Another process opens the database and keeps it open until its input closes.
  FILE* holder =
      popen(("'" + g_self + "' --manter-aberto '" + path + "' '" + marker + "'").c_str(), "w");
  ASSERT_NE(holder, nullptr);
  // The helper writes the marker only after its Open returned. Polling every 20 ms, for up to 20
  // s, waits for that moment.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const bool held = std::filesystem::exists(marker);
  std::string what;
  // The open attempt is made only while the helper still holds the database, that is, before
  // pclose.
  if (held) what = OpenError(path).what();
  // pclose closes the helper's input, which ends its read loop, and waits for it. An exit status
  // of 0 gives 0.
  EXPECT_EQ(pclose(holder), 0);
  // Checked only after pclose, so a failing assertion never returns while the helper is still
  // running.
  ASSERT_TRUE(held) << "the helper process did not open the database";
  EXPECT_EQ(what.rfind(Head(path, "o banco de dados está em uso por outro programa.\n"), 0), 0u)
      << what;
  // Once the other program is gone, it opens.
  EXPECT_EQ(std::string(OpenError(path).what()), "");
}

TEST(FirebirdOpen, PathWithAccents) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "Pasta Ação");
  const std::string path = (dir.Path() / "Pasta Ação" / "Drogaria São João.fdb").string();
  ConnectionParams params = FirebirdParams(path);
  TFirebirdConnection::CreateDatabase(params);
  EXPECT_TRUE(std::filesystem::exists(path));
  TFirebirdConnection connection(params);
  connection.Open();
  EXPECT_TRUE(connection.Connected());
  connection.Execute("create table X (NOME varchar(10))");
  connection.Execute("insert into X values ('ÇÃ')");
  // The accented value must come back as the same UTF-8 text it was inserted with.
  EXPECT_EQ(Describe(FetchAll(connection, "select NOME from X").at(0)), R"((text:"ÇÃ"))");
}

TEST(FirebirdCreate, RefusesAnExistingFile) {
  TempDir dir;
  WriteFile(dir.File("existe.fdb"), "x");
  try {
    TFirebirdConnection::CreateDatabase(FirebirdParams(dir.File("existe.fdb")));
    FAIL() << "an existing file was overwritten";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Não foi possível criar o banco de dados \"" + dir.File("existe.fdb") +
                  "\": já existe um arquivo com esse nome.\n" + e.ServerMessage());
  }
  // The file must still hold the single byte "x" written above, so the refused create left it
  // untouched.
  EXPECT_EQ(ReadBytes(dir.File("existe.fdb")), "x");
}

TEST(FirebirdCreate, NewDatabaseUsesWin1252AndTheGivenPageSize) {
  TempDir dir;
  ConnectionParams params = FirebirdParams(dir.File("novo.fdb"));
  params["PageSize"] = "16384";
  TFirebirdConnection::CreateDatabase(params);
  TFirebirdConnection connection(params);
  connection.Open();
  const auto rows = FetchAll(connection,
                             "select trim(RDB$CHARACTER_SET_NAME), MON$PAGE_SIZE, "
                             "MON$SQL_DIALECT from RDB$DATABASE, MON$DATABASE");
  // Expected row: default character set WIN1252, the page size given above, and SQL dialect 3.
  EXPECT_EQ(Describe(rows.at(0)), R"((text:"WIN1252", int:16384, int:3))");
}

TEST(FirebirdOpen, MisuseIsAUsageError) {
  TFirebirdConnection connection;
  EXPECT_THROW(connection.Open(), UsageError);  // no "Database"
  TempDir dir;
  ConnectionParams params = FirebirdParams(dir.File("x.fdb"));
  // An unaccepted character set name is a UsageError, not a DatabaseError, even when Database is
  // set.
  params["CharacterSet"] = "KOI8R";
  connection.Params() = params;
  EXPECT_THROW(connection.Open(), UsageError);
  // Execute on a connection whose Open failed is a UsageError as well.
  EXPECT_THROW(connection.Execute("select 1 from rdb$database"), UsageError);
}

}  // namespace
}  // namespace lunavia::test

// "--manter-aberto <database> <marker>": open the database, create the marker file and wait
// for the end of standard input. Used by the test of a database held by another program.
int main(int argc, char** argv) {
  // Reads the running binary from Linux's /proc so the test can start a second copy of itself as
  // the helper.
  lunavia::test::g_self = std::filesystem::canonical("/proc/self/exe").string();
  // Exactly three arguments after the program name, the first being the flag, select helper mode;
  // anything else runs the test suite.
  if (argc == 4 && std::string_view(argv[1]) == "--manter-aberto") {
    lunavia::TFirebirdConnection connection(lunavia::test::FirebirdParams(argv[2]));
    connection.Open();
    // The marker is written only after Open returned, so its existence tells the parent that the
    // database is held.
    std::ofstream(argv[3]) << "ok";
    std::string line;
    // Blocks until standard input reaches end of file, which the parent's pclose causes; the
    // connection stays open all that time.
    while (std::getline(std::cin, line)) {
    }
    return 0;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
