#pragma once

#include "analisar/AnaliseBanco.h"
#include "filial/AcertarBancos.h"
#include "matriz/GerarScripts.h"
#include "run/ModeSteps.h"

#include <string>

namespace lunavia::run {

/// The steps of the three modes as this program carries them: the analysis panel, the
/// head-office scripts and the branch merge. One object serves every run of a front end; the
/// merge's code maps live in it and are emptied at the start of each run.
///
/// Every analysis (the "Analisar banco" mode and the two analyses before a merge) counts on
/// the run's thread and is then shown through the front end's MostrarAnalise, which returns
/// when the person closes it. Files go to the run's output folder under their fixed names
/// when it has one, else where the person chooses.
class TLunaviaSteps : public matriz::TMatrizSteps, public filial::TFilialSteps {
public:
  void Analyze(TRunContext& ctx, TConnection& AConnection, const std::string& ATitle,
               bool AAnalisarCargaInicial) override;

  bool VerificarBancos(TRunContext& ctx) override;
  /// From the code maps: a resolved old code whose new record was not inserted by this run
  /// was matched; inserted records are those of the inclusion maps, of the always-inserted
  /// kinds and of the open financial items.
  std::optional<TContagemRegistros> ContagemRegistros() override;
  std::string GerarArquivoCadastros(TRunContext& ctx) override;
};

/// Counts on AConnection, shows the analysis through the run's front end under ATitle and
/// returns its verdict once the person has closed it. Database errors of the counts propagate
/// before anything is shown.
TReturnAnalyze AnalisarBanco(IRunFrontEnd& AFrontEnd, TConnection& AConnection,
                             const std::string& ATitle, bool AAnalisarCargaInicial);

}  // namespace lunavia::run
