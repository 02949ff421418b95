#pragma once

#include <QString>

namespace lunavia::gui {

/// The operating system's services the window needs.
class TLibSOWindows {
public:
  TLibSOWindows() = delete;
  /// Puts `ATexto` on the system clipboard as Unicode text, replacing what it held.
  static void CopiarTextoParaClipboard(const QString& ATexto);
};

}  // namespace lunavia::gui
