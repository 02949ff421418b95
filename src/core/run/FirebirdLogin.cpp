/*
 * Opens a Firebird database in a loop that asks the front end for new credentials each time the
 * server refuses the login.
 */
#include "run/FirebirdLogin.h"

#include "database/DatabaseError.h"

namespace lunavia::run {

std::unique_ptr<TConnection> AbrirFirebird(IConnectionFactory& AFactory, IRunFrontEnd& AFrontEnd,
                                           const std::string& APath,
                                           ConnectionParams& ACredenciais) {
  for (;;) {
    // Each attempt starts from a new connection. The person's credentials are assigned first, with
    // [] so they replace factory presets. The fixed parameters then fill only the gaps, and the
    // path goes in last.
    auto connection = AFactory.NewFirebird();
    for (const auto& [name, value] : ACredenciais) connection->Params()[name] = value;
    ApplyFixedParams(*connection, FirebirdFixedParams());
    connection->Params()["Database"] = APath;
    try {
      connection->Open();
      return connection;
    } catch (const DatabaseError& error) {
      // Any error with another SQLSTATE leaves the loop unchanged.
      if (error.SqlState() != kSqlStateLoginRecusado) throw;
      // The prompt is prefilled with the user that was just refused.
      std::string usuario = connection->Params()["User_Name"];
      std::string senha;
      // When the person gives up, the original login error is rethrown.
      if (!AFrontEnd.PedirCredenciais(APath, usuario, senha)) throw;
      ACredenciais["User_Name"] = usuario;
      ACredenciais["Password"] = senha;
    }
  }
}

}  // namespace lunavia::run
