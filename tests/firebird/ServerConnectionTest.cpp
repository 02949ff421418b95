// Databases reached through the private test server: the three ways of naming a server, a
// refused password and a server that is not there.

#include "FirebirdTestDatabase.h"
#include "FirebirdTestServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace lunavia::test {
namespace {

class ServerConnectionTest : public ::testing::Test {
protected:
  void SetUp() override {
    path_ = dir_.File("servidor.fdb");
    // Created by the server, so the server owns the file.
    ConnectionParams create = FirebirdTestServer::Params(FirebirdTestServer::Address(path_));
    create["ForcedWrites"] = "0";
    TFirebirdConnection::CreateDatabase(create);
    TFirebirdConnection db(FirebirdTestServer::Params(FirebirdTestServer::Address(path_)));
    db.Open();
    db.Execute("CREATE TABLE T (ID INTEGER, NOME VARCHAR(20))");
    db.Execute("INSERT INTO T VALUES (1, 'AÇÃO')");
  }

  TempDir dir_;
  std::string path_;
};

/// The network protocol of the connection as the server sees it, and the row of T.
std::string ProtocolAndRow(TFirebirdConnection& db) {
  const auto protocol = FetchAll(db,
                                 "SELECT TRIM(MON$REMOTE_PROTOCOL) FROM MON$ATTACHMENTS "
                                 "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
  return Describe(protocol.at(0)) + " " + Describe(FetchAll(db, "SELECT ID, NOME FROM T").at(0));
}

TEST_F(ServerConnectionTest, EverySpellingOfAServerReachesIt) {
  const std::string port = std::to_string(FirebirdTestServer::Port());
  struct Case {
    const char* name;
    ConnectionParams params;
  };
  // "host:path" uses the port of the client's configuration, which the test command points
  // at the private server (FIREBIRD names its folder).
  const Case cases[] = {
      {"host:path", FirebirdTestServer::Params("127.0.0.1:" + path_)},
      {"host/port:path", FirebirdTestServer::Params("127.0.0.1/" + port + ":" + path_)},
      {"Server and Port parameters",
       [&] {
         auto params = FirebirdTestServer::Params(path_);
         params["Server"] = "127.0.0.1";
         params["Port"] = port;
         return params;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFirebirdConnection db(c.params);
    ASSERT_NO_THROW(db.Open());
    EXPECT_EQ(ProtocolAndRow(db), "(text:\"TCPv4\") (int:1, text:\"AÇÃO\")");
  }
}

TEST_F(ServerConnectionTest, AWrongPasswordIsRefusedInPortuguese) {
  const std::string address = FirebirdTestServer::Address(path_);
  auto params = FirebirdTestServer::Params(address);
  params["Password"] = "errada";
  TFirebirdConnection db(params);
  try {
    db.Open();
    FAIL() << "a senha errada foi aceita";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(std::string(e.what()).substr(0, std::string(e.what()).find('\n')),
              "Não foi possível abrir o banco de dados \"" + address +
                  "\": o usuário ou a senha não foram aceitos.");
    EXPECT_EQ(e.SqlState(), "28000");
  }
  EXPECT_FALSE(db.Connected());
}

/// A loopback port with nothing listening: bound, read and released again.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

/// A loopback port that accepts connections at the network level but never answers, like a
/// hung server: the listening socket is kept open and nothing is ever accepted.
class SilentServer {
public:
  SilentServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd_, 4);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { close(fd_); }
  int Port() const { return port_; }

private:
  int fd_ = -1;
  int port_ = 0;
};

TEST_F(ServerConnectionTest, AServerThatIsDownOrSilentIsReportedWithinSeconds) {
  SilentServer silent;
  const std::string closed = "127.0.0.1/" + std::to_string(ClosedPort()) + ":" + path_;
  const std::string hung = "127.0.0.1/" + std::to_string(silent.Port()) + ":" + path_;
  for (const std::string& address : {closed, hung}) {
    SCOPED_TRACE(address);
    TFirebirdConnection db(FirebirdTestServer::Params(address));
    const auto start = std::chrono::steady_clock::now();
    try {
      db.Open();
      FAIL() << "abriu um banco sem servidor";
    } catch (const DatabaseError& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.substr(0, what.find('\n')),
                "Não foi possível abrir o banco de dados \"" + address +
                    "\": não foi possível falar com o servidor do banco de dados.")
          << what;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
  }
}

}  // namespace
}  // namespace lunavia::test
