/*
 * Writes the lines that open and close a run's log and the lines of an error that ended it, and
 * turns an outcome into its log wording. Values the request leaves unset are shown as the fixed
 * defaults, so the log names the user and server the run actually uses.
 */
#include "run/LogEntries.h"

#include "database/DatabaseError.h"
#include "run/ResultLine.h"
#include "system/LibSystem.h"

namespace lunavia::run {

namespace {

// A missing value and an empty value both fall back.
std::string ValueOr(const ConnectionParams& AParams, const std::string& AName,
                    const std::string& AFallback) {
  const auto found = AParams.find(AName);
  return found == AParams.end() || found->second.empty() ? AFallback : found->second;
}

}  // namespace

void RegistrarInicio(TRunLog& ALog, const TRunRequest& ARequest) {
  ALog.Linha("==== Início: Lunavia " + TLibSystem::Build() + ", modo \"" +
             ModeCaption(ARequest.mode) + "\"");
  if (ARequest.mode == rmAcertarBancosFilial) {
    ALog.Linha("Banco NOVO: " + ARequest.bancoNovo);
    ALog.Linha("Banco VELHO: " + ARequest.bancoVelho);
  } else {
    ALog.Linha("Banco: " + ARequest.bancoNovo);
  }
  // Uses the request's user, else the fixed Firebird user, else empty text.
  ALog.Linha("Usuário Firebird: " + ValueOr(ARequest.firebirdParams, "User_Name",
                                            ValueOr(FirebirdFixedParams(), "User_Name", "")));
  if (ARequest.mode == rmGerarScripts) {
    const ConnectionParams& my = ARequest.mySQLParams;
    // A socket wins over the server. Otherwise the line shows the request's or the fixed server,
    // plus ":port" when a port is set. For example, Server "db1" with Port "3307" gives
    // "db1:3307".
    const std::string server =
        my.count("Socket") ? "socket " + my.at("Socket")
                           : ValueOr(my, "Server", ValueOr(MySQLFixedParams(), "Server", "")) +
                                 (my.count("Port") ? ":" + my.at("Port") : "");
    ALog.Linha("Schema MySQL: " + ARequest.schemaMySQL + " (servidor " + server + ", usuário " +
               ValueOr(my, "User_Name", ValueOr(MySQLFixedParams(), "User_Name", "")) + ")");
  }
  if (!ARequest.pastaSaida.empty()) ALog.Linha("Pasta de saída: " + ARequest.pastaSaida);
}

void RegistrarErro(TRunLog& ALog, const std::exception& AError) {
  ALog.Linha(std::string("ERRO: ") + AError.what());
  // Only a DatabaseError carries SQLCODE and SQLSTATE; any other exception logs just its message.
  if (const auto* database = dynamic_cast<const DatabaseError*>(&AError)) {
    ALog.Linha("SQLCODE " + std::to_string(database->SqlCode()) + ", SQLSTATE " +
               (database->SqlState().empty() ? "-" : database->SqlState()));
    if (!database->Statement().empty()) ALog.Linha("Comando: " + database->Statement());
  }
}

void RegistrarFim(TRunLog& ALog, const std::string& ADesfecho, std::chrono::milliseconds ATempo) {
  ALog.Linha("==== Fim: " + ADesfecho + ", tempo " + FormatElapsed(ATempo));
}

std::string DescreverDesfecho(TRunOutcome AOutcome) {
  switch (AOutcome) {
    case roBancoNovoInvalido:
      return "caminho do banco recusado";
    case roBancoVelhoInvalido:
      return "caminho do banco VELHO recusado";
    case roCancelado:
      return "cancelado pelo usuário";
    case roRecusado:
      return "recusado antes de gravar";
    case roAnaliseEncerrada:
      return "análise encerrada";
    case roConcluido:
      return "concluído";
  }
  // Reached only for a value outside the named cases, which gives empty text.
  return {};
}

}  // namespace lunavia::run
