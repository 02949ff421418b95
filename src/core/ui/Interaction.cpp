/*
 * Default bodies for the IInteraction helpers, each a thin call on the pure virtual Execute or
 * ChooseSaveFile, so an implementation only has to supply those.
 */
#include "ui/Interaction.h"

namespace lunavia {

// Passes on only the extension, the text after the last dot: "relatorio.csv" gives "csv", and a
// name with no dot gives "txt".
std::string IInteraction::ChooseSaveFileNamed(const std::string& suggestedName) {
  const auto dot = suggestedName.rfind('.');
  return ChooseSaveFile(dot == std::string::npos ? std::string("txt")
                                                 : suggestedName.substr(dot + 1));
}

bool IInteraction::Confirm(const std::string& title, const std::string& message) {
  return Execute(title, message, tmConfirmation, {btYes, btNo}) != btNo;
}

bool IInteraction::Warn(const std::string& title, const std::string& message) {
  return Execute(title, message, tmWarning, {btYes, btNo}) != btNo;
}

void IInteraction::Error(const std::string& title, const std::string& message) {
  Execute(title, message, tmError, {btOk});
}

void IInteraction::Inform(const std::string& title, const std::string& message, bool clipboard) {
  Execute(title, message, tmInformation, clipboard ? TDialogButtons{btCopy} : TDialogButtons{btOk});
}

}  // namespace lunavia
