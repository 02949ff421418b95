#include "console/ConsoleRun.h"

#include "console/CommandLine.h"
#include "console/ConsoleInteraction.h"
#include "run/RunControl.h"
#include "system/LibSystem.h"

#include <pthread.h>
#include <signal.h>
#include <cstdlib>

#include <csignal>
#include <exception>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <utility>

namespace lunavia::run {

namespace {

TCancelamento* gCancelamento = nullptr;
pthread_t gPrincipal;

extern "C" void PedirCancelamento(int ASignal) {
  if (gCancelamento) gCancelamento->Cancelar();
  if (!pthread_equal(pthread_self(), gPrincipal)) {
    // Delivered to a database library thread: pass it on, so that a question the run's
    // thread waits on gives way.
    pthread_kill(gPrincipal, ASignal);
    return;
  }
  // A second Ctrl+C ends the process at once: nothing was committed, so nothing is lost.
  std::signal(ASignal, SIG_DFL);
}

// While alive, SIGINT and SIGTERM ask the run to cancel instead of ending the process. The
// handlers do not restart interrupted reads, so a question waiting for an answer gives way.
class TSinaisCancelam {
public:
  explicit TSinaisCancelam(TCancelamento& ACancelamento) {
    gCancelamento = &ACancelamento;
    gPrincipal = pthread_self();
    struct sigaction action {};
    action.sa_handler = PedirCancelamento;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, &anteriorInt_);
    sigaction(SIGTERM, &action, &anteriorTerm_);
  }
  ~TSinaisCancelam() {
    sigaction(SIGINT, &anteriorInt_, nullptr);
    sigaction(SIGTERM, &anteriorTerm_, nullptr);
    gCancelamento = nullptr;
  }
  TSinaisCancelam(const TSinaisCancelam&) = delete;
  TSinaisCancelam& operator=(const TSinaisCancelam&) = delete;

private:
  struct sigaction anteriorInt_ {};
  struct sigaction anteriorTerm_ {};
};

}  // namespace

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
  TCancelamento cancelamento;
  control.setCancelamento(&cancelamento);
  TRunOutcome outcome;
  try {
    const TSinaisCancelam sinais(cancelamento);
    outcome = control.Run(line.request);
  } catch (const TExecucaoCancelada& cancelada) {
    AErr << '\n' << cancelada.what() << '\n';
    return kExitRunError;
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
