#pragma once

#include "ui/Interaction.h"

#include <deque>
#include <string>
#include <vector>

namespace lunavia::test {

/// An interaction that answers from a script and records everything it was asked.
///
/// Questions take their answers from `answers` in order; when the script runs out, Yes/No
/// questions are answered Yes and every other dialog with its first button. Save-file choices
/// take their answers from `saveFiles` (empty means cancelled).
class ScriptedInteraction : public IInteraction {
public:
  struct Question {
    std::string title;
    std::string message;
    TDialogTypeMessage type;
    TDialogButtons buttons;
  };

  std::deque<TDialogButton> answers;
  std::deque<std::string> saveFiles;

  std::vector<Question> asked;
  std::vector<std::string> statuses;
  int saveChoices = 0;
  int gaugeMax = 0;
  int gaugeStep = 0;
  int keepAlives = 0;

  TDialogButton Execute(const std::string& title, const std::string& message,
                        TDialogTypeMessage type, TDialogButtons buttons) override;
  std::string ChooseSaveFile(const std::string& defaultExtension) override;
  void SetStatus(const std::string& text) override;
  void ResetGauge(int max) override;
  void SetGauge(int max, int step) override;
  void IncGauge() override;
  void KeepAlive() override;
};

} // namespace lunavia::test
