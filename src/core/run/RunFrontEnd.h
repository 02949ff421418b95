#pragma once

#include "ui/Interaction.h"

#include <string>

namespace lunavia::analisar {
class TAnaliseBanco;
}

namespace lunavia::run {

/// What a run needs of the front end that started it: the interaction every step talks
/// through, the busy state, and the analysis panel.
class IRunFrontEnd : public IInteraction {
public:
  /// Busy (true) or idle (false). Both reset the gauge to 0 of 1 and empty the status line;
  /// while busy the front end accepts no new run and no change of its inputs.
  virtual void SetProcessando(bool ABusy) = 0;

  /// Shows an analysis that has already counted (its Analisar has run) under ATitle and
  /// returns when the person has closed it. Callable from the run's thread: a front end with
  /// a user-interface thread of its own shows it there and blocks the caller meanwhile.
  ///
  /// While it is shown the person may copy the listing statements, view the listings and
  /// prepare the database; those actions work on the analysis' connection only through the
  /// analysis object, and the caller does not touch that connection until the call returns.
  /// The verdict the caller reads afterwards is the one Analisar fixed.
  ///
  /// The default shows the analysis as text, an information with OK.
  virtual void MostrarAnalise(analisar::TAnaliseBanco& AAnalise, const std::string& ATitle);

  /// The server of `ABanco` refused the login: asks the person for a user and a password.
  /// `AUsuario` comes in with the user that was refused. True with both filled in to try
  /// again; false when the person gives up (the refusal is then reported as an error).
  /// The default does not ask and returns false.
  virtual bool PedirCredenciais(const std::string& ABanco, std::string& AUsuario,
                                std::string& ASenha);
};

}  // namespace lunavia::run
