/*
 * Puts text on the system clipboard through Qt, giving a new QMimeData to the clipboard.
 */
#include "LibSOWindows.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace lunavia::gui {

void TLibSOWindows::CopiarTextoParaClipboard(const QString& ATexto) {
  auto* data = new QMimeData;
  data->setText(ATexto);
  QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace lunavia::gui
