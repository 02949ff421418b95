/*
 * Wraps QFileDialog in save mode and adapts it to the interaction interface, so TSaveFileChoice
 * can supply a file name using its stored parent and filter.
 */
#include "FileDialogs.h"

#include <QDir>
#include <QFileDialog>

namespace lunavia::gui {

QString ChooseSaveFileName(QWidget* AParent, const QString& AFilter, const QString& AExtension,
                           const QString& AFolder, const QString& ASuggestedName) {
  QFileDialog dialog(AParent, QStringLiteral("Salvar como"), QString(), AFilter);
  dialog.setObjectName(QStringLiteral("SaveDialogTXT"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(AExtension);
  // An empty or missing folder leaves the dialog at its own starting directory.
  if (!AFolder.isEmpty() && QDir(AFolder).exists()) dialog.setDirectory(AFolder);
  if (!ASuggestedName.isEmpty()) dialog.selectFile(ASuggestedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

std::string TSaveFileChoice::ChooseSaveFile(const std::string& defaultExtension) {
  // No folder or suggested name is passed, and a cancel comes back as an empty std::string.
  return ChooseSaveFileName(parent_, filter_, QString::fromStdString(defaultExtension))
      .toStdString();
}

}  // namespace lunavia::gui
