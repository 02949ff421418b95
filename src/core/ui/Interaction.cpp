#include "ui/Interaction.h"

namespace lunavia {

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

} // namespace lunavia
