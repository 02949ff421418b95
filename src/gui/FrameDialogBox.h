#pragma once

#include "DialogEnum.h"
#include "FrameDialogBasic.h"

#include <QColor>

class QLabel;

namespace lunavia::gui {

class TIconButton;

/// The white box of a dialog: a gradient title bar with the title and a close button, size
/// limits, and title colours. The box is centred over the window and may grow beyond the
/// content area, up to its limits.
class TFrameDialogBox : public TFrameDialogBasic {
  Q_OBJECT

public:
  TFrameDialogBox(QWidget* AOwner, QWidget* AParent);

  /// A title wider than the bar is shown cut at a word with an ellipsis, the whole title
  /// then being the bar's tooltip.
  TFrameDialogBox& setTitle(const QString& AValue);
  /// The whole title, as given.
  QString Title() const;
  /// Whether the bar shows the title cut.
  bool TitleElided() const;
  /// Limits of the box; 0 means no limit. Applied at once and on every resize of the box.
  TFrameDialogBox& setMaxHeight(qreal AValue);
  TFrameDialogBox& setMaxWidth(qreal AValue);
  qreal MaxHeight() const { return FMaxHeight; }
  qreal MaxWidth() const { return FMaxWidth; }
  /// One of the fixed colour pairs; other values change nothing. The title text is black on
  /// yellow and white on the others, the one of the two that contrasts most with the bar.
  TFrameDialogBox& ChangeTitleColor(TDialogBoxTitleColor ATitleColor);
  TFrameDialogBox& ChangeTitleColor(const QColor& AColor1, const QColor& AColor2,
                                    const QColor& AColorFont);
  QColor TitleColor1() const { return titleColor1_; }
  QColor TitleColor2() const { return titleColor2_; }
  QColor TitleFontColor() const { return titleFont_; }

  /// Sets the box's size, then applies the limits (recBackgroundResize).
  void SetBoxSize(int AWidth, int AHeight);
  /// Sets the box's height, then applies the limits.
  void SetBoxHeight(int AHeight);

  QWidget* recBackground = nullptr;
  QWidget* recTitle = nullptr;
  QLabel* lbTitle = nullptr;
  TIconButton* LayoutCloseButton = nullptr;

  static constexpr int kTitleHeight = 33;

protected:
  /// Places the children of the box after it changed size.
  virtual void LayoutBox();
  void LayoutContent() override;

  void LayoutCloseButtonClick();
  void recBackgroundResize();

private:
  qreal FMaxHeight = 0;
  qreal FMaxWidth = 0;
  QColor titleColor1_;
  QColor titleColor2_;
  QColor titleFont_;
  bool resizing_ = false;
  QString title_;
};

}  // namespace lunavia::gui
