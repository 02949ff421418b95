/*
 * Runs TMySQLConnection against a live server set up by the TestMySQL helpers. The tests cover
 * opening and closing, row counts from Execute, server error codes and states, connect and read
 * timeouts, interleaved and abandoned cursors, and procedures with several results. Statements
 * with no value list and statements with one are both exercised, since each takes its own path.
 * ErrorOf captures the DatabaseError a statement throws so its code, state and message can be
 * checked, and ClosedPort supplies a loopback port with no listener.
 */
#include "TempDir.h"
#include "TestMySQL.h"
#include "ValuePrint.h"

#include "database/DatabaseError.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace lunavia {
namespace {

using test::OpenTestMySQL;
using test::ReadAll;
using test::TempDir;
using test::TestMySQLParams;
using test::TestMySQLSchema;
using I = std::int64_t;

// Leading text of the connect failure message; tests append the quoted server name and check the
// result as a prefix.
const std::string kConnectFailure = "Não foi possível conectar ao servidor MySQL \"";

/// The error a statement throws; fails the test when it throws nothing or something else.
template <typename F>
DatabaseError ErrorOf(F&& statement) {
  // Only DatabaseError is caught, so UsageError or any other exception escapes to the test as its
  // own error. When nothing is thrown, the failure is recorded and an empty error is returned so
  // the remaining expectations still run.
  try {
    statement();
  } catch (const DatabaseError& e) {
    return e;
  }
  ADD_FAILURE() << "no DatabaseError was thrown";
  return DatabaseError("");
}

/// A loopback TCP port on which nothing listens.
int ClosedPort() {
  // Binding to port 0 makes the kernel pick a free loopback port, which getsockname then reports.
  // The socket is closed without ever listening, so a connection to that port is refused.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

TEST(MySQLConnection, OpensClosesAndReportsItsSettings) {
  TMySQLConnection db;
  EXPECT_EQ(db.DataBaseType(), dbtMySQL);
  EXPECT_FALSE(db.Connected());
  // A statement before Open is a usage error, not a server error.
  EXPECT_THROW(db.Execute("SELECT 1"), UsageError);
  db.Params() = TestMySQLParams();
  db.Open();
  EXPECT_TRUE(db.Connected());
  auto cursor = db.OpenCursor(
      "SELECT DATABASE(), @@autocommit, @@character_set_client, @@character_set_results");
  // DATABASE() is NULL for the plain test parameters, autocommit is on, and both character sets
  // are utf8mb4.
  const std::vector<Row> expected = {
      {Value{}, I{1}, std::string("utf8mb4"), std::string("utf8mb4")}};
  EXPECT_EQ(ReadAll(*cursor), expected);
  db.Open();  // reopening replaces the session
  EXPECT_TRUE(db.Connected());
  db.Close();
  // A second Close is accepted without error.
  db.Close();
  EXPECT_FALSE(db.Connected());
  EXPECT_THROW(db.OpenCursor("SELECT 1"), UsageError);
}

TEST(MySQLConnection, DatabaseParameterSelectsTheSchema) {
  TestMySQLSchema schema;
  auto cursor = schema.Connection().OpenCursor("SELECT DATABASE()");
  EXPECT_EQ(ReadAll(*cursor), (std::vector<Row>{{schema.Name()}}));
}

TEST(MySQLConnection, ExecuteCountsRowsAndCommitsEachStatement) {
  TestMySQLSchema schema;
  TMySQLConnection& db = schema.Connection();
  // CREATE reports 0 rows and the three-row INSERT reports 3.
  EXPECT_EQ(db.Execute("CREATE TABLE t (id INT PRIMARY KEY, n INT)"), 0);
  EXPECT_EQ(db.Execute("INSERT INTO t VALUES (1, 10), (2, 20), (3, 30)"), 3);
  // Matched rows: row 2 already holds 20 and still counts.
  EXPECT_EQ(db.Execute("UPDATE t SET n = 20 WHERE id >= 2"), 2);
  // With bound values only id 3 matches, giving 1; an update matching no row reports 0.
  EXPECT_EQ(db.Execute("UPDATE t SET n = ? WHERE id >= ?", {I{7}, I{3}}), 1);
  EXPECT_EQ(db.Execute("UPDATE t SET n = n WHERE id = 9"), 0);
  // REPLACE of an existing key deletes and inserts: two rows.
  EXPECT_EQ(db.Execute("REPLACE INTO t VALUES (2, 5)"), 2);
  EXPECT_EQ(db.Execute("DELETE FROM t WHERE id = ?", {I{1}}), 1);
  // A SELECT run through Execute reports 0, both without and with values.
  EXPECT_EQ(db.Execute("SELECT * FROM t"), 0);
  EXPECT_EQ(db.Execute("SELECT * FROM t WHERE id > ?", {I{0}}), 0);
  EXPECT_EQ(db.Execute("UPDATE t SET n = n"), 2);  // the rows above were not left on the wire

  // Committed at once: another connection sees the rows.
  auto other = OpenTestMySQL(schema.Params());
  // Tracing the changes: id 2 goes 20, then 5 after REPLACE; id 3 goes 30, 20, then 7; id 1 is
  // deleted. That leaves (2,5) and (3,7).
  auto cursor = other->OpenCursor("SELECT id, n FROM t ORDER BY id");
  EXPECT_EQ(ReadAll(*cursor), (std::vector<Row>{{I{2}, I{5}}, {I{3}, I{7}}}));
}

TEST(MySQLConnection, ServerErrorsKeepNumberAndState) {
  TestMySQLSchema schema;
  TMySQLConnection& db = schema.Connection();
  db.Execute("CREATE TABLE t (id INT PRIMARY KEY)");
  db.Execute("INSERT INTO t VALUES (1)");
  struct Case {
    const char* sql;
    std::vector<Value> params;
    int code;
    const char* state;
  };
  // Each error must arrive with the same number and SQLSTATE from the path without values and the
  // path with values, and from both Execute and OpenCursor. The cases are a syntax error (1064),
  // an unknown table (1146) and a duplicate key (1062).
  const Case cases[] = {
      {"SELEC 1", {}, 1064, "42000"},
      {"SELEC ?", {I{1}}, 1064, "42000"},
      {"SELECT * FROM nao_existe", {}, 1146, "42S02"},
      {"INSERT INTO t VALUES (1)", {}, 1062, "23000"},
      {"INSERT INTO t VALUES (?)", {I{1}}, 1062, "23000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    const DatabaseError error = ErrorOf([&] { db.Execute(c.sql, c.params); });
    EXPECT_EQ(error.SqlCode(), c.code);
    EXPECT_EQ(error.SqlState(), c.state);
    EXPECT_FALSE(error.ServerMessage().empty());
    const DatabaseError fromCursor = ErrorOf([&] { db.OpenCursor(c.sql, c.params); });
    EXPECT_EQ(fromCursor.SqlCode(), c.code);
  }
  // The connection is still usable after the errors.
  auto cursor = db.OpenCursor("SELECT COUNT(*) FROM t");
  EXPECT_EQ(ReadAll(*cursor), (std::vector<Row>{{I{1}}}));
  EXPECT_THROW(db.Execute("SELECT ?", {}), DatabaseError);  // a "?" without values is SQL text
  // A value list shorter than the placeholders is a UsageError.
  EXPECT_THROW(db.Execute("SELECT ?, ?", {I{1}}), UsageError);
}

// A missing socket file is reported as localhost and a refused TCP port as host:port. In both
// cases Open must fail within 5 seconds with code 2002 or 2003 and leave the connection closed.
TEST(MySQLConnection, UnreachableServerFailsFastWithTheServerNamed) {
  struct Case {
    ConnectionParams params;
    std::string server;
  };
  const int port = ClosedPort();
  const Case cases[] = {
      {{{"Socket", "/nao/existe/mysqld.sock"}, {"User_Name", "root"}}, "localhost"},
      {{{"Server", "127.0.0.1"}, {"Port", std::to_string(port)}, {"User_Name", "root"}},
       "127.0.0.1:" + std::to_string(port)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    TMySQLConnection db;
    db.Params() = c.params;
    const auto started = std::chrono::steady_clock::now();
    const DatabaseError error = ErrorOf([&] { db.Open(); });
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // rfind with position 0 can only match at the start, so this checks that the message begins
    // with the prefix.
    EXPECT_EQ(std::string(error.what()).rfind(kConnectFailure + c.server + "\": ", 0), 0u)
        << error.what();
    EXPECT_TRUE(error.SqlCode() == 2002 || error.SqlCode() == 2003) << error.SqlCode();
    EXPECT_FALSE(db.Connected());
  }
}

TEST(MySQLConnection, AServerThatStopsAnsweringEndsTheReadWithTheServerNamed) {
  // A statement the server keeps to itself for a minute, read with a 1-second timeout.
  ConnectionParams params = TestMySQLParams();
  // With a 1-second read timeout, SELECT SLEEP(60) must fail well under 20 seconds, and the
  // message must name localhost followed by the socket path in parentheses.
  params["ReadTimeout"] = "1";
  TMySQLConnection db;
  db.Params() = params;
  db.Open();
  const auto started = std::chrono::steady_clock::now();
  const DatabaseError error = ErrorOf([&] { ReadAll(*db.OpenCursor("SELECT SLEEP(60)")); });
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
  EXPECT_EQ(
      std::string(error.what())
          .rfind("O servidor MySQL \"localhost (" + params["Socket"] + ")\" não respondeu: ", 0),
      0u)
      << error.what();

  // A server that takes the connection but never says hello.
  TMySQLConnection mute;
  mute.Params() = params;
  TempDir dir;
  const std::string path = dir.File("mudo.sock");
  // This Unix socket listens but never accepts. The client's connect lands in the backlog and then
  // waits for a greeting that never comes, so Open must fail on its own within 30 seconds.
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address was zero-initialised and the path is shorter than sun_path, so the copied path
  // stays NUL-terminated.
  ASSERT_LT(path.size(), sizeof address.sun_path);
  path.copy(address.sun_path, path.size());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(fd, 4), 0);
  mute.Params()["Socket"] = path;
  const auto again = std::chrono::steady_clock::now();
  EXPECT_THROW(mute.Open(), DatabaseError);
  EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::seconds(30));
  close(fd);
}

TEST(MySQLConnection, ReadTimeoutMustBeAPositiveNumber) {
  // Zero, negative, non-numeric and suffixed values are all refused with UsageError.
  for (const char* text : {"0", "-1", "x", "1s"}) {
    TMySQLConnection db;
    db.Params() = TestMySQLParams();
    db.Params()["ReadTimeout"] = text;
    EXPECT_THROW(db.Open(), UsageError) << text;
  }
}

TEST(MySQLConnection, WrongPasswordIsRefused) {
  ConnectionParams params = TestMySQLParams();
  params["Password"] = "errada";
  TMySQLConnection db;
  db.Params() = params;
  const DatabaseError error = ErrorOf([&] { db.Open(); });
  // Access denied arrives as 1045 with SQLSTATE 28000, still inside the connect failure message
  // naming localhost.
  EXPECT_EQ(error.SqlCode(), 1045);
  EXPECT_EQ(error.SqlState(), "28000");
  EXPECT_EQ(std::string(error.what()).rfind(kConnectFailure + "localhost\": ", 0), 0u);
}

TEST(MySQLConnection, CursorsMayBeInterleaved) {
  TestMySQLSchema schema;
  TMySQLConnection& db = schema.Connection();
  db.Execute("CREATE TABLE t (id INT PRIMARY KEY)");
  db.Execute("INSERT INTO t VALUES (1), (2), (3), (4)");
  // A cursor without values and a cursor with values are open at once on one connection; each
  // reads one row before the INSERT and a third cursor run.
  auto text = db.OpenCursor("SELECT id FROM t ORDER BY id");
  auto prepared = db.OpenCursor("SELECT id FROM t WHERE id > ? ORDER BY id", {I{2}});
  Row row;
  ASSERT_TRUE(text->Fetch(row));
  EXPECT_EQ(row, Row{I{1}});
  ASSERT_TRUE(prepared->Fetch(row));
  EXPECT_EQ(row, Row{I{3}});
  // Each statement run while a cursor has rows left keeps those rows for the cursor.
  EXPECT_EQ(db.Execute("INSERT INTO t VALUES (5)"), 1);
  auto count = db.OpenCursor("SELECT COUNT(*) FROM t");
  // The two earlier cursors return only rows that existed when they were opened, so id 5 never
  // appears. The count cursor, opened after the INSERT, sees 5.
  EXPECT_EQ(ReadAll(*text), (std::vector<Row>{{I{2}}, {I{3}}, {I{4}}}));
  EXPECT_EQ(ReadAll(*prepared), (std::vector<Row>{{I{4}}}));
  EXPECT_EQ(ReadAll(*count), (std::vector<Row>{{I{5}}}));
  EXPECT_FALSE(text->Fetch(row));
}

TEST(MySQLConnection, AbandonedAndCutOffCursors) {
  TestMySQLSchema schema;
  TMySQLConnection& db = schema.Connection();
  db.Execute("CREATE TABLE t (id INT PRIMARY KEY)");
  db.Execute("INSERT INTO t VALUES (1), (2), (3)");
  Row row;
  // One cursor per path, each dropped at the end of its iteration after reading one of its three
  // rows.
  for (const std::vector<Value>& params : {std::vector<Value>{}, std::vector<Value>{I{0}}}) {
    auto cursor = db.OpenCursor(
        params.empty() ? "SELECT id FROM t" : "SELECT id FROM t WHERE id > ?", params);
    ASSERT_TRUE(cursor->Fetch(row));
  }
  // Both were dropped before their last row; the connection goes on.
  EXPECT_EQ(db.Execute("DELETE FROM t WHERE id = 3"), 1);

  // A statement without a result set gives a cursor without columns or rows.
  auto none = db.OpenCursor("UPDATE t SET id = id");
  EXPECT_TRUE(none->Columns().empty());
  EXPECT_FALSE(none->Fetch(row));

  auto other = std::make_unique<TMySQLConnection>();
  other->Params() = schema.Params();
  other->Open();
  auto done = other->OpenCursor("SELECT 7");
  EXPECT_EQ(ReadAll(*done), (std::vector<Row>{{I{7}}}));
  // cut still has rows when its connection closes, so Fetch then throws UsageError; done, already
  // at its end, just returns false.
  auto cut = other->OpenCursor("SELECT id FROM t ORDER BY id");
  ASSERT_TRUE(cut->Fetch(row));
  other->Close();
  EXPECT_THROW(cut->Fetch(row), UsageError);
  EXPECT_FALSE(done->Fetch(row));
  other.reset();  // cursors outliving their connection are still destroyed safely
}

// A procedure sends several results; the cursor reads the first and the rest are dropped.
TEST(MySQLConnection, ProcedureResultsAreDrained) {
  // Checked for both paths: after the cursor is read and the same CALL runs through Execute, a
  // plain SELECT still gets its own single row 9.
  TestMySQLSchema schema;
  TMySQLConnection& db = schema.Connection();
  db.Execute("CREATE PROCEDURE p(IN a INT) BEGIN SELECT a; SELECT a + 1; END");
  for (const std::vector<Value>& params : {std::vector<Value>{}, std::vector<Value>{I{5}}}) {
    auto cursor = db.OpenCursor(params.empty() ? "CALL p(5)" : "CALL p(?)", params);
    EXPECT_EQ(ReadAll(*cursor), (std::vector<Row>{{I{5}}}));
    db.Execute(params.empty() ? "CALL p(5)" : "CALL p(?)", params);
    auto next = db.OpenCursor("SELECT 9");
    EXPECT_EQ(ReadAll(*next), (std::vector<Row>{{I{9}}}));
  }
}

}  // namespace
}  // namespace lunavia
