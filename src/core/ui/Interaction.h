#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace lunavia {

/// Buttons a dialog can show; the ordinals are the bit numbers of TDialogButtons.
enum TDialogButton {
  btConfirm = 0,
  btCancel = 1,
  btCopy = 2,
  btYes = 3,
  btNo = 4,
  btOk = 5,
  btAbort = 6,
  btRetry = 7,
  btHelp = 8,
  btClose = 9,
  btSync = 10,
  btSave = 11
};

/// A set of dialog buttons held in 16 bits: bit n stands for the button of ordinal n.
class TDialogButtons {
public:
  constexpr TDialogButtons() = default;
  constexpr TDialogButtons(std::initializer_list<TDialogButton> buttons) {
    for (auto b : buttons) bits_ |= static_cast<std::uint16_t>(1u << b);
  }
  static constexpr TDialogButtons FromBits(std::uint16_t bits) {
    TDialogButtons set;
    set.bits_ = bits;
    return set;
  }
  constexpr bool Contains(TDialogButton b) const { return (bits_ >> b) & 1u; }
  constexpr std::uint16_t Bits() const { return bits_; }
  constexpr bool operator==(const TDialogButtons&) const = default;

private:
  std::uint16_t bits_ = 0;
};

enum TDialogTypeMessage {
  tmCustom = 0,
  tmError = 1,
  tmWarning = 2,
  tmInformation = 3,
  tmConfirmation = 4
};

/// The one channel through which every step of every mode talks to the person running it.
///
/// The window implements it with dialogs over the main window, the console front end with
/// prompts on the terminal, tests with scripted answers. Implementations may be called from a
/// worker thread and must marshal to their own user-interface thread themselves.
class IInteraction {
public:
  virtual ~IInteraction() = default;

  /// Shows a message with exactly the buttons given and blocks until one is pressed.
  virtual TDialogButton Execute(const std::string& title, const std::string& message,
                                TDialogTypeMessage type, TDialogButtons buttons) = 0;

  /// Asks where to save a text file. Returns the chosen path, or the empty text when the
  /// person cancels. `defaultExtension` has no dot ("txt").
  virtual std::string ChooseSaveFile(const std::string& defaultExtension) = 0;
  /// Asks where to save a text file, offering `suggestedName` (a bare file name such as
  /// "cadastros-incluidos.txt", whose extension is the default one). Returns the chosen path,
  /// or the empty text when the person cancels. The default asks as ChooseSaveFile does.
  virtual std::string ChooseSaveFileNamed(const std::string& suggestedName);

  /// Replaces the status line text.
  virtual void SetStatus(const std::string& text) = 0;
  /// Gauge back to 0 of `max` steps.
  virtual void ResetGauge(int max) = 0;
  /// Gauge at `step` of `max`.
  virtual void SetGauge(int max, int step) = 0;
  /// Gauge one step further.
  virtual void IncGauge() = 0;
  /// Called from long loops; must return quickly. Lets a front end stay responsive.
  virtual void KeepAlive() = 0;

  /// Confirmation with Yes/No; false exactly when the answer is No.
  bool Confirm(const std::string& title, const std::string& message);
  /// Warning with Yes/No; false exactly when the answer is No.
  bool Warn(const std::string& title, const std::string& message);
  /// Error with OK.
  void Error(const std::string& title, const std::string& message);
  /// Information with OK, or with Copy when `clipboard` is true.
  void Inform(const std::string& title, const std::string& message, bool clipboard = false);
};

}  // namespace lunavia
