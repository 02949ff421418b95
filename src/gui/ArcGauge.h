#pragma once

#include <QColor>
#include <QWidget>

namespace lunavia::gui {

/// A progress ring: a pale track and, over it, an arc with a two-colour gradient stroke and
/// round ends. Angles are in degrees, clockwise, 0 at 3 o'clock; the arc starts at rotation
/// + start angle and sweeps over the end angle (clamped to one full turn when drawn).
class TArcGauge : public QWidget {
  Q_OBJECT

public:
  explicit TArcGauge(QWidget* AParent = nullptr);

  void setRotationAngle(float AValue);
  void setStartAngle(float AValue);
  void setEndAngle(float AValue);
  float rotationAngle() const { return rotation_; }
  float startAngle() const { return start_; }
  float endAngle() const { return end_; }
  void setStrokeThickness(qreal AValue);
  void setColors(const QColor& AFrom, const QColor& ATo);

protected:
  void paintEvent(QPaintEvent* AEvent) override;

private:
  float rotation_ = 0;
  float start_ = 0;
  float end_ = 0;
  qreal thickness_ = 8;
  QColor from_;
  QColor to_;
};

/// The gauge operation of the window.
class TLibFMXArc {
public:
  TLibFMXArc() = delete;
  /// Sets the arc's rotation to `ARotationAngle`, its start to 0 and its sweep to AStep
  /// times (360 / AMaxStep); returns AStep / AMaxStep * 100 cut to an integer (0 for a
  /// maximum of 0 or less, which draws no arc).
  static int SetAngle(TArcGauge& AArc, int AMaxStep, int AStep, float ARotationAngle);
};

}  // namespace lunavia::gui
