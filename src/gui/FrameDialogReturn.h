#pragma once

#include "FrameDialogBox.h"

#include <array>

class QHBoxLayout;

namespace lunavia::gui {

/// A dialog box with a bar of up to twelve icon buttons at its bottom. Pressing one records
/// which and closes the dialog. The title-bar close button is hidden, so the dialog can only
/// be left through the bar.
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

  /// The clickable area of a button.
  TIconButton* ButtonArea(TDialogButton AButton) const { return FLayoutsButton[AButton]; }

  QWidget* LayoutButtons = nullptr;
  static constexpr int kButtonBarHeight = 41;

protected:
  void LayoutBox() override;
  /// Runs after a button press has closed the dialog.
  virtual void ButtonPressed(TDialogButton AButton);

private:
  void ButtonClick(TDialogButton AButton);
  void ApplyButtons();

  TDialogButton FDialogButton = lunavia::btCancel;
  TDialogButtons FDialogButtons;
  std::array<TIconButton*, 12> FLayoutsButton{};
};

}  // namespace lunavia::gui
