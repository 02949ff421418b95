#pragma once

#include "run/ConnectionFactory.h"
#include "run/ModeSteps.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace lunavia::run {

inline constexpr int kExitOK = 0;
inline constexpr int kExitRunError = 1;
inline constexpr int kExitUsage = 2;

/// The console front end: reads the arguments that follow the program name and does what
/// they ask (help, version, or one run through a TConsoleInteraction on the given streams).
/// Returns the exit code: 0 when the run ended (also when the user declined), 1 when a step
/// or a connection failed or SIGINT/SIGTERM cancelled the run (the message goes to `AErr`;
/// a merge run then wrote nothing), 2 for a command line that cannot be
/// understood, a database path that was rejected or an output folder (--saida) that is not
/// an existing folder. Files go to the output folder under their fixed names without asking. Not
/// meant for an empty argument list (that opens the window).
int RunConsole(const std::vector<std::string>& AArgs, IConnectionFactory& AFactory,
               IModeSteps& ASteps, std::istream& AIn, std::ostream& AOut, std::ostream& AErr);

}  // namespace lunavia::run
