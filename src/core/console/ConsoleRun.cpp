#include "console/ConsoleRun.h"

#include "console/CommandLine.h"
#include "console/ConsoleInteraction.h"
#include "run/RunControl.h"
#include "system/LibSystem.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <utility>

namespace lunavia::run {

int RunConsole(const std::vector<std::string>& AArgs, IConnectionFactory& AFactory,
               IModeSteps& ASteps, std::istream& AIn, std::ostream& AOut, std::ostream& AErr) {
  TCommandLine line;
  try {
    line = ParseCommandLine(AArgs);
  } catch (const TCommandLineError& error) {
    AErr << "lunavia: " << error.what() << "\nUse \"lunavia --help\" para ver as opções.\n";
    return kExitUsage;
  }

  switch (line.action) {
    case TCommandLine::caJanela:
    case TCommandLine::caAjuda:
      AOut << HelpText();
      return kExitOK;
    case TCommandLine::caVersao:
      AOut << "Lunavia " << TLibSystem::Build() << '\n';
      return kExitOK;
    case TCommandLine::caExecutar:
      break;
  }

  // Firebird's own convention: ISC_USER and ISC_PASSWORD stand in for options not given.
  for (const auto& [variable, param] :
       {std::pair<const char*, const char*>{"ISC_USER", "User_Name"},
        {"ISC_PASSWORD", "Password"}}) {
    const char* value = std::getenv(variable);
    if (value && *value) line.request.firebirdParams.emplace(param, value);
  }

  if (line.request.mode != rmAnalisarBanco) {
    std::error_code error;
    if (!std::filesystem::is_directory(line.request.pastaSaida, error)) {
      AErr << "lunavia: A pasta de saída não existe: \"" << line.request.pastaSaida << "\"\n";
      return kExitUsage;
    }
  }

  TConsoleInteraction ui(AIn, AOut, AErr, line.sim, line.analise);
  TRunControl control(AFactory, ASteps, ui);
  TRunOutcome outcome;
  try {
    outcome = control.Run(line.request);
  } catch (const std::exception& error) {
    AErr << "\nErro: " << error.what() << '\n';
    return kExitRunError;
  }
  switch (outcome) {
    case roBancoNovoInvalido:
    case roBancoVelhoInvalido:
    case roRecusado:
      return kExitUsage;
    case roCancelado:
      AOut << "\nOperação cancelada.\n";
      return kExitOK;
    case roAnaliseEncerrada:
    case roConcluido:
      break;
  }
  return kExitOK;
}

}  // namespace lunavia::run
