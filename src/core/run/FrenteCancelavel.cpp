/*
 * Checks the cancel request around each call to the inner front end, so a cancel becomes
 * TExecucaoCancelada at the step's next call. Calls that wait on the person are checked both
 * before and after; progress calls are checked only before.
 */
#include "run/FrenteCancelavel.h"

namespace lunavia::run {

void TFrenteCancelavel::Verificar() const {
  // With no cancel request the check does nothing, so the run cannot be cancelled through this
  // object.
  if (cancelamento_) cancelamento_->Verificar();
}

TDialogButton TFrenteCancelavel::Execute(const std::string& title, const std::string& message,
                                         TDialogTypeMessage type, TDialogButtons buttons) {
  Verificar();
  TDialogButton answer;
  try {
    answer = inner_.Execute(title, message, type, buttons);
  } catch (...) {
    // A question interrupted by the cancel (the console's read cut by the signal) is the cancel.
    Verificar();
    throw;
  }
  // This second check keeps a cancel made while the question was open from being taken as the
  // person's answer.
  Verificar();
  return answer;
}

std::string TFrenteCancelavel::ChooseSaveFile(const std::string& defaultExtension) {
  Verificar();
  std::string file = inner_.ChooseSaveFile(defaultExtension);
  // A file chosen (or declined) while a cancel arrived is discarded in favour of the cancel.
  Verificar();
  return file;
}

std::string TFrenteCancelavel::ChooseSaveFileNamed(const std::string& suggestedName) {
  Verificar();
  std::string file = inner_.ChooseSaveFileNamed(suggestedName);
  Verificar();
  return file;
}

void TFrenteCancelavel::SetStatus(const std::string& text) {
  Verificar();
  // Progress calls are checked only before forwarding.
  inner_.SetStatus(text);
}

void TFrenteCancelavel::ResetGauge(int max) {
  Verificar();
  inner_.ResetGauge(max);
}

void TFrenteCancelavel::SetGauge(int max, int step) {
  Verificar();
  inner_.SetGauge(max, step);
}

void TFrenteCancelavel::IncGauge() {
  Verificar();
  inner_.IncGauge();
}

void TFrenteCancelavel::KeepAlive() {
  Verificar();
  inner_.KeepAlive();
}

void TFrenteCancelavel::MostrarAnalise(analisar::TAnaliseBanco& AAnalise,
                                       const std::string& ATitle) {
  Verificar();
  inner_.MostrarAnalise(AAnalise, ATitle);
  // Checked again on return, so a cancel made while the analysis was shown stops the run as soon
  // as it comes back.
  Verificar();
}

}  // namespace lunavia::run
