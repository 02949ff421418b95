#pragma once

#include "FrameDialogReturnIcon.h"

class QLabel;

namespace lunavia::gui {

/// A message dialog: title, text, the type's icon and title colour, and the buttons. The box
/// grows with the text from its design height (one line) up to its height limit; a text that
/// does not fit even then is cut, unwrapped. Copy puts the text on the clipboard and Save
/// writes it to a text file, after the dialog has closed.
class TFrameDialogMessage : public TFrameDialogReturnIcon {
  Q_OBJECT

public:
  TFrameDialogMessage(QWidget* AOwner, QWidget* AParent);

  TFrameDialogMessage& setTitle(const QString& AValue);
  /// The text may break lines with CR LF (or CR, or LF).
  TFrameDialogMessage& setText(const QString& AValue);
  QString getText() const { return text_; }
  /// Sets the title colour, icon and colours of a type. Throws std::invalid_argument for
  /// tmCustom (use setTypeCustom) and for a value outside the enumeration.
  TFrameDialogMessage& setType(TDialogTypeMessage AType);
  TFrameDialogMessage& setTypeError();
  TFrameDialogMessage& setTypeWarning();
  TFrameDialogMessage& setTypeInformation();
  TFrameDialogMessage& setTypeConfirmation();
  /// A custom icon; the title colour stays as it is.
  TFrameDialogMessage& setTypeCustom(const QString& AIcon, const QColor& AFillColor,
                                     const QColor& AStrokeColor, qreal AOpacity);
  TDialogTypeMessage Type() const { return FType; }

  void ShowFrameModal() override;
  void HideFrame() override;

  QLabel* lbText = nullptr;
  QWidget* LayoutRight = nullptr;

  static constexpr int kTextWidth = 332;
  static constexpr int kRightMargin = 17;

protected:
  void ButtonPressed(TDialogButton AButton) override;
  void LayoutDetailContent() override;

private:
  void LayoutCopyClick();
  void LayoutSaveClick();
  int LabelHeightFor(const QString& AText) const;

  qreal FHeightInit = 0;
  qreal FHeightTextInit = 0;
  TDialogTypeMessage FType = lunavia::tmCustom;
  QString text_;
  int labelHeight_ = 0;
  bool cut_ = false;
};

}  // namespace lunavia::gui
