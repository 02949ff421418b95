#pragma once

#include <string>
#include <vector>

namespace lunavia {

/// Files a run writes but that must only appear when the run's databases were committed.
///
/// Gravar writes the text to a temporary file beside the final one (same folder, so that
/// putting it in place is a rename on the same file system); Confirmar renames every
/// temporary file to its final name, replacing what was there; Descartar (and the destructor)
/// deletes the temporary files that were not put in place. A killed process may leave a
/// temporary file (final name + ".tmp") behind, never a final file of a run that did not
/// commit.
class TArquivosPendentes {
public:
  TArquivosPendentes() = default;
  TArquivosPendentes(const TArquivosPendentes&) = delete;
  TArquivosPendentes& operator=(const TArquivosPendentes&) = delete;
  ~TArquivosPendentes() { Descartar(); }

  /// Writes AValue as TLibStr::SaveToFile does (Windows-1252 lines, CR LF) to the temporary
  /// file of AFile. Throws std::runtime_error naming the file when the folder refuses it.
  void Gravar(const std::string& AFile, const std::string& AValue);
  /// Puts every written file in place. Throws std::runtime_error naming the file when a
  /// rename fails; the files not yet in place stay pending.
  void Confirmar();
  /// Deletes the temporary files still pending. Never throws.
  void Descartar() noexcept;

  /// The final names of the files still pending, in the order written.
  std::vector<std::string> Pendentes() const;

private:
  struct Arquivo {
    std::string final;
    std::string temporario;
  };
  std::vector<Arquivo> arquivos_;
};

}  // namespace lunavia
