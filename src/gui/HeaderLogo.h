#pragma once

#include <QWidget>

namespace lunavia::gui {

/// The picture at the left of the window's header: a head-office database and two branch
/// databases meeting in the cloud, drawn in the program's blues.
class THeaderLogo : public QWidget {
  Q_OBJECT

public:
  explicit THeaderLogo(QWidget* AParent = nullptr);
  QSize sizeHint() const override { return QSize(215, 91); }

protected:
  void paintEvent(QPaintEvent* AEvent) override;
};

}  // namespace lunavia::gui
