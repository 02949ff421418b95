#include "run/PathCheck.h"

#include "ui/Interaction.h"

#include <filesystem>
#include <system_error>

namespace lunavia::run {

TPathCheck CheckDatabasePath(const std::string& APath) {
  if (APath.empty()) return pcNaoInformado;
  std::error_code error;
  const auto status = std::filesystem::status(std::filesystem::path(APath), error);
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
  return false;
}

std::string PastaInicialBancos(const std::function<bool(const std::string&)>& AFolderExists) {
  for (const char* folder : {"C:\\Vorn\\Varejal\\Dados", "C:\\Vorn\\Drogal\\Dados"})
    if (AFolderExists(folder)) return folder;
  return "C:\\Vorn";
}

}  // namespace lunavia::run
