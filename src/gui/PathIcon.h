#pragma once

#include <QColor>
#include <QPainterPath>
#include <QWidget>

namespace lunavia::gui {

/// A vector icon: path data drawn with a fill colour, a stroke colour and an opacity, scaled
/// to the widget's size (icons on the 24-unit grid keep the grid's margins; other paths are
/// fitted by their bounds). It never takes pointer input: clicks go to its parent.
class TPathIcon : public QWidget {
  Q_OBJECT

public:
  explicit TPathIcon(QWidget* AParent = nullptr);

  void setData(const QString& AData);
  const QString& data() const { return data_; }
  bool isEmpty() const { return path_.isEmpty(); }

  void setFillColor(const QColor& AColor);
  QColor fillColor() const { return fill_; }
  void setStrokeColor(const QColor& AColor);
  QColor strokeColor() const { return stroke_; }
  void setOpacity(qreal AOpacity);
  qreal opacity() const { return opacity_; }

  /// Draws a path into `ARect` the way the widget does.
  static void Paint(QPainter& APainter, const QPainterPath& APath, const QRectF& ARect,
                    const QColor& AFill, const QColor& AStroke, qreal AOpacity);

protected:
  void paintEvent(QPaintEvent* AEvent) override;

private:
  QString data_;
  QPainterPath path_;
  QColor fill_ = Qt::black;
  QColor stroke_ = Qt::transparent;
  qreal opacity_ = 0.6;
};

}  // namespace lunavia::gui
