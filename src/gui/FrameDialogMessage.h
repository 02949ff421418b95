#pragma once

#include "FrameDialogReturnIcon.h"

class QLabel;

namespace lunavia::gui {

/// A message dialog: title, text, the type's icon and title colour, and the buttons. The box
/// grows with the text from its design height (one line) up to its height limit; a text that
/// does not fit even then is cut, unwrapped. A word wider than the text area (a path, a
/// statement) widens the box up to its width limit and is broken inside where it still does
/// not fit. Copy puts the text on the clipboard and Save writes it to a text file, after the
/// dialog has closed. An error also shows, at the left of the bar, a button that copies the
/// whole message and leaves the dialog open (Alt+M).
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
  TIconButton* LayoutCopyMessage = nullptr;
  /// The width of the text area for the current text and limits.
  int TextWidth() const { return textWidth_; }

  static constexpr int kTextWidth = 332;
  static constexpr int kRightMargin = 17;
  /// What the box adds to the width of its text (icon, margins).
  static constexpr int kBoxChrome = 80;

protected:
  void ButtonPressed(TDialogButton AButton) override;
  bool Mnemonic(QChar ALetter) override;
  void LayoutDetailContent() override;

private:
  void LayoutCopyClick();
  void LayoutSaveClick();
  int LabelHeightFor(const QString& AText) const;
  /// Sizes the text area and the box for the text and the current limits.
  void FitText();
  void CopyMessage();

  qreal FHeightInit = 0;
  qreal FHeightTextInit = 0;
  TDialogTypeMessage FType = lunavia::tmCustom;
  QString text_;
  int labelHeight_ = 0;
  int textWidth_ = kTextWidth;
  bool cut_ = false;
};

}  // namespace lunavia::gui
