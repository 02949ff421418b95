#pragma once

#include "run/RunFrontEnd.h"
#include "run/RunLog.h"

#include <string>

namespace lunavia::run {

/// A front end that passes every call to another one and writes to the run log each dialog
/// with its answer, each file choice, each analysis shown and each request for credentials
/// (the user only, never the password). Status, gauge and busy changes are not logged.
class TLoggedFrontEnd : public IRunFrontEnd {
public:
  /// Neither is owned; both must outlive the object.
  TLoggedFrontEnd(IRunFrontEnd& AInner, TRunLog& ALog) : inner_(AInner), log_(ALog) {}

  TDialogButton Execute(const std::string& title, const std::string& message,
                        TDialogTypeMessage type, TDialogButtons buttons) override;
  std::string ChooseSaveFile(const std::string& defaultExtension) override;
  std::string ChooseSaveFileNamed(const std::string& suggestedName) override;
  void SetStatus(const std::string& text) override { inner_.SetStatus(text); }
  void ResetGauge(int max) override { inner_.ResetGauge(max); }
  void SetGauge(int max, int step) override { inner_.SetGauge(max, step); }
  void IncGauge() override { inner_.IncGauge(); }
  void KeepAlive() override { inner_.KeepAlive(); }
  void SetProcessando(bool ABusy) override { inner_.SetProcessando(ABusy); }
  void MostrarAnalise(analisar::TAnaliseBanco& AAnalise, const std::string& ATitle) override;
  bool PedirCredenciais(const std::string& ABanco, std::string& AUsuario,
                        std::string& ASenha) override;

private:
  IRunFrontEnd& inner_;
  TRunLog& log_;
};

/// The Portuguese name of a dialog button, as the log writes answers ("Sim", "Não", "OK"...).
std::string NomeBotao(TDialogButton AButton);

}  // namespace lunavia::run
