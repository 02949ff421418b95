#pragma once

#include <functional>
#include <string>

namespace lunavia {
class IInteraction;
}

namespace lunavia::run {

/// What a database path typed or browsed by the user amounts to.
enum TPathCheck {
  pcOK,            ///< a file of exactly that name exists, or the path names a server
  pcNaoInformado,  ///< the path is empty
  pcNaoLocalizado  ///< nothing, or a folder, has that name
};

inline constexpr const char* kTituloBancoNaoInformado = "Banco de dados não informado";
inline constexpr const char* kTextoBancoNaoInformado =
    "Você deve informar o caminho do banco de dados antes de executar.";
inline constexpr const char* kTituloBancoNaoLocalizado = "Banco de dados não localizado";
inline constexpr const char* kTextoBancoNaoLocalizado =
    "O caminho do banco informado não é válido.\r\nFavor informar o caminho correto.\r\n\r\n"
    "Você pode clicar no botão ao lado para procurar o banco.";

/// True for a database on a Firebird server: "host:path" or "host/port:path" (a host name or
/// address, a port number or service name). A drive letter ("C:\...") is not a host.
bool IsServerPath(const std::string& APath);

/// Classifies a path exactly as given (it is not trimmed). A folder is not a database file.
/// A server path is accepted as it is: only the server can tell whether its file exists.
TPathCheck CheckDatabasePath(const std::string& APath);

/// Checks a path and, when it is unusable, reports it through `ui` as an error with OK and
/// the fixed title and text of the case. True when the path names an existing file.
bool ValidarBanco(IInteraction& ui, const std::string& APath);

/// The folder the open dialog for databases starts in: the ERP's data folder of the first
/// installation found ("C:\Vorn\Varejal\Dados", then "C:\Vorn\Drogal\Dados"), else
/// "C:\Vorn". `AFolderExists` tells whether a folder exists.
std::string PastaInicialBancos(const std::function<bool(const std::string&)>& AFolderExists);

}  // namespace lunavia::run
