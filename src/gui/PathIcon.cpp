/*
 * Draws one parsed path into a widget or into any painter. setData parses the text once and caches
 * the path, and the setters store colours and opacity and request a repaint. paintEvent hands all
 * of it to the static Paint.
 */
#include "PathIcon.h"

#include "PathParser.h"

#include <QPainter>

namespace lunavia::gui {

TPathIcon::TPathIcon(QWidget* AParent) : QWidget(AParent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
}

void TPathIcon::setData(const QString& AData) {
  data_ = AData;
  path_ = PathFromData(AData);
  update();
}

void TPathIcon::setFillColor(const QColor& AColor) {
  fill_ = AColor;
  update();
}

void TPathIcon::setStrokeColor(const QColor& AColor) {
  stroke_ = AColor;
  update();
}

void TPathIcon::setOpacity(qreal AOpacity) {
  opacity_ = AOpacity;
  update();
}

void TPathIcon::Paint(QPainter& APainter, const QPainterPath& APath, const QRectF& ARect,
                      const QColor& AFill, const QColor& AStroke, qreal AOpacity) {
  if (APath.isEmpty() || ARect.isEmpty()) return;
  QRectF bounds = APath.boundingRect();
  const QRectF grid(0, 0, 24, 24);
  // Paths within the 24-unit grid, with 1 unit of slack, are scaled as the whole grid so they keep
  // its margins: bounds 2..22 in a 48-unit rect give scale 2, not 2.4.
  if (grid.adjusted(-1, -1, 1, 1).contains(bounds)) bounds = grid;
  const qreal scale = std::min(ARect.width() / bounds.width(), ARect.height() / bounds.height());
  APainter.save();
  APainter.setRenderHint(QPainter::Antialiasing);
  APainter.setOpacity(APainter.opacity() * AOpacity);
  APainter.translate(ARect.center());
  APainter.scale(scale, scale);
  APainter.translate(-bounds.center());
  // A pen width of 1/scale gives a stroke one device unit wide after scaling. A fully transparent
  // stroke colour draws no outline.
  APainter.setPen(AStroke.alpha() == 0 ? QPen(Qt::NoPen) : QPen(AStroke, 1.0 / scale));
  APainter.setBrush(AFill);
  APainter.drawPath(APath);
  APainter.restore();
}

void TPathIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Paint(painter, path_, QRectF(rect()), fill_, stroke_, opacity_);
}

}  // namespace lunavia::gui
