#pragma once

#include "database/Connection.h"
#include "run/ConnectionFactory.h"
#include "run/RunFrontEnd.h"

#include <memory>
#include <string>

namespace lunavia::run {

/// SQLSTATE of a login that the server refused (user or password not accepted).
inline constexpr const char* kSqlStateLoginRecusado = "28000";

/// Opens the Firebird database `APath` with the credentials of the run.
///
/// `ACredenciais` holds "User_Name" and "Password" when the person chose them (command line,
/// environment, or an earlier answer in the same run); the fixed parameters fill in what is
/// missing. When the server refuses the login, the front end is asked for a user and password
/// (IRunFrontEnd::PedirCredenciais) and the open is tried again with them, until it succeeds or
/// the person gives up; accepted answers are kept in `ACredenciais` for the run's next
/// database. A front end that does not ask leaves the refusal to travel up as it came.
std::unique_ptr<TConnection> AbrirFirebird(IConnectionFactory& AFactory, IRunFrontEnd& AFrontEnd,
                                           const std::string& APath,
                                           ConnectionParams& ACredenciais);

}  // namespace lunavia::run
