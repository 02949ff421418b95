#pragma once

#include "DialogEnum.h"

#include <QColor>
#include <QString>

class QWidget;

namespace lunavia::gui {

/// The message dialog service: every question, warning, error and notice is laid as a
/// TFrameDialogMessage over the owner form and blocks the caller (serving events) until a
/// button is pressed. Must be called on the user-interface thread.
class TLibMensagem {
public:
  TLibMensagem() = delete;

  /// The form over which every later dialog is laid. Until it is set (or after that form is
  /// gone) the application's active window is used.
  static void setForm(QWidget* AValue);
  static QWidget* Form();

  /// Title, text, the type's icon and title colour, exactly the buttons of `AButtons`.
  /// Throws std::invalid_argument for tmCustom, and std::runtime_error when there is no
  /// window to lay the dialog over.
  static TDialogButton Execute(const QString& ATitle, const QString& AMessage,
                               TDialogTypeMessage AType, TDialogButtons AButtons);
  /// As above with OK alone.
  static TDialogButton Execute(const QString& ATitle, const QString& AMessage,
                               TDialogTypeMessage AType);
  /// Information with Copy (which puts the text on the clipboard) or with OK.
  static TDialogButton Execute(const QString& ATitle, const QString& AMessage, bool AClipboard);
  /// A custom icon in black, no stroke, opacity 0.6.
  static TDialogButton Execute(const QString& ATitle, const QString& AMessage, const QString& AIcon,
                               TDialogButtons AButtons);
  /// A custom icon with the given colours; the title bar keeps its default blue.
  static TDialogButton Execute(const QString& ATitle, const QString& AMessage,
                               TDialogButtons AButtons, const QString& AIcon,
                               const QColor& AFillColorIcon, const QColor& AStrokeColorIcon,
                               qreal AOpacityIcon);
};

/// The program's standard display of an error that ended an action: an error dialog titled
/// "Lunavia" with the error's message and OK. Never throws.
void ShowErrorMessage(const QString& AMessage);

}  // namespace lunavia::gui
