#pragma once

namespace lunavia::gui {

/// Installs Qt's own Brazilian Portuguese texts (file dialogs, context menus, standard
/// buttons) in the running application; they live as long as it. Returns false when the
/// translation files are not installed (package qt6-translations-l10n), leaving English.
bool InstalarTraducoesQt();

}  // namespace lunavia::gui
