/*
 * Test double for dialogs and progress. Each call is recorded in public fields that tests read,
 * and dialog and save-file answers are taken from the front of their queues.
 */
#include "ScriptedInteraction.h"

namespace lunavia::test {

TDialogButton ScriptedInteraction::Execute(const std::string& title, const std::string& message,
                                           TDialogTypeMessage type, TDialogButtons buttons) {
  asked.push_back({title, message, type, buttons});
  if (!answers.empty()) {
    const TDialogButton answer = answers.front();
    answers.pop_front();
    return answer;
  }
  // When the queue is empty, Yes wins if offered, otherwise the lowest enum value from btConfirm
  // to btSave; btCancel only when none is present.
  if (buttons.Contains(btYes)) return btYes;
  for (int b = btConfirm; b <= btSave; ++b)
    if (buttons.Contains(static_cast<TDialogButton>(b))) return static_cast<TDialogButton>(b);
  return btCancel;
}

std::string ScriptedInteraction::ChooseSaveFile(const std::string&) {
  // Every request is counted, including those answered empty, which stands for cancel.
  ++saveChoices;
  if (saveFiles.empty()) return {};
  std::string file = saveFiles.front();
  saveFiles.pop_front();
  return file;
}

void ScriptedInteraction::SetStatus(const std::string& text) { statuses.push_back(text); }

void ScriptedInteraction::ResetGauge(int max) {
  gaugeMax = max;
  gaugeStep = 0;
}

void ScriptedInteraction::SetGauge(int max, int step) {
  gaugeMax = max;
  gaugeStep = step;
}

void ScriptedInteraction::IncGauge() { ++gaugeStep; }

void ScriptedInteraction::KeepAlive() { ++keepAlives; }

} // namespace lunavia::test
