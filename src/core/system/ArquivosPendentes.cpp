/*
 * Keeps a list of temporary files named final name + ".tmp", each written whole by Gravar through
 * TLibStr::SaveToFile. Callers write every file, then either call Confirmar, which renames in
 * written order, or leave Descartar to delete them.
 */
#include "system/ArquivosPendentes.h"

#include "strings/LibStr.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace lunavia {

void TArquivosPendentes::Gravar(const std::string& AFile, const std::string& AValue) {
  const std::string temporario = AFile + ".tmp";
  TLibStr::SaveToFile(AValue, temporario);
  // The file is recorded only after the write succeeded, so a Gravar that throws leaves nothing
  // pending.
  arquivos_.push_back({AFile, temporario});
}

void TArquivosPendentes::Confirmar() {
  while (!arquivos_.empty()) {
    const Arquivo& arquivo = arquivos_.front();
    std::error_code error;
    std::filesystem::rename(arquivo.temporario, arquivo.final, error);
    if (error)
      throw std::runtime_error("Não foi possível gravar o arquivo \"" + arquivo.final +
                               "\": " + error.message());
    // An entry is erased only after its rename, so a throw leaves exactly the files not yet in
    // place.
    arquivos_.erase(arquivos_.begin());
  }
}

void TArquivosPendentes::Descartar() noexcept {
  for (const Arquivo& arquivo : arquivos_) {
    std::error_code error;
    std::filesystem::remove(arquivo.temporario, error);
  }
  arquivos_.clear();
}

std::vector<std::string> TArquivosPendentes::Pendentes() const {
  std::vector<std::string> nomes;
  for (const Arquivo& arquivo : arquivos_) nomes.push_back(arquivo.final);
  return nomes;
}

}  // namespace lunavia
