/*
 * Connects tests to a private MariaDB server found through the environment and gives each test its
 * own schema. TestMySQLSchema builds the schema name from the test name, process id and a
 * per-process counter, then creates the schema over a short-lived admin connection. It opens its
 * own connection on the schema lazily. On destruction it closes that connection first and drops
 * the schema over a new admin connection.
 */
#include "TestMySQL.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace lunavia::test {

namespace {

/// Letters, digits and "_" of the running test's name, so that a leftover schema tells
/// which test made it.
std::string CurrentTestTag() {
  // current_test_info is null outside a running test; then the tag stays empty and becomes "x".
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string tag;
  if (info) {
    // The tag is capped at 24 characters, and each character that is not a letter or digit becomes
    // "_".
    for (const char* p = info->name(); *p && tag.size() < 24; ++p)
      tag += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  }
  return tag.empty() ? "x" : tag;
}

}  // namespace

ConnectionParams TestMySQLParams() {
  const char* socket = std::getenv("LUNAVIA_TEST_MYSQL_SOCKET");
  if (!socket || !*socket)
    throw std::runtime_error(
        "LUNAVIA_TEST_MYSQL_SOCKET is not set: run this test through ctest, which starts the "
        "private MariaDB server (fixture MariaDB)");
  // A build folder too deep for a socket address has a link there to the real socket.
  std::string path = socket;
  std::error_code error;
  // The error_code overload makes a missing path read as not a link instead of throwing; only one
  // link level is followed.
  if (std::filesystem::is_symlink(path, error)) path = std::filesystem::read_symlink(path).string();
  return {
      {"Server", "localhost"}, {"Socket", path}, {"User_Name", "root"}, {"Password", "violetbox"}};
}

std::unique_ptr<TMySQLConnection> OpenTestMySQL(const ConnectionParams& params) {
  auto connection = std::make_unique<TMySQLConnection>();
  connection->Params() = params;
  connection->Open();
  return connection;
}

std::vector<Row> ReadAll(ICursor& cursor) {
  std::vector<Row> rows;
  Row row;
  while (cursor.Fetch(row)) rows.push_back(row);
  return rows;
}

TestMySQLSchema::TestMySQLSchema() {
  // The atomic static counter gives each schema in a process a distinct number, even across
  // threads, and getpid separates processes: test "Grava" in process 4120 first gets
  // "t_Grava_4120_1".
  static std::atomic<int> counter{0};
  name_ =
      "t_" + CurrentTestTag() + "_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
  auto admin = OpenTestMySQL(TestMySQLParams());
  // Dropping first replaces a leftover schema of the same name.
  admin->Execute("DROP DATABASE IF EXISTS `" + name_ + "`");
  admin->Execute("CREATE DATABASE `" + name_ +
                 "` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci");
}

TestMySQLSchema::~TestMySQLSchema() {
  // The test's own connection is closed before the drop runs.
  connection_.reset();
  try {
    OpenTestMySQL(TestMySQLParams())->Execute("DROP DATABASE IF EXISTS `" + name_ + "`");
  } catch (const std::exception& e) {
    // ADD_FAILURE records a nonfatal test failure, so the destructor reports the error without
    // throwing.
    ADD_FAILURE() << "could not drop the test schema " << name_ << ": " << e.what();
  }
}

ConnectionParams TestMySQLSchema::Params() const {
  ConnectionParams params = TestMySQLParams();
  params["Database"] = name_;
  return params;
}

TMySQLConnection& TestMySQLSchema::Connection() {
  // The connection lives until this object is destroyed, so the returned reference stays valid
  // until then.
  if (!connection_) connection_ = OpenTestMySQL(Params());
  return *connection_;
}

}  // namespace lunavia::test
