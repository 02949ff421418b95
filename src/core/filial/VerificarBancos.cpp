/*
 * Chains the questions asked before a merge: the backup warning, then the analysis of the old
 * database and then of the new one. Both analyses go through a replaceable TAnalisarBanco;
 * AnaliseEmTexto supplies one that reports its result as text.
 */
#include "filial/VerificarBancos.h"

#include "analisar/AnaliseBanco.h"
#include "analisar/AnaliseTexto.h"
#include "database/DatabaseError.h"

namespace lunavia::filial {

TAnalisarBanco AnaliseEmTexto(IInteraction& AUi) {
  // AUi is captured by reference, which is why it must outlive the returned function.
  return [&AUi](TConnection& AConnection, const std::string& ATitle) {
    analisar::TAnaliseBanco analise(AConnection, false);
    const TReturnAnalyze veredito = analise.Analisar();
    AUi.Inform(ATitle, analisar::TextoAnalise(analise, ATitle));
    // Only raInconsistencia counts as an inconsistency; every other verdict lets the checks go on.
    return veredito == raInconsistencia;
  };
}

bool VerificarBancos(TConnection& AOld, TConnection& ANew, IInteraction& AUi,
                     const TAnalisarBanco& AAnalisar) {
  if (!AAnalisar) throw UsageError("Análise de banco não configurada para a verificação");
  if (!AUi.Warn(kTituloBackup, kTextoBackup)) return false;
  // The inconsistency warning appears only when the analysis returned true, through short-circuit
  // evaluation.
  if (AAnalisar(AOld, kTituloAnaliseVelho) &&
      !AUi.Warn(kTituloInconsistencia, kTextoInconsistenciaVelho))
    return false;
  if (AAnalisar(ANew, kTituloAnaliseNovo) &&
      !AUi.Warn(kTituloInconsistencia, kTextoInconsistenciaNovo))
    return false;
  return true;
}

}  // namespace lunavia::filial
