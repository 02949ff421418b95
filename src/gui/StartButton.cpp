/*
 * Paints the round start button layer by layer: shadow, gradient disc, gloss, play triangle and
 * focus ring. All are sized from iconSize_, which the enter and leave events switch between the
 * full and the reduced size. Return and Enter click the button, and other keys go to the base
 * class.
 */
#include "StartButton.h"

#include "Colors.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace lunavia::gui {

TStartButton::TStartButton(QWidget* AParent) : QAbstractButton(AParent) {
  setFixedSize(kSize, kSize);
  setCursor(Qt::PointingHandCursor);
  // Strong focus lets Tab reach the button, so the keyboard path in keyPressEvent can work.
  setFocusPolicy(Qt::StrongFocus);
  setToolTip(QStringLiteral("Executar"));
}

void TStartButton::setReady(bool AReady) {
  ready_ = AReady;
  update();
}

QColor TStartButton::gradientFrom() const {
  return ready_ ? Argb(0xFF0F7DBD) : Argb(0xFF656565);
}

QColor TStartButton::gradientTo() const {
  return ready_ ? Argb(0xFF15D4ED) : Argb(0xFFE0E0E0);
}

void TStartButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // An icon size of 75 at rest gives a 69-unit disc, and 85 under the pointer gives a 79-unit one.
  const qreal diameter = iconSize_ - 6;  // room for the shadow
  const QPointF centre(width() / 2.0, height() / 2.0 - 1);
  const QRectF disc(centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter);

  // Soft shadow: a few widening translucent discs below the button.
  painter.setPen(Qt::NoPen);
  // Draws four discs offset 2.5 down and grown by 3.2 down to 0.8. Their alpha of 14 accumulates,
  // so the shadow darkens toward its centre.
  for (int i = 4; i >= 1; --i) {
    painter.setBrush(QColor(0, 40, 70, 14));
    painter.drawEllipse(disc.translated(0, 2.5).adjusted(-i * 0.8, -i * 0.8, i * 0.8, i * 0.8));
  }

  QLinearGradient gradient(disc.bottomLeft(), disc.topRight());
  gradient.setColorAt(0, gradientFrom());
  gradient.setColorAt(1, gradientTo());
  painter.setBrush(gradient);
  painter.drawEllipse(disc);

  // A light rim on the upper half gives the disc some depth.
  QLinearGradient gloss(disc.topLeft(), disc.bottomLeft());
  gloss.setColorAt(0, QColor(255, 255, 255, 70));
  gloss.setColorAt(0.5, QColor(255, 255, 255, 0));
  painter.setBrush(gloss);
  painter.drawEllipse(disc.adjusted(2, 2, -2, -2));

  // The play triangle, its visual centre slightly right of the disc's centre.
  const qreal side = diameter * 0.42;
  QPainterPath triangle;
  // The triangle reaches 0.87 of its side across, the height of an equilateral one, starting 0.38
  // side left of centre, so its tip sits 0.49 side to the right. A 69-unit disc gives a side of
  // about 29.
  const qreal left = centre.x() - side * 0.38;
  triangle.moveTo(left, centre.y() - side / 2);
  triangle.lineTo(left + side * 0.87, centre.y());
  triangle.lineTo(left, centre.y() + side / 2);
  triangle.closeSubpath();
  painter.setBrush(Qt::white);
  // A round-joined pen 12% of the side wide softens the corners.
  painter.setPen(QPen(Qt::white, side * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(triangle);

  if (hasFocus()) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(15, 125, 189, 150), 1.5, Qt::DotLine));
    painter.drawEllipse(disc.adjusted(-3, -3, 3, 3));
  }
}

void TStartButton::enterEvent(QEnterEvent* AEvent) {
  iconSize_ = kSize;
  update();
  QAbstractButton::enterEvent(AEvent);
}

void TStartButton::leaveEvent(QEvent* AEvent) {
  iconSize_ = kSize - 10;
  update();
  QAbstractButton::leaveEvent(AEvent);
}

void TStartButton::keyPressEvent(QKeyEvent* AEvent) {
  if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(AEvent);
}

}  // namespace lunavia::gui
