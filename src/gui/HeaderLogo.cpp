/*
 * Paints the header picture on a fixed 215 by 91 widget with a translucent background. It draws a
 * cloud outline made of merged ellipses, dashed curves from the drum positions to the cloud, and
 * two circular arrows inside the cloud. The three database drums are painted last, so they cover
 * the ends of the dashed links. DrawCylinder scales its lid, bands and letter from the rectangle
 * it is given, so the large drum and the small drums share one drawing.
 */
#include "HeaderLogo.h"

#include "Colors.h"

#include <QPainter>
#include <QPainterPath>

namespace lunavia::gui {

namespace {

/// A database drum with its top at `ATop`.
void DrawCylinder(QPainter& APainter, const QRectF& ABody, const QString& ALetter) {
  // The lid's height is 28% of the width; for example, a drum 38 wide gets a lid 10.64 high. Half
  // of that is how far the top and bottom curves dip.
  const qreal lid = ABody.width() * 0.28;
  QPainterPath body;
  // The outline runs down the left side and along the lower half of the bottom ellipse. It then
  // goes up the right side and back along the lower half of the top ellipse, which is filled
  // separately below.
  body.moveTo(ABody.left(), ABody.top() + lid / 2);
  body.lineTo(ABody.left(), ABody.bottom() - lid / 2);
  body.arcTo(QRectF(ABody.left(), ABody.bottom() - lid, ABody.width(), lid), 180, 180);
  body.lineTo(ABody.right(), ABody.top() + lid / 2);
  body.arcTo(QRectF(ABody.left(), ABody.top(), ABody.width(), lid), 0, -180);
  body.closeSubpath();

  QLinearGradient side(ABody.topLeft(), ABody.topRight());
  side.setColorAt(0, Argb(0xFF0B5F93));
  side.setColorAt(0.45, Argb(0xFF0F7DBD));
  side.setColorAt(1, Argb(0xFF0A5686));
  APainter.setPen(Qt::NoPen);
  APainter.setBrush(side);
  APainter.drawPath(body);

  // Bands between the stacked disks.
  APainter.setPen(QPen(QColor(255, 255, 255, 90), 1.2));
  APainter.setBrush(Qt::NoBrush);
  // Bands sit at 42% and 70% of the height below the lid, each drawn as the lower half of a
  // lid-sized ellipse. For the 56-high drum, 45.36 times 0.42 puts the first band about 19 pixels
  // below its top. drawArc takes sixteenths of a degree.
  for (qreal f : {0.42, 0.7}) {
    const qreal y = ABody.top() + (ABody.height() - lid) * f;
    APainter.drawArc(QRectF(ABody.left(), y, ABody.width(), lid), 180 * 16, 180 * 16);
  }

  QLinearGradient top(ABody.topLeft(), ABody.topRight());
  top.setColorAt(0, Argb(0xFF15D4ED));
  top.setColorAt(1, Argb(0xFF5FE3F3));
  APainter.setPen(QPen(Argb(0xFF0F7DBD), 1));
  APainter.setBrush(top);
  APainter.drawEllipse(QRectF(ABody.left(), ABody.top(), ABody.width(), lid));

  QFont font = APainter.font();
  // The letter's size is 42% of the width, truncated: 38 gives 15 pixels, and 28 gives 11 (from
  // 11.76).
  font.setPixelSize(static_cast<int>(ABody.width() * 0.42));
  font.setBold(true);
  APainter.setFont(font);
  APainter.setPen(QColor(255, 255, 255, 230));
  // The letter is centred in the part of the body below the lid.
  APainter.drawText(QRectF(ABody.left(), ABody.top() + lid, ABody.width(), ABody.height() - lid),
                    Qt::AlignCenter, ALetter);
}

}  // namespace

THeaderLogo::THeaderLogo(QWidget* AParent) : QWidget(AParent) {
  setFixedSize(215, 91);
  // The translucent background lets the parent's gradient show everywhere the logo paints nothing.
  setAttribute(Qt::WA_TranslucentBackground);
}

void THeaderLogo::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);

  // The cloud in the middle.
  QPainterPath cloud;
  // WindingFill followed by simplified merges the overlapping ellipses and the rounded rectangle
  // into one outline, so the stroke goes only around the outside and not across the overlaps.
  cloud.setFillRule(Qt::WindingFill);
  cloud.addEllipse(QRectF(78, 24, 34, 30));
  cloud.addEllipse(QRectF(96, 14, 38, 38));
  cloud.addEllipse(QRectF(120, 28, 26, 24));
  cloud.addRoundedRect(QRectF(78, 38, 68, 18), 9, 9);
  const QPainterPath outline = cloud.simplified();
  QLinearGradient sky(0, 14, 0, 56);
  sky.setColorAt(0, QColor(255, 255, 255));
  sky.setColorAt(1, Argb(0xFFD4F3F9));
  painter.setPen(QPen(Argb(0xFF15B7DA), 2));
  painter.setBrush(sky);
  painter.drawPath(outline);

  // Links from the databases to the cloud.
  QPen link(Argb(0xFF15A3D8), 2, Qt::DashLine, Qt::RoundCap);
  // Dash lengths are counted in pen widths, so at width 2 this is a 4-pixel dash and a 5-pixel
  // gap.
  link.setDashPattern({2.0, 2.5});
  painter.setPen(link);
  painter.setBrush(Qt::NoBrush);
  QPainterPath links;
  // Each moveTo starts a separate curve. One runs from the large drum's right edge at x 52 into
  // the cloud, and two run from the cloud to the small drums' left edge at x 172.
  links.moveTo(52, 50);
  links.cubicTo(62, 50, 70, 48, 80, 46);
  links.moveTo(145, 44);
  links.cubicTo(158, 44, 166, 34, 172, 30);
  links.moveTo(145, 50);
  links.cubicTo(158, 52, 166, 62, 172, 66);
  painter.drawPath(links);

  // Sync arrows inside the cloud.
  painter.setPen(QPen(Argb(0xFF0F7DBD), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // Two 150-degree arcs of one circle leave 30-degree gaps on the right and left, where the two
  // triangular heads are drawn.
  painter.drawArc(QRectF(102, 27, 22, 22), 30 * 16, 150 * 16);
  painter.drawArc(QRectF(102, 27, 22, 22), 210 * 16, 150 * 16);
  painter.setBrush(Argb(0xFF0F7DBD));
  QPolygonF headTop({{102.2, 33.5}, {99.0, 39.5}, {105.8, 38.6}});
  QPolygonF headBottom({{123.8, 42.5}, {127.0, 36.5}, {120.2, 37.4}});
  painter.drawPolygon(headTop);
  painter.drawPolygon(headBottom);

  // Head office (large) and branches (small).
  DrawCylinder(painter, QRectF(14, 20, 38, 56), QStringLiteral("M"));
  DrawCylinder(painter, QRectF(172, 10, 28, 38), QStringLiteral("F"));
  DrawCylinder(painter, QRectF(172, 50, 28, 38), QStringLiteral("F"));
}

}  // namespace lunavia::gui
