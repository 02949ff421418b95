#pragma once

#include <string>

namespace lunavia::run {

/// The three things the program can do, one per radio button of the window.
enum TRunMode {
  rmAnalisarBanco,       ///< "Analisar banco"
  rmGerarScripts,        ///< "[Matriz] Gerar scripts"
  rmAcertarBancosFilial  ///< "[Filial] Acertar bancos"
};

/// The mode's caption as the window shows it on its radio button.
std::string ModeCaption(TRunMode AMode);

}  // namespace lunavia::run
