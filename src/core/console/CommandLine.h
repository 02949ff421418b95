#pragma once

#include "console/ConsoleInteraction.h"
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
  TOpcoesAnaliseConsole analise;
};

/// Reads the arguments that follow the program name. Verbs:
///   analisar --banco ARQUIVO [--sem-carga-inicial] [--listar-sem-cpf] [--listar-repetidos]
///            [--preparar]
///   filial --banco-novo NOVO --banco-velho VELHO --saida PASTA [--repetir] [--simular]
///   matriz --banco ARQUIVO --schema NOME --saida PASTA [--mysql-host H] [--mysql-port N]
///          [--mysql-socket S] [--mysql-user U] [--mysql-password P]
/// "--sim", "--usuario U" and "--senha S" (the Firebird credentials, parameters "User_Name"
/// and "Password" of the request's firebirdParams) go with any verb. "filial" refuses a new
/// database that records an earlier merge (rpRecusar) unless "--repetir" is given (rpPermitir).
/// Options take their value as the next argument or after "=". The MySQL options become the
/// connection parameters "Server", "Port", "Socket", "User_Name" and "Password". Throws
/// TCommandLineError for an unknown verb or option, a missing or repeated option, a missing
/// value or a port that is not a number from 1 to 65535.
TCommandLine ParseCommandLine(const std::vector<std::string>& AArgs);

/// The help text printed by --help.
std::string HelpText();

}  // namespace lunavia::run
