#pragma once

#include <QAbstractButton>
#include <QColor>

namespace lunavia::gui {

/// The round start button: a disc with a two-colour gradient and a white "play" triangle,
/// casting a soft shadow. The gradient is blue when the inputs are ready and grey otherwise;
/// the button stays clickable either way. The icon grows to the full button size under the
/// pointer and shrinks back by 10 when it leaves.
class TStartButton : public QAbstractButton {
  Q_OBJECT

public:
  explicit TStartButton(QWidget* AParent = nullptr);

  void setReady(bool AReady);
  bool isReady() const { return ready_; }
  /// The gradient's two stops (ARGB): FF0F7DBD to FF15D4ED ready, FF656565 to FFE0E0E0 not.
  QColor gradientFrom() const;
  QColor gradientTo() const;
  /// The icon's current size (75 at rest, 85 under the pointer).
  int iconSize() const { return iconSize_; }

  static constexpr int kSize = 85;

protected:
  void paintEvent(QPaintEvent* AEvent) override;
  void enterEvent(QEnterEvent* AEvent) override;
  void leaveEvent(QEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;

private:
  bool ready_ = false;
  int iconSize_ = kSize - 10;
};

}  // namespace lunavia::gui
