/*
 * Decides where a generated script goes and saves it. A fixed output folder gives the path
 * directly; otherwise the interaction asks for one.
 */
#include "matriz/ScriptOutput.h"

#include "strings/LibStr.h"

namespace lunavia::matriz {

std::string TScriptOutput::Arquivo(const std::string& ANome) const {
  if (pasta.empty()) return {};
  return (std::filesystem::path(pasta) / ANome).string();
}

std::filesystem::path TScriptOutput::PastaTemporaria() const {
  if (!pasta.empty()) return std::filesystem::path(pasta);
  return std::filesystem::temp_directory_path();
}

std::string SalvarScript(IInteraction& AUi, const TScriptOutput& AOutput, const std::string& ANome,
                         const std::string& AText) {
  std::string arquivo = AOutput.Arquivo(ANome);
  if (arquivo.empty()) arquivo = AUi.ChooseSaveFileNamed(ANome);
  // An empty chosen name means the person cancelled; nothing is written and the empty result tells
  // the caller.
  if (arquivo.empty()) return {};
  return TLibStrFMX::StrToTxt(AUi, arquivo, AText);
}

}  // namespace lunavia::matriz
