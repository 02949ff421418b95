/*
 * Maps each run mode to the caption shown on its radio button.
 */
#include "run/RunMode.h"

namespace lunavia::run {

std::string ModeCaption(TRunMode AMode) {
  switch (AMode) {
    case rmAnalisarBanco:
      return "Analisar banco";
    case rmGerarScripts:
      return "[Matriz] Gerar scripts";
    case rmAcertarBancosFilial:
      return "[Filial] Acertar bancos";
  }
  // Reached only by a value outside the three enumerators, which gets the empty text.
  return {};
}

}  // namespace lunavia::run
