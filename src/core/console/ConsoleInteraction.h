#pragma once

#include "run/RunFrontEnd.h"

#include <iosfwd>
#include <string>

namespace lunavia::run {

/// What the console shows of an analysis beyond its counts and verdict, and whether it
/// prepares the database.
struct TOpcoesAnaliseConsole {
  /// The customers without a document, as a table.
  bool listarSemCPF = false;
  /// The customers with a repeated document, as a table.
  bool listarRepetidos = false;
  /// Prepares the database for a new initial load when the load is found done.
  bool preparar = false;
};

/// The interaction of the console front end: dialogs become text on the terminal and
/// questions are answered by typing S or N.
///
/// A message prints as "[KIND] title" followed by its text; errors go to the error stream,
/// everything else to the output stream. A Yes/No question then reads a line until it gets
/// S/Sim or N/Não (any case); the end of the input counts as No. With `AYesToAll` every Yes/No
/// question is answered Yes without reading. A dialog without Yes/No returns OK when it shows
/// OK, else its first button. Status texts print on a line of their own when they change;
/// the gauge prints nothing.
///
/// Not thread-safe: one run at a time on the calling thread.
class TConsoleInteraction : public IRunFrontEnd {
public:
  /// The streams are not owned and must outlive the object.
  TConsoleInteraction(std::istream& AIn, std::ostream& AOut, std::ostream& AErr, bool AYesToAll,
                      TOpcoesAnaliseConsole AAnalise = {});

  TDialogButton Execute(const std::string& title, const std::string& message,
                        TDialogTypeMessage type, TDialogButtons buttons) override;
  /// Asks for a file name on the terminal; adds ".ext" when the name has no extension. The
  /// empty answer or the end of the input cancels.
  std::string ChooseSaveFile(const std::string& defaultExtension) override;
  void SetStatus(const std::string& text) override;
  void ResetGauge(int) override {}
  void SetGauge(int, int) override {}
  void IncGauge() override {}
  void KeepAlive() override {}
  void SetProcessando(bool) override {}

  /// Prints the analysis (title, the three rows and the verdict), then the listings asked
  /// for, then, when asked to prepare, prepares the database if its initial load was found
  /// done and prints the row of the load again. A database error of a listing or of the
  /// preparation propagates.
  void MostrarAnalise(analisar::TAnaliseBanco& AAnalise, const std::string& ATitle) override;

private:
  bool AskYesNo();

  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
  bool yesToAll_;
  TOpcoesAnaliseConsole analise_;
  std::string lastStatus_;
};

}  // namespace lunavia::run
