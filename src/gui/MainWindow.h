#pragma once

#include "run/Cancelamento.h"
#include "run/ConnectionFactory.h"
#include "run/ModeSteps.h"
#include "run/RunControl.h"

#include <QWidget>

#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QThread;

namespace lunavia::gui {

class TArcGauge;
class TGuiInteraction;
class TIconButton;
class TStartButton;

/// The program's single window: the mode, the database paths (and the MySQL schema), the
/// start button, and while a run is busy the progress gauge and the status line.
///
/// A run goes to a worker thread so that the window keeps painting; every question, notice,
/// save choice, status text and gauge change of the run comes back to this thread through
/// the window's interaction. While a run is under way the window refuses a second run; a
/// merge run can be cancelled (it then rolls back); closing the window asks whether to
/// cancel the run and closes once it has ended.
///
/// Keyboard: Enter in a path field starts the run when the start button is ready; Alt with
/// the underlined letter chooses a mode; Alt+P and Alt+L browse for the new and the old
/// database; Down in a path field lists the paths used recently. The databases of each mode
/// are remembered between runs (TPreferencias).
class TfrmMain : public QWidget {
  Q_OBJECT

public:
  /// The factory and the steps are not owned and must outlive the window.
  TfrmMain(run::IConnectionFactory& AFactory, run::IModeSteps& ASteps, QWidget* AParent = nullptr);
  ~TfrmMain() override;

  /// Status line text; the window repaints before the call returns.
  void SetStatus(const QString& AText);
  /// Gauge at 0 of `AMaxSteps`.
  void ResetGauge(int AMaxSteps);
  /// Gauge at `AStep` of `AMaxSteps`: arc from 12 o'clock and the truncated percentage.
  void SetGauge(int AMaxSteps, int AStep);
  /// Gauge one step further.
  void IncGauge();
  /// Busy: inputs disabled, start button hidden, gauge shown; idle: the reverse. Both reset
  /// the gauge to 0 of 1 and empty the status line.
  void SetProcessando(bool ABusy);
  /// Asks where to save a text file ("Arquivo texto (*.txt)"), in the folder of the run's new
  /// database, offering `ASuggestedName` when given; empty when cancelled.
  QString ChooseSaveFile(const QString& AExtension, const QString& ASuggestedName = {});
  /// Asks the run under way to stop (a merge rolls back); a question of the run that is open
  /// is answered with its way out (No, Cancel) and later questions are not shown.
  void CancelarExecucao();
  /// Whether a cancel was asked for the run under way.
  bool CancelRequested() const { return cancelamento_.Cancelado(); }
  /// Whether the window closes as soon as the run under way has ended.
  bool ClosingAfterRun() const { return closeAfterRun_; }
  /// Shows the MySQL server settings; confirmed values are remembered.
  void ConfigurarServidorMySQL();

  /// Fills the database path edits (an empty text leaves an edit as it is).
  void SetCaminhos(const QString& ABancoNovo, const QString& ABancoVelho);

  run::TRunMode Mode() const;
  int GaugeMaxSteps() const { return FGaugeMaxSteps; }
  int GaugeStep() const { return FGaugeStep; }
  bool Busy() const { return busy_; }
  /// Whether a run is under way (from the click until its worker has finished).
  bool Running() const { return worker_ != nullptr; }
  /// The request of the run under way, or of the last one.
  const run::TRunRequest& Request() const { return request_; }
  /// The interaction the runs of this window talk through; usable from any thread.
  run::IRunFrontEnd& Interaction();

signals:
  /// A run has ended and its error, if any, has been shown.
  void runFinished();

protected:
  void showEvent(QShowEvent* AEvent) override;
  void closeEvent(QCloseEvent* AEvent) override;
  void paintEvent(QPaintEvent* AEvent) override;

private:
  void BuildHeader();
  void BuildPanel();
  void AtualizarTela();
  void Layout8Click();
  void Layout10Click();
  void BrowseDatabase(QLineEdit* AEdit);
  void LayoutStartClick();
  void RunDone();
  /// Fills the empty path fields with the databases last used in the current mode.
  void PreencherUltimos();
  void AtualizarRecentes();
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

  run::IConnectionFactory& factory_;
  run::IModeSteps& steps_;
  std::unique_ptr<TGuiInteraction> interaction_;

  QLabel* lbVersao = nullptr;
  QWidget* LayoutMain = nullptr;
  QWidget* LayoutConfig = nullptr;
  QRadioButton* rbAnalisarBanco = nullptr;
  QRadioButton* rbGerarScripts = nullptr;
  QRadioButton* rbAcertarBancosFilial = nullptr;
  QWidget* LayoutBancoNovo = nullptr;
  QLabel* lbBancoNovo = nullptr;
  QLineEdit* edtBancoNovo = nullptr;
  TIconButton* Layout8 = nullptr;
  QWidget* LayoutBancoVelho = nullptr;
  QLineEdit* edtBancoVelho = nullptr;
  TIconButton* Layout10 = nullptr;
  QWidget* LayoutSchemaMySQL = nullptr;
  QLineEdit* edtSchemaMySQL = nullptr;
  QCheckBox* cbSimular = nullptr;
  TIconButton* LayoutServidorMySQL = nullptr;
  TStartButton* LayoutStart = nullptr;
  QPushButton* btnCancelar = nullptr;
  QWidget* LayoutGauge = nullptr;
  TArcGauge* ArcGauge = nullptr;
  QLabel* lbGauge = nullptr;
  QLabel* lbStatus = nullptr;

  QString openFolder_;
  int FGaugeMaxSteps = 1;
  int FGaugeStep = 0;
  bool busy_ = false;
  bool shown_ = false;

  QThread* worker_ = nullptr;
  run::TRunOutcome outcome_ = run::roConcluido;
  run::TRunRequest request_;
  run::TCancelamento cancelamento_;
  bool closeAfterRun_ = false;
  bool askingClose_ = false;
  bool cancelled_ = false;
  bool failed_ = false;
  std::string error_;
};

}  // namespace lunavia::gui
