#pragma once

#include "ui/Interaction.h"

namespace lunavia::run {

/// What a run needs of the front end that started it: the interaction every step talks
/// through, and the busy state.
class IRunFrontEnd : public IInteraction {
public:
  /// Busy (true) or idle (false). Both reset the gauge to 0 of 1 and empty the status line;
  /// while busy the front end accepts no new run and no change of its inputs.
  virtual void SetProcessando(bool ABusy) = 0;
};

}  // namespace lunavia::run
