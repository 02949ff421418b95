#pragma once

#include "run/Cancelamento.h"
#include "run/RunFrontEnd.h"

namespace lunavia::run {

/// The front end as a run's steps see it: every call goes to the real front end, and every
/// status, gauge and keep-alive call (which the steps make between rows) and every answered
/// question first checks the cancel request, raising TExecucaoCancelada once it was made. So a
/// cancel stops a step between two rows without the step knowing about it.
class TFrenteCancelavel final : public IRunFrontEnd {
public:
  /// Neither is owned. Without a cancel request every call is passed on unchanged.
  TFrenteCancelavel(IRunFrontEnd& AInner, const TCancelamento* ACancelamento)
      : inner_(AInner), cancelamento_(ACancelamento) {}

  TDialogButton Execute(const std::string& title, const std::string& message,
                        TDialogTypeMessage type, TDialogButtons buttons) override;
  std::string ChooseSaveFile(const std::string& defaultExtension) override;
  std::string ChooseSaveFileNamed(const std::string& suggestedName) override;
  void SetStatus(const std::string& text) override;
  void ResetGauge(int max) override;
  void SetGauge(int max, int step) override;
  void IncGauge() override;
  void KeepAlive() override;
  void SetProcessando(bool ABusy) override { inner_.SetProcessando(ABusy); }
  void MostrarAnalise(analisar::TAnaliseBanco& AAnalise, const std::string& ATitle) override;

  /// Raises TExecucaoCancelada when a cancel was asked for.
  void Verificar() const;

private:
  IRunFrontEnd& inner_;
  const TCancelamento* cancelamento_;
};

}  // namespace lunavia::run
