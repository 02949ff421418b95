#pragma once

#include "run/RunFrontEnd.h"

#include <QObject>

#include <mutex>
#include <string>

namespace lunavia::gui {

class TfrmMain;

/// The interaction of the window, callable from any thread.
///
/// On the window's own thread every call acts at once (status and gauge changes repaint
/// before returning). From another thread, questions and save-file choices are handed to the
/// window's thread and the caller waits for the answer; status, gauge and busy changes are
/// queued and return at once. Status and gauge changes that arrive faster than the window
/// paints are merged: the window always ends up showing the latest ones, in order with the
/// questions around them.
///
/// Once the window's run was asked to cancel, questions are answered with their way out (No,
/// Cancel) without being shown, save choices come back empty and analyses are not shown; when
/// the window is closing, notices are not shown either.
class TGuiInteraction : public run::IRunFrontEnd {
public:
  /// The window must outlive the object and every run that uses it.
  explicit TGuiInteraction(TfrmMain& AWindow);

  TDialogButton Execute(const std::string& title, const std::string& message,
                        TDialogTypeMessage type, TDialogButtons buttons) override;
  std::string ChooseSaveFile(const std::string& defaultExtension) override;
  std::string ChooseSaveFileNamed(const std::string& suggestedName) override;
  void SetStatus(const std::string& text) override;
  void ResetGauge(int max) override;
  void SetGauge(int max, int step) override;
  void IncGauge() override;
  void KeepAlive() override;
  void SetProcessando(bool ABusy) override;
  /// Shows the analysis panel (TFrameAnalisarBanco) over the window on the window's thread;
  /// a caller on another thread waits until the person closes it.
  void MostrarAnalise(analisar::TAnaliseBanco& AAnalise, const std::string& ATitle) override;
  /// Asks with TCredentialsDialog over the window, on the window's thread.
  bool PedirCredenciais(const std::string& ABanco, std::string& AUsuario,
                        std::string& ASenha) override;

private:
  bool OnWindowThread() const;
  void PostStatus();
  void PostGauge();

  TfrmMain& window_;
  std::mutex mutex_;
  std::string status_;
  bool statusPosted_ = false;
  int gaugeMax_ = 1;
  int gaugeStep_ = 0;
  bool gaugePosted_ = false;
};

}  // namespace lunavia::gui
