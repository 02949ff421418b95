#pragma once

#include "FrameDialogReturn.h"

namespace lunavia::gui {

class TPathIcon;

/// A dialog with a button bar and a large icon at the left of its content. The icon area is
/// shown only while the icon has path data.
class TFrameDialogReturnIcon : public TFrameDialogReturn {
  Q_OBJECT

public:
  TFrameDialogReturnIcon(QWidget* AOwner, QWidget* AParent);

  /// Fill black, no stroke, opacity 0.6.
  TFrameDialogReturnIcon& setIcon(const QString& AIcon);
  /// Fill `AColor`, no stroke.
  TFrameDialogReturnIcon& setIcon(const QString& AIcon, const QColor& AColor, qreal AOpacity);
  TFrameDialogReturnIcon& setIcon(const QString& AIcon, const QColor& AFillColor,
                                  const QColor& AStrokeColor, qreal AOpacity);
  TFrameDialogReturnIcon& ClearPathData();
  bool isPathData() const;

  QWidget* LayoutHeader = nullptr;
  QWidget* LayoutIcon = nullptr;
  TPathIcon* PathIcon = nullptr;
  QWidget* LayoutDetail = nullptr;

  static constexpr int kDesignHeight = 134;
  static constexpr int kIconAreaWidth = 59;

protected:
  void LayoutBox() override;
  /// Places the children of the detail area after it changed size.
  virtual void LayoutDetailContent() {}
};

}  // namespace lunavia::gui
