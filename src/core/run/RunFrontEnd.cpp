/*
 * By default, an analysis is shown as its text in an information dialog. Credential requests are
 * declined, so a refused login is reported.
 */
#include "run/RunFrontEnd.h"

#include "analisar/AnaliseTexto.h"

namespace lunavia::run {

void IRunFrontEnd::MostrarAnalise(analisar::TAnaliseBanco& AAnalise, const std::string& ATitle) {
  Inform(ATitle, analisar::TextoAnalise(AAnalise, ATitle));
}

bool IRunFrontEnd::PedirCredenciais(const std::string&, std::string&, std::string&) {
  return false;
}

}  // namespace lunavia::run
