#include "FileDialogs.h"

#include <QFileDialog>

namespace lunavia::gui {

QString ChooseSaveFileName(QWidget* AParent, const QString& AFilter, const QString& AExtension) {
  QFileDialog dialog(AParent, QStringLiteral("Salvar como"), QString(), AFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(AExtension);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

std::string TSaveFileChoice::ChooseSaveFile(const std::string& defaultExtension) {
  return ChooseSaveFileName(parent_, filter_, QString::fromStdString(defaultExtension))
      .toStdString();
}

}  // namespace lunavia::gui
