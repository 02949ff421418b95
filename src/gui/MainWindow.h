#pragma once

#include <QMainWindow>

namespace lunavia::gui {

/// The program's single window.
class MainWindow : public QMainWindow {
  Q_OBJECT

public:
  explicit MainWindow(QWidget* parent = nullptr);
};

} // namespace lunavia::gui
