/*
 * Implements the message service. Each Execute overload builds a styling callback and passes it to
 * Run. Run lays a TFrameDialogMessage over the owner form and applies the title, the text, the
 * style and the buttons, in that order. It then shows the frame modally and returns the button
 * pressed. The owner is kept in a function-local static QPointer, so a form that has been
 * destroyed reads back as null, and the active window is used in its place.
 */
#include "LibMensagem.h"

#include "FrameDialogMessage.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

#include <functional>
#include <stdexcept>

namespace lunavia::gui {

namespace {

QPointer<QWidget>& OwnerForm() {
  static QPointer<QWidget> form;
  return form;
}

QWidget* OwnerOrActive() {
  QWidget* owner = OwnerForm();
  if (!owner) owner = QApplication::activeWindow();
  // With no owner form and no active window, the message cannot be shown and the caller gets an
  // exception.
  if (!owner) throw std::runtime_error("Não há uma janela aberta para exibir a mensagem.");
  return owner;
}

TDialogButton Run(const QString& ATitle, const QString& AMessage, TDialogButtons AButtons,
                  const std::function<void(TFrameDialogMessage&)>& AStyle) {
  QWidget* owner = OwnerOrActive();
  // The QPointer and the scope guard work as in TFrameServidorMySQL::Editar. A frame destroyed
  // while shown makes Run return Cancel.
  QPointer<TFrameDialogMessage> frame = new TFrameDialogMessage(owner, owner);
  const auto release = qScopeGuard([&frame] { delete frame.data(); });
  frame->setTitle(ATitle);
  frame->setText(AMessage);
  AStyle(*frame);
  frame->setButtons(AButtons);
  frame->setMaxHeight(owner->height() - 20);
  frame->setMaxWidth(owner->width() - 20);
  frame->ShowFrameModal();
  return frame ? frame->ReturnDialogButton() : lunavia::btCancel;
}

}  // namespace

void TLibMensagem::setForm(QWidget* AValue) {
  OwnerForm() = AValue;
}

QWidget* TLibMensagem::Form() {
  return OwnerForm();
}

TDialogButton TLibMensagem::Execute(const QString& ATitle, const QString& AMessage,
                                    TDialogTypeMessage AType, TDialogButtons AButtons) {
  return Run(ATitle, AMessage, AButtons,
             [AType](TFrameDialogMessage& AFrame) { AFrame.setType(AType); });
}

TDialogButton TLibMensagem::Execute(const QString& ATitle, const QString& AMessage,
                                    TDialogTypeMessage AType) {
  return Execute(ATitle, AMessage, AType, {lunavia::btOk});
}

TDialogButton TLibMensagem::Execute(const QString& ATitle, const QString& AMessage,
                                    bool AClipboard) {
  // A true AClipboard gives Copy alone in place of OK.
  return Execute(ATitle, AMessage, lunavia::tmInformation,
                 AClipboard ? TDialogButtons{lunavia::btCopy} : TDialogButtons{lunavia::btOk});
}

TDialogButton TLibMensagem::Execute(const QString& ATitle, const QString& AMessage,
                                    const QString& AIcon, TDialogButtons AButtons) {
  return Execute(ATitle, AMessage, AButtons, AIcon, QColor::fromRgba(0xFF000000),
                 QColor::fromRgba(0x00000000), 0.6);
}

TDialogButton TLibMensagem::Execute(const QString& ATitle, const QString& AMessage,
                                    TDialogButtons AButtons, const QString& AIcon,
                                    const QColor& AFillColorIcon, const QColor& AStrokeColorIcon,
                                    qreal AOpacityIcon) {
  // Capturing by reference works here because Run calls the style callback before it returns.
  return Run(ATitle, AMessage, AButtons, [&](TFrameDialogMessage& AFrame) {
    AFrame.setTypeCustom(AIcon, AFillColorIcon, AStrokeColorIcon, AOpacityIcon);
  });
}

void ShowErrorMessage(const QString& AMessage) {
  try {
    // The catch below takes every exception, including the runtime_error thrown when there is no
    // window.
    TLibMensagem::Execute(QStringLiteral("Lunavia"), AMessage, lunavia::tmError);
  } catch (...) {
    // Nowhere to show it: the error is dropped rather than ending the program.
  }
}

}  // namespace lunavia::gui
