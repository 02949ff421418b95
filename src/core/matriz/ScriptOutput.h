#pragma once

#include "ui/Interaction.h"

#include <filesystem>
#include <string>

namespace lunavia::matriz {

/// Fixed file names of the three scripts when they go to a folder.
inline constexpr const char* kArquivoCargaInicial = "script-carga-inicial.txt";
inline constexpr const char* kArquivoDicionario = "script-dicionario.txt";
inline constexpr const char* kArquivoInativos = "script-inativos.txt";

/// Where the generated scripts go.
struct TScriptOutput {
  /// Empty: each script asks for its destination through the interaction (the save-file
  /// choice; cancelling writes nothing and reports nothing). Otherwise the folder that
  /// receives every script under its fixed name, replacing what is there, without asking.
  std::string pasta;

  /// The file a script of fixed name ANome goes to: empty when it must be asked for.
  std::string Arquivo(const std::string& ANome) const;
  /// The folder where a file is built before it reaches its destination: the output folder,
  /// or the system's temporary folder when the destination is asked for.
  std::filesystem::path PastaTemporaria() const;
};

/// Saves a generated, non-empty script: to the output's file of name ANome, or to the file
/// chosen through AUi (default extension "txt"). The text is written as Windows-1252 lines,
/// each ending with CR LF. Returns the file written; empty when the choice was cancelled.
std::string SalvarScript(IInteraction& AUi, const TScriptOutput& AOutput, const std::string& ANome,
                         const std::string& AText);

}  // namespace lunavia::matriz
