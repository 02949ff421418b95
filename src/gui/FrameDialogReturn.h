#pragma once

#include "FrameDialogBox.h"

#include <array>

class QHBoxLayout;

namespace lunavia::gui {

/// A dialog box with a bar of up to twelve icon buttons at its bottom. Pressing one records
/// which and closes the dialog. The title-bar close button is hidden, so the dialog can only
/// be left through the bar.
///
/// Keyboard: when the dialog is shown its default button has the focus (Enter or Space
/// presses it); Escape presses the dialog's way out (No, Cancel, Abort, Close, else OK, else
/// the only button); the arrow keys and Tab move between the buttons; Alt and a button's
/// letter (named in its tooltip) presses it.
class TFrameDialogReturn : public TFrameDialogBox {
  Q_OBJECT

public:
  TFrameDialogReturn(QWidget* AOwner, QWidget* AParent);

  TFrameDialogReturn& AddButton(TDialogButton AButton);
  TFrameDialogReturn& RemoveButton(TDialogButton AButton);
  /// Shows exactly the buttons of the set, in the bar's fixed order (OK, Yes, No, Confirm,
  /// Cancel, Abort, Retry, Sync, Copy, Close, Help, Save), packed to the right.
  TFrameDialogReturn& setButtons(TDialogButtons AButtons);
  TDialogButtons getButtons() const { return FDialogButtons; }
  /// The button pressed; btCancel until one is.
  TDialogButton ReturnDialogButton() const { return FDialogButton; }
  /// Whether the button pressed is Confirm.
  bool isOK() const { return FDialogButton == lunavia::btConfirm; }
  virtual void Reset();

  /// The button that has the focus when the dialog is shown: the first shown of the bar
  /// that is not a way out (OK, Yes, Confirm, ...), else the first shown. None: null.
  TIconButton* DefaultButton() const;
  /// The button Escape presses; null when no button is shown.
  TIconButton* EscapeButton() const;
  /// The way out of a set of buttons: No, Cancel, Abort, Close, else OK, else the only button;
  /// -1 when there is none.
  static int EscapeOf(TDialogButtons AButtons);
  /// Presses the Escape button as if the person had (nothing when none is shown or the bar
  /// is held).
  void PressEscape();
  /// The letter that presses a button together with Alt.
  static QChar MnemonicOf(TDialogButton AButton);

  void Start() override;

  /// The clickable area of a button.
  TIconButton* ButtonArea(TDialogButton AButton) const { return FLayoutsButton[AButton]; }

  QWidget* LayoutButtons = nullptr;
  static constexpr int kButtonBarHeight = 41;

protected:
  void LayoutBox() override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  bool Mnemonic(QChar ALetter) override;
  /// Runs after a button press has closed the dialog.
  virtual void ButtonPressed(TDialogButton AButton);

private:
  void ButtonClick(TDialogButton AButton);
  void ApplyButtons();
  /// The button of an area, or -1.
  int ButtonOf(const QWidget* AArea) const;

  TDialogButton FDialogButton = lunavia::btCancel;
  TDialogButtons FDialogButtons;
  std::array<TIconButton*, 12> FLayoutsButton{};
};

}  // namespace lunavia::gui
