#pragma once

#include "FrameDialogReturn.h"
#include "analisar/AnaliseBanco.h"

#include <functional>

class QLabel;

namespace lunavia::gui {

class TIconButton;

/// The analysis panel: a dialog box over the main window with three rows (customers without
/// a document, customers with a repeated document, initial load done) and the Close button.
/// Its icon buttons copy a row's listing statement, show the listing in the dataset viewer
/// and prepare the database for a new initial load; the hint line below the rows names the
/// button under the pointer and confirms a copy.
///
/// The panel draws the state of an analysis object and calls it for every action; it never
/// touches a database handle itself. Viewing and preparing run on a thread of their own while
/// the panel keeps serving events (its buttons are held until the work ends); an error they
/// raise is shown as an error message over the panel, which stays open.
class TFrameAnalisarBanco : public TFrameDialogReturn {
  Q_OBJECT

public:
  TFrameAnalisarBanco(QWidget* AOwner, QWidget* AParent);

  /// Lays the panel over the owner form of the dialogs (else the active window), shows the
  /// analysis `AAnalise` (which has already counted) under ATitle with the Close button only,
  /// and returns its verdict after the person closes it. Must run on the user-interface
  /// thread; the analysis must outlive the call and nothing else may use its connection
  /// meanwhile.
  static TReturnAnalyze Analyze(analisar::TAnaliseBanco& AAnalise, const QString& ATitle);

  /// The analysis the panel shows and acts on (not owned); the panel is redrawn from it.
  void setAnalise(analisar::TAnaliseBanco* AAnalise);
  /// Redraws the rows, the icon buttons, the title colour and the hint from the analysis.
  void Refresh();
  /// Whether a view or a preparation is running.
  bool Working() const { return working_; }

  QWidget* Layout1 = nullptr;
  QWidget* P = nullptr;
  QWidget* Layout3 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* lbClientesSemCPF = nullptr;
  QLabel* lbClientesComCPFRepetido = nullptr;
  QLabel* lbBancoComCargaInicial = nullptr;
  QLabel* lbHint = nullptr;
  TIconButton* LayoutSQLSemCPF = nullptr;
  TIconButton* LayoutViewSemCPF = nullptr;
  TIconButton* LayoutSQLComCPFRepetido = nullptr;
  TIconButton* LayoutViewComCPFRepetido = nullptr;
  TIconButton* LayoutPrepareDatabase = nullptr;

  static constexpr int kBoxWidth = 435;
  static constexpr int kBoxHeight = 203;
  static constexpr int kRowWidth = 434;
  static constexpr int kRowHeight = 35;
  static constexpr int kHintHeight = 22;

  /// The icon button of a role, for tests and screenshots.
  TIconButton* Button(analisar::TBotaoAnalise ABotao) const;

signals:
  /// A view or a preparation has ended (its error, if any, has been shown).
  void workFinished();

protected:
  void LayoutBox() override;

private:
  void LayoutSQLSemCPFClick();
  void LayoutSQLComCPFRepetidoClick();
  void LayoutViewSemCPFClick();
  void LayoutViewComCPFRepetidoClick();
  void LayoutPrepareDatabaseClick();

  void CopiarSQL(analisar::TListagemClientes AListagem);
  void Visualizar(analisar::TListagemClientes AListagem);
  /// Runs AWork on a thread of its own and serves events until it ends, with the panel's
  /// buttons held; rethrows what AWork raised.
  void RunDatabaseWork(const std::function<void()>& AWork);
  void SetButtonsHeld(bool AHeld);
  /// The pointer entered or left one of the icon buttons: the hint line follows it.
  void Hover(QObject* AButton, bool AEntered);

  analisar::TAnaliseBanco* analise_ = nullptr;
  TIconButton* buttons_[5] = {};
  bool working_ = false;
};

}  // namespace lunavia::gui
