/*
 * Paints a square button whose glyph is a child TPathIcon kept centred over it. The button's own
 * paintEvent draws only the hover or pressed highlight and a dotted focus ring. enterEvent and
 * leaveEvent set and clear hovered_ and call update, so the highlight follows the pointer.
 */
#include "IconButton.h"

#include <QKeyEvent>
#include <QPainter>

namespace lunavia::gui {

TIconButton::TIconButton(int ASize, int AIconSize, QWidget* AParent)
    : QAbstractButton(AParent), size_(ASize), iconSize_(AIconSize), icon_(new TPathIcon(this)) {
  setFixedSize(ASize, ASize);
  setCursor(Qt::PointingHandCursor);
  // With TabFocus, the button is reached with Tab but does not take the focus when clicked.
  setFocusPolicy(Qt::TabFocus);
  // The icon is centred at (size - iconSize) / 2; for example, 38 and 26 give an offset of 6 on
  // each side.
  icon_->setGeometry((ASize - AIconSize) / 2, (ASize - AIconSize) / 2, AIconSize, AIconSize);
}

void TIconButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = QRectF(rect()).adjusted(2, 2, -2, -2);
  if (hovered_ || isDown()) {
    QColor color = hover_;
    // Pressing doubles the highlight's alpha, capped at 255; the default 18 becomes 36.
    if (isDown()) color.setAlpha(std::min(255, color.alpha() * 2));
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(area, 8, 8);
  }
  if (hasFocus()) {
    painter.setPen(QPen(QColor(15, 125, 189, 160), 1.5, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(area, 8, 8);
  }
}

void TIconButton::resizeEvent(QResizeEvent*) {
  icon_->setGeometry((width() - iconSize_) / 2, (height() - iconSize_) / 2, iconSize_, iconSize_);
}

void TIconButton::keyPressEvent(QKeyEvent* AEvent) {
  // Return and Enter click at once. Every other key, Space included, goes to the base handling.
  if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(AEvent);
}

void TIconButton::enterEvent(QEnterEvent* AEvent) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(AEvent);
}

void TIconButton::leaveEvent(QEvent* AEvent) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(AEvent);
}

}  // namespace lunavia::gui
