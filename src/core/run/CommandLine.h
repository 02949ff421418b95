#pragma once

#include "run/RunControl.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace lunavia::run {

/// A command line that cannot be understood; the message says why, in Portuguese.
class TCommandLineError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// What the program was asked to do from its command line.
struct TCommandLine {
  enum TAction {
    caJanela,   ///< no arguments: open the window
    caAjuda,    ///< --help
    caVersao,   ///< --versao
    caExecutar  ///< a verb: run a mode on the console
  };
  TAction action = caJanela;
  TRunRequest request;
  /// --sim: every Yes/No question is answered Yes.
  bool sim = false;
};

/// Reads the arguments that follow the program name. Verbs: "analisar" (--banco), "matriz"
/// (--banco, optional --schema), "filial" (--novo, --velho); "--sim" goes with any verb.
/// Options take their value as the next argument or after "=". Throws TCommandLineError for
/// an unknown verb or option, a missing or repeated option, or a missing value.
TCommandLine ParseCommandLine(const std::vector<std::string>& AArgs);

/// The help text printed by --help.
std::string HelpText();

}  // namespace lunavia::run
