/*
 * A progress-ring widget. Each setter stores its value and calls update(), so the next paintEvent
 * draws with it: first a faint full track, then the gradient arc. TLibFMXArc::SetAngle drives a
 * gauge from a step count through run::GaugeEndAngle and run::GaugePercent.
 */
#include "ArcGauge.h"

#include "Colors.h"
#include "run/Gauge.h"

#include <QPainter>

namespace lunavia::gui {

TArcGauge::TArcGauge(QWidget* AParent)
    : QWidget(AParent), from_(Argb(0xFF0F7DBD)), to_(Argb(0xFF15D4ED)) {
  setAttribute(Qt::WA_TranslucentBackground);
}

void TArcGauge::setRotationAngle(float AValue) {
  rotation_ = AValue;
  update();
}

void TArcGauge::setStartAngle(float AValue) {
  start_ = AValue;
  update();
}

void TArcGauge::setEndAngle(float AValue) {
  end_ = AValue;
  update();
}

void TArcGauge::setStrokeThickness(qreal AValue) {
  thickness_ = AValue;
  update();
}

void TArcGauge::setColors(const QColor& AFrom, const QColor& ATo) {
  from_ = AFrom;
  to_ = ATo;
  update();
}

void TArcGauge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The pen is centred on the ellipse path, so the ring is inset by half the stroke plus a pixel
  // to keep it inside the widget; a thickness of 8 gives an inset of 5.
  const qreal inset = thickness_ / 2 + 1;
  const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);

  painter.setPen(QPen(QColor(15, 125, 189, 28), thickness_));
  painter.drawEllipse(ring);

  const float sweep = std::clamp(end_, -360.0f, 360.0f);
  // A zero sweep leaves only the track showing.
  if (sweep == 0) return;
  QLinearGradient gradient(ring.topLeft(), ring.bottomRight());
  gradient.setColorAt(0, from_);
  gradient.setColorAt(1, to_);
  painter.setPen(QPen(QBrush(gradient), thickness_, Qt::SolidLine, Qt::RoundCap));
  // Qt counts angles counter-clockwise in sixteenths of a degree.
  const int startQt = qRound(-(rotation_ + start_) * 16);
  // Negating turns clockwise degrees into Qt's counter-clockwise ones. For example, rotation 90
  // with start 0 gives startQt -1440 (6 o'clock), and a sweep of 90 gives spanQt -1440, drawn
  // clockwise.
  const int spanQt = qRound(-sweep * 16);
  painter.drawArc(ring, startQt, spanQt);
}

int TLibFMXArc::SetAngle(TArcGauge& AArc, int AMaxStep, int AStep, float ARotationAngle) {
  AArc.setRotationAngle(ARotationAngle);
  AArc.setStartAngle(0);
  AArc.setEndAngle(run::GaugeEndAngle(AMaxStep, AStep));
  return run::GaugePercent(AMaxStep, AStep);
}

}  // namespace lunavia::gui
