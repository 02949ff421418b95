#pragma once

#include "Medicao.h"
#include "run/RunFrontEnd.h"

#include <string>
#include <utility>
#include <vector>

namespace lunavia::bench {

/// Answers every question Yes (a message without Yes gets OK, else its first button), saves
/// the report into a fixed folder, and turns the run's dialogs and status texts into the
/// phases of a stopwatch: the first question of each merge step starts that step, and a status
/// naming a table ("Buscando dados da tabela X...", "Importando X...") starts a table inside
/// it. Errors are echoed to standard error. The stopwatch must outlive it.
class TInteracaoAutomatica : public run::IRunFrontEnd {
public:
  TInteracaoAutomatica(TCronometroEtapas& ACronometro, std::string APastaRelatorio)
      : cronometro_(ACronometro), pasta_(std::move(APastaRelatorio)) {}

  TDialogButton Execute(const std::string& title, const std::string& message,
                        TDialogTypeMessage type, TDialogButtons buttons) override;
  /// APastaRelatorio/cadastros-incluidos.txt.
  std::string ChooseSaveFile(const std::string& defaultExtension) override;
  void SetStatus(const std::string& text) override;
  void ResetGauge(int) override {}
  void SetGauge(int, int) override {}
  void IncGauge() override {}
  void KeepAlive() override {}
  void SetProcessando(bool) override {}

  /// The text of the last dialog, the run's summary once the run has ended.
  const std::string& UltimaMensagem() const { return ultima_; }

  /// Titles of the dialogs shown, in order.
  const std::vector<std::string>& Dialogos() const { return dialogos_; }
  /// The file the report was saved to, empty when none was asked for.
  const std::string& ArquivoSalvo() const { return salvo_; }

private:
  TCronometroEtapas& cronometro_;
  std::string pasta_;
  std::string tabela_;
  std::string salvo_;
  std::vector<std::string> dialogos_;
  std::string ultima_;
};

}  // namespace lunavia::bench
