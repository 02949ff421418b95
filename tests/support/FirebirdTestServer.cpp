#include "FirebirdTestServer.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace lunavia::test {

int FirebirdTestServer::Port() {
  const char* dir = std::getenv("LUNAVIA_TEST_FIREBIRD_DIR");
  if (!dir || !*dir)
    throw std::runtime_error(
        "LUNAVIA_TEST_FIREBIRD_DIR não definido: rode pelo ctest (fixture FirebirdServer)");
  // The client library reads its configuration from FIREBIRD's folder once, on first use:
  // the server's own configuration gives "host:path" the server's port.
  setenv("FIREBIRD", (std::string(dir) + "/root").c_str(), 1);
  std::ifstream file(std::string(dir) + "/port");
  int port = 0;
  if (!(file >> port) || port <= 0)
    throw std::runtime_error(std::string("Servidor Firebird de teste não encontrado em ") + dir);
  return port;
}

std::string FirebirdTestServer::Address(const std::string& path) {
  return "127.0.0.1/" + std::to_string(Port()) + ":" + path;
}

ConnectionParams FirebirdTestServer::Params(const std::string& databaseName) {
  return {{"Database", databaseName},
          {"User_Name", "SYSDBA"},
          {"Password", "violetbox"},
          {"CharacterSet", "WIN1252"}};
}

}  // namespace lunavia::test
