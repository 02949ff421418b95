/*
 * Classifies the database paths the user typed. IsServerPath recognises a Firebird server prefix,
 * and CheckDatabasePath uses it to skip the local file test. ValidarBanco turns the classification
 * into an error dialog. PastaInicialBancos picks the open dialog's first folder through an
 * existence test supplied by the caller.
 */
#include "run/PathCheck.h"

#include "ui/Interaction.h"

#include <filesystem>
#include <system_error>

namespace lunavia::run {

bool IsServerPath(const std::string& APath) {
  const auto colon = APath.find(':');
  if (colon == std::string::npos || colon < 2) return false;  // "C:\..." is a local drive
  const std::string server = APath.substr(0, colon);
  const auto slash = server.find('/');
  const std::string host = server.substr(0, slash);
  // The host may hold only letters, digits, '.', '-', '_' and brackets. For example,
  // "srv/3050:/d/x.fdb" splits into host "srv" and port "3050", so it is a server path.
  if (host.empty() || host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                             "0123456789.-_[]") != std::string::npos)
    return false;
  if (slash == std::string::npos) return true;
  const std::string port = server.substr(slash + 1);
  return !port.empty() && port.find_first_not_of(
                              "abcdefghijklmnopqrstuvwxyz"
                              "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") == std::string::npos;
}

TPathCheck CheckDatabasePath(const std::string& APath) {
  if (APath.empty()) return pcNaoInformado;
  // The file of a server path is on the server; the server says whether it exists.
  if (IsServerPath(APath)) return pcOK;
  std::error_code error;
  const auto status = std::filesystem::status(std::filesystem::path(APath), error);
  // Any error while reading the status, such as a missing parent folder, reads as pcNaoLocalizado
  // instead of raising.
  if (error || !std::filesystem::exists(status) || std::filesystem::is_directory(status))
    return pcNaoLocalizado;
  return pcOK;
}

bool ValidarBanco(IInteraction& ui, const std::string& APath) {
  switch (CheckDatabasePath(APath)) {
    case pcOK:
      return true;
    case pcNaoInformado:
      ui.Error(kTituloBancoNaoInformado, kTextoBancoNaoInformado);
      return false;
    case pcNaoLocalizado:
      ui.Error(kTituloBancoNaoLocalizado, kTextoBancoNaoLocalizado);
      return false;
  }
  // Reached only for a value outside the three enum cases.
  return false;
}

std::string PastaInicialBancos(const std::function<bool(const std::string&)>& AFolderExists) {
  for (const char* folder : {"C:\\Vorn\\Varejal\\Dados", "C:\\Vorn\\Drogal\\Dados"})
    if (AFolderExists(folder)) return folder;
  return "C:\\Vorn";
}

}  // namespace lunavia::run
