#pragma once

#include "PathIcon.h"

#include <QAbstractButton>

namespace lunavia::gui {

/// A square clickable area with a hand cursor that shows a vector icon in its centre and a
/// soft highlight under the pointer. Enter, Return and Space press it when it has the focus.
class TIconButton : public QAbstractButton {
  Q_OBJECT

public:
  TIconButton(int ASize, int AIconSize, QWidget* AParent = nullptr);

  TPathIcon* icon() const { return icon_; }
  QSize sizeHint() const override { return QSize(size_, size_); }

  /// The highlight colour under the pointer (default: black at 7 %).
  void setHoverColor(const QColor& AColor) { hover_ = AColor; }

protected:
  void paintEvent(QPaintEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void enterEvent(QEnterEvent* AEvent) override;
  void leaveEvent(QEvent* AEvent) override;

private:
  int size_;
  int iconSize_;
  TPathIcon* icon_;
  QColor hover_{0, 0, 0, 18};
  bool hovered_ = false;
};

}  // namespace lunavia::gui
