/*
 * Builds the dialog's bottom bar: one icon button per table entry, created once in table order and
 * kept in FLayoutsButton, indexed by button value. Which of them are visible follows the
 * FDialogButtons set. Every press, whether by mouse, Escape, Enter or an Alt letter, goes through
 * ButtonClick. ButtonClick records the button, hides the dialog, then calls the ButtonPressed
 * hook. The keyboard paths refuse to press anything while the bar is disabled. LayoutBox keeps the
 * bar pinned to the bottom of the box.
 */
#include "FrameDialogReturn.h"

#include "Colors.h"
#include "IconButton.h"
#include "PathData.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace lunavia::gui {

namespace {

// One bar entry: its button value, object name, tooltip text, Alt letter (upper case), icon path
// source and ARGB icon colour.
struct ButtonDesign {
  TDialogButton button;
  const char* name;
  const char* hint;
  char mnemonic;
  QString (*icon)();
  std::uint32_t color;
};

/// The bar's child order; the icons' colours: Confirm green, Cancel and Abort red, Help
/// blue, the others black.
const ButtonDesign kButtons[] = {
    {lunavia::btOk, "LayoutOK", "OK", 'O', &TLibPathDataButtons::OK, 0xFF000000},
    {lunavia::btYes, "LayoutYes", "Sim", 'S', &TLibPathDataButtons::Yes, 0xFF000000},
    {lunavia::btNo, "LayoutNo", "Não", 'N', &TLibPathDataButtons::No, 0xFF000000},
    {lunavia::btConfirm, "LayoutConfirm", "Confirmar", 'C', &TLibPathDataButtons::Confirm,
     0xFF008000},
    {lunavia::btCancel, "LayoutCancel", "Cancelar", 'A', &TLibPathDataButtons::Cancel, 0xFFFF0000},
    {lunavia::btAbort, "LayoutAbort", "Abortar", 'B', &TLibPathDataButtons::Abort, 0xFFFF0000},
    {lunavia::btRetry, "LayoutRetry", "Tentar novamente", 'T', &TLibPathDataButtons::Retry,
     0xFF000000},
    {lunavia::btSync, "LayoutSync", "Sincronizar", 'I', &TLibPathDataButtons::Sync, 0xFF000000},
    {lunavia::btCopy, "LayoutCopy", "Copiar", 'P', &TLibPathDataButtons::Copy, 0xFF000000},
    {lunavia::btClose, "LayoutClose", "Fechar", 'F', &TLibPathDataButtons::Close, 0xFF000000},
    {lunavia::btHelp, "LayoutHelp", "Ajuda", 'J', &TLibPathDataButtons::Help, 0xFF0000FF},
    {lunavia::btSave, "LayoutSave", "Salvar", 'L', &TLibPathDataButtons::Save, 0xFF000000},
};

}  // namespace

TFrameDialogReturn::TFrameDialogReturn(QWidget* AOwner, QWidget* AParent)
    : TFrameDialogBox(AOwner, AParent) {
  NameFrame();
  LayoutCloseButton->setVisible(false);

  LayoutButtons = new QWidget(recBackground);
  LayoutButtons->setObjectName(QStringLiteral("LayoutButtons"));
  auto* layout = new QHBoxLayout(LayoutButtons);
  // The stretch added first pushes the buttons to the right, and the 10-pixel right margin keeps
  // the last button off the edge.
  layout->setContentsMargins(0, 0, 10, 0);
  layout->setSpacing(0);
  layout->addStretch(1);
  for (const ButtonDesign& design : kButtons) {
    auto* area = new TIconButton(kButtonBarHeight, 30, LayoutButtons);
    area->setObjectName(QString::fromLatin1(design.name));
    area->setToolTip(QStringLiteral("%1 (Alt+%2)")
                         .arg(QString::fromUtf8(design.hint), QChar::fromLatin1(design.mnemonic)));
    // The first six characters ("Layout") become "Path", so "LayoutOK" names its icon "PathOK".
    area->icon()->setObjectName(QString::fromLatin1(design.name).replace(0, 6, "Path"));
    area->icon()->setData(design.icon());
    area->icon()->setFillColor(Argb(design.color));
    area->icon()->setOpacity(0.6);
    layout->addWidget(area);
    const TDialogButton button = design.button;
    connect(area, &QAbstractButton::clicked, this, [this, button] { ButtonClick(button); });
    // Indexed by the button's value; ApplyButtons and ButtonOf walk that index as 0 to 11.
    FLayoutsButton[button] = area;
  }
  // Starts with no buttons shown and btCancel as the answer.
  setButtons({});
  Reset();
  LayoutBox();
}

TFrameDialogReturn& TFrameDialogReturn::AddButton(TDialogButton AButton) {
  // Values outside 0..15 are ignored. For example, adding button 3 to the bits 0b0001 gives
  // 0b1001.
  if (AButton >= 0 && AButton <= 15) {
    FDialogButtons =
        ButtonsFromBits(static_cast<std::uint16_t>(FDialogButtons.Bits() | (1u << AButton)));
    ApplyButtons();
  }
  return *this;
}

TFrameDialogReturn& TFrameDialogReturn::RemoveButton(TDialogButton AButton) {
  if (AButton >= 0 && AButton <= 15) {
    FDialogButtons =
        ButtonsFromBits(static_cast<std::uint16_t>(FDialogButtons.Bits() & ~(1u << AButton)));
    ApplyButtons();
  }
  return *this;
}

TFrameDialogReturn& TFrameDialogReturn::setButtons(TDialogButtons AButtons) {
  for (TIconButton* area : FLayoutsButton) area->setVisible(false);
  FDialogButtons = AButtons;
  ApplyButtons();
  return *this;
}

void TFrameDialogReturn::ApplyButtons() {
  // Every one of the twelve areas is set from the set, so the call also hides buttons that were
  // removed. activate() repositions the bar at once instead of on a later event.
  for (int b = 0; b < 12; ++b)
    FLayoutsButton[b]->setVisible(FDialogButtons.Contains(static_cast<TDialogButton>(b)));
  LayoutButtons->layout()->activate();
}

void TFrameDialogReturn::Reset() {
  // btCancel stays the answer when the dialog closes without a press.
  FDialogButton = lunavia::btCancel;
  ResetReturn();
}

void TFrameDialogReturn::ButtonClick(TDialogButton AButton) {
  // Order matters: ButtonPressed overrides see the recorded answer and a dialog that is already
  // hidden.
  FDialogButton = AButton;
  HideFrame();
  ButtonPressed(AButton);
}

void TFrameDialogReturn::ButtonPressed(TDialogButton) {}

QChar TFrameDialogReturn::MnemonicOf(TDialogButton AButton) {
  for (const ButtonDesign& design : kButtons)
    if (design.button == AButton) return QChar::fromLatin1(design.mnemonic);
  // A button outside the table gets a null QChar.
  return {};
}

// Walks the table order and returns the first shown button that is not No, Cancel or Abort. For
// example, {OK, Cancel} gives OK and {No, Cancel} gives No. Close is not skipped, so {Copy, Close}
// gives Copy.
TIconButton* TFrameDialogReturn::DefaultButton() const {
  TIconButton* first = nullptr;
  for (const ButtonDesign& design : kButtons) {
    if (!FDialogButtons.Contains(design.button)) continue;
    if (!first) first = FLayoutsButton[design.button];
    switch (design.button) {
      case lunavia::btNo:
      case lunavia::btCancel:
      case lunavia::btAbort:
        continue;
      default:
        return FLayoutsButton[design.button];
    }
  }
  return first;
}

// Priority list first: {Yes, No} gives No. Failing that, a single shown button is the way out, so
// {Help} gives Help. Two or more outside the list, such as {Retry, Sync}, give -1.
int TFrameDialogReturn::EscapeOf(TDialogButtons AButtons) {
  for (TDialogButton button :
       {lunavia::btNo, lunavia::btCancel, lunavia::btAbort, lunavia::btClose, lunavia::btOk})
    if (AButtons.Contains(button)) return button;
  int only = -1;
  for (int b = 0; b < 12; ++b) {
    if (!AButtons.Contains(static_cast<TDialogButton>(b))) continue;
    if (only >= 0) return -1;
    only = b;
  }
  return only;
}

TIconButton* TFrameDialogReturn::EscapeButton() const {
  const int button = EscapeOf(FDialogButtons);
  return button >= 0 ? FLayoutsButton[button] : nullptr;
}

void TFrameDialogReturn::PressEscape() {
  TIconButton* area = EscapeButton();
  // isEnabledTo(this) also requires every ancestor up to the dialog to be enabled. A disabled bar
  // blocks Escape.
  if (!area || !area->isEnabledTo(this) || !LayoutButtons->isEnabled()) return;
  const int button = ButtonOf(area);
  if (button >= 0) ButtonClick(static_cast<TDialogButton>(button));
}

int TFrameDialogReturn::ButtonOf(const QWidget* AArea) const {
  for (int b = 0; b < 12; ++b)
    if (FLayoutsButton[b] == AArea) return b;
  return -1;
}

void TFrameDialogReturn::Start() {
  TFrameDialogBox::Start();
  if (TIconButton* area = DefaultButton()) area->setFocus(Qt::OtherFocusReason);
}

void TFrameDialogReturn::keyPressEvent(QKeyEvent* AEvent) {
  const int key = AEvent->key();
  // Escape counts only without modifiers, so combinations such as Shift+Escape reach the base
  // class.
  if (key == Qt::Key_Escape && AEvent->modifiers() == Qt::NoModifier) {
    PressEscape();
    return;
  }
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && LayoutButtons->isEnabled()) {
    // The focus is on no button (a click on the box took it): Enter answers the default.
    TIconButton* area = DefaultButton();
    // With no buttons shown, DefaultButton is null and ButtonOf gives -1, so Enter falls through
    // to the base class.
    const int button = ButtonOf(area);
    if (button >= 0 && area->isEnabledTo(this)) {
      ButtonClick(static_cast<TDialogButton>(button));
      return;
    }
  }
  TFrameDialogBox::keyPressEvent(AEvent);
}

bool TFrameDialogReturn::Mnemonic(QChar ALetter) {
  if (!LayoutButtons->isEnabled()) return false;
  for (const ButtonDesign& design : kButtons) {
    // Compares upper case, so Alt+o and Alt+O both press OK. The table's letters are unique, so at
    // most one shown button can match; if it is disabled, the letter is consumed as unhandled.
    if (QChar::fromLatin1(design.mnemonic) != ALetter.toUpper() ||
        !FDialogButtons.Contains(design.button))
      continue;
    if (!FLayoutsButton[design.button]->isEnabledTo(this)) return false;
    ButtonClick(design.button);
    return true;
  }
  return false;
}

void TFrameDialogReturn::LayoutBox() {
  TFrameDialogBox::LayoutBox();
  // Returns while the bar does not exist yet. After that the bar spans the full width along the
  // bottom 41 pixels.
  if (!LayoutButtons) return;
  LayoutButtons->setGeometry(0, recBackground->height() - kButtonBarHeight, recBackground->width(),
                             kButtonBarHeight);
}

}  // namespace lunavia::gui
