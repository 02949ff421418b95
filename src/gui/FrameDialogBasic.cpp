/*
 * Implements the overlay dialog base: a frame that covers its parent window, dims it, centres
 * LayoutMain and keeps a stack of open dialogs through one static pointer. Start pushes the frame,
 * disables the previous dialog and installs an application-wide event filter. ShowFrameModal then
 * runs a local event loop that DisableModal or the destructor quits, and HideFrame pops the stack
 * through LeaveStack, re-enabling the dialog below. The filter sends the frame's own input through
 * DropOwnInput, which applies the input delay and press/release pairing, and it keeps keys aimed
 * at other widgets of the window away from them.
 */
#include "FrameDialogBasic.h"

#include "Colors.h"
#include "strings/LibStr.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>

namespace lunavia::gui {

namespace {

QPointer<TFrameDialogBasic>& Current() {
  // A QPointer clears itself when the current dialog is destroyed, so the top of the stack never
  // points at a deleted frame.
  static QPointer<TFrameDialogBasic> current;
  return current;
}

}  // namespace

TFrameDialogBasic::TFrameDialogBasic(QWidget* AOwner, QWidget* AParent)
    : QWidget(AParent), LayoutMain(new QWidget(this)), owner_(AOwner) {
  // During a base constructor metaObject() reports that base class, so each derived constructor
  // calls NameFrame again to take its own class name.
  NameFrame();
  LayoutMain->setObjectName(QStringLiteral("LayoutMain"));
  LayoutMain->resize(469, 202);
  setAttribute(Qt::WA_NoMousePropagation);
  setFocusPolicy(Qt::StrongFocus);
  FModalEnabled = true;
  ResetReturn();
  setVisible(false);
  // Watches the parent so the frame can follow its resizes (see eventFilter).
  if (AParent) AParent->installEventFilter(this);
}

TFrameDialogBasic::~TFrameDialogBasic() {
  // Pops the frame and ends the modal wait, so a pending ShowFrameModal returns.
  if (stacked_) LeaveStack();
  if (loop_) loop_->quit();
}

void TFrameDialogBasic::NameFrame() {
  QString name = QString::fromLatin1(metaObject()->className());
  // Drops namespace qualifiers, e.g. "lunavia::gui::TFrameDialogBox" becomes "TFrameDialogBox".
  name = name.mid(name.lastIndexOf(u':') + 1);
  setObjectName(QString::fromStdString(TLibStr::NameObject(name.toStdString())));
}

void TFrameDialogBasic::Start() {
  if (QWidget* parent = parentWidget()) setGeometry(parent->rect());
  setVisible(true);
  raise();
  FFrameDialogPrevious = Current();
  Current() = this;
  stacked_ = true;
  // Restarting the timer starts the kInputDelayMs window during which presses are ignored.
  shownAt_.start();
  pointerPressSeen_ = false;
  keysPressSeen_.clear();
  if (FFrameDialogPrevious) {
    FFrameDialogPrevious->SetOverlayFilled(false);
    FFrameDialogPrevious->setEnabled(false);
  }
  qApp->installEventFilter(this);
  LayoutContent();
  setFocus(Qt::OtherFocusReason);
}

void TFrameDialogBasic::ShowFrameModal() {
  Start();
  EnableModal();
  QPointer<TFrameDialogBasic> alive(this);
  QEventLoop loop;
  loop_ = &loop;
  if (FModalEnabled) loop.exec();
  // The frame may be deleted while the loop runs; its destructor has then already quit the loop.
  if (alive) loop_ = nullptr;
}

void TFrameDialogBasic::HideFrame() {
  if (stacked_) LeaveStack();
  setVisible(false);
  DisableModal();
}

void TFrameDialogBasic::LeaveStack() {
  stacked_ = false;
  qApp->removeEventFilter(this);
  // The previous dialog is restored as current only if this frame is still on top.
  if (Current() == this) Current() = FFrameDialogPrevious;
  if (FFrameDialogPrevious) {
    FFrameDialogPrevious->SetOverlayFilled(true);
    FFrameDialogPrevious->setEnabled(true);
    FFrameDialogPrevious->setFocus(Qt::OtherFocusReason);
  }
}

void TFrameDialogBasic::ResizeContent(qreal AWidth, qreal AHeight) {
  QSize size = LayoutMain->size();
  if (AWidth > 0) size.setWidth(qRound(AWidth));
  if (AHeight > 0) size.setHeight(qRound(AHeight));
  LayoutMain->resize(size);
  LayoutContent();
}

TFrameDialogBasic& TFrameDialogBasic::EnableModal() {
  FModalEnabled = true;
  return *this;
}

TFrameDialogBasic& TFrameDialogBasic::DisableModal() {
  FModalEnabled = false;
  if (loop_) loop_->quit();
  return *this;
}

TFrameDialogBasic& TFrameDialogBasic::ResetReturn() {
  FReturn = TDialogReturnValue{};
  return *this;
}

TFrameDialogBasic* TFrameDialogBasic::CurrentDialog() {
  return Current();
}

void TFrameDialogBasic::SetOverlayFilled(bool AFilled) {
  overlayFilled_ = AFilled;
  update();
}

void TFrameDialogBasic::LayoutContent() {
  LayoutMain->move((width() - LayoutMain->width()) / 2, (height() - LayoutMain->height()) / 2);
}

void TFrameDialogBasic::paintEvent(QPaintEvent*) {
  if (!overlayFilled_) return;
  QPainter painter(this);
  painter.fillRect(rect(), Argb(0x966495ED));
}

void TFrameDialogBasic::resizeEvent(QResizeEvent*) {
  LayoutContent();
}

void TFrameDialogBasic::mousePressEvent(QMouseEvent* AEvent) {
  AEvent->accept();
}

bool TFrameDialogBasic::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == parentWidget()) {
    if (AEvent->type() == QEvent::Resize && isVisible()) setGeometry(parentWidget()->rect());
    return false;
  }
  const QEvent::Type type = AEvent->type();
  // Only the topmost visible dialog filters anything.
  if (Current() != this || !isVisible()) return false;
  auto* target = qobject_cast<QWidget*>(AWatched);
  if (target && (target == this || isAncestorOf(target))) return DropOwnInput(AEvent);
  // Other widgets' mouse events are left alone; keys are the only input stopped from reaching
  // them.
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
    return false;
  // Keys aimed at other top-level windows pass untouched.
  if (!target || target->window() != window()) return false;
  // A key aimed at a widget beneath the overlay: bring it to the dialog instead.
  if (type == QEvent::KeyPress) setFocus(Qt::OtherFocusReason);
  return true;
}

bool TFrameDialogBasic::Mnemonic(QChar) {
  return false;
}

bool TFrameDialogBasic::AcceptsInput() const {
  return stacked_ && Current() == this && isVisible() && shownAt_.isValid() &&
         shownAt_.elapsed() >= kInputDelayMs;
}

bool TFrameDialogBasic::DropOwnInput(QEvent* AEvent) {
  switch (AEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // A double click counts as a press. The press is remembered only when it was accepted, so
      // that only its release passes.
      pointerPressSeen_ = AcceptsInput();
      return !pointerPressSeen_;
    case QEvent::MouseButtonRelease: {
      const bool seen = pointerPressSeen_;
      pointerPressSeen_ = false;
      return !seen;
    }
    case QEvent::ShortcutOverride: {
      // Keys go to the dialog's controls, never to a shortcut of the window beneath; Alt and
      // a letter is the dialog's own mnemonic and is not typed into a field.
      auto* key = static_cast<QKeyEvent*>(AEvent);
      // Qt::Key_A to Qt::Key_Z equal the upper-case ASCII codes, so Mnemonic receives 'A' to 'Z'.
      if (key->modifiers() == Qt::AltModifier && key->key() >= Qt::Key_A &&
          key->key() <= Qt::Key_Z) {
        swallowKey_ = key->key();
        if (!key->isAutoRepeat() && AcceptsInput())
          Mnemonic(QChar::fromLatin1(static_cast<char>(key->key())));
      }
      AEvent->accept();
      return true;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(AEvent);
      // The key press that follows a mnemonic's ShortcutOverride is dropped once, so the letter is
      // not typed.
      if (swallowKey_ != 0 && key->key() == swallowKey_) {
        swallowKey_ = 0;
        return true;
      }
      if (key->isAutoRepeat() || !AcceptsInput()) return true;
      keysPressSeen_.insert(key->key());
      return false;
    }
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(AEvent);
      if (key->isAutoRepeat()) return true;
      // remove returns whether the key was recorded, so a release passes only when its press got
      // through.
      return !keysPressSeen_.remove(key->key());
    }
    default:
      return false;
  }
}

bool TFrameDialogBasic::focusNextPrevChild(bool ANext) {
  QList<QWidget*> chain;
  for (QWidget* child : findChildren<QWidget*>())
    if (child->isVisibleTo(this) && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus))
      chain.append(child);
  if (chain.isEmpty()) return true;
  qsizetype index = chain.indexOf(QApplication::focusWidget());
  if (index < 0) {
    index = ANext ? 0 : chain.size() - 1;
  } else {
    // Wraps around: with three controls and focus on the first, going back gives (0 + 2) % 3 = 2.
    // Returning true keeps focus from leaving the dialog.
    index = (index + (ANext ? 1 : chain.size() - 1)) % chain.size();
  }
  chain[index]->setFocus(ANext ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

}  // namespace lunavia::gui
