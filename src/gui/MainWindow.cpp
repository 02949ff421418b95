#include "MainWindow.h"

#include "system/LibSystem.h"

#include <QLabel>
#include <QVBoxLayout>

namespace lunavia::gui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Lunavia"));
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* version = new QLabel(QString::fromStdString(TLibSystem::Build()), central);
  version->setObjectName(QStringLiteral("lbVersao"));
  layout->addWidget(version, 0, Qt::AlignRight | Qt::AlignTop);
  setCentralWidget(central);
  resize(900, 600);
}

} // namespace lunavia::gui
