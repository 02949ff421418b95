#include "FrameDialogReturn.h"

#include "Colors.h"
#include "IconButton.h"
#include "PathData.h"

#include <QHBoxLayout>

namespace lunavia::gui {

namespace {

struct ButtonDesign {
  TDialogButton button;
  const char* name;
  const char* hint;
  QString (*icon)();
  std::uint32_t color;
};

/// The bar's child order; the icons' colours: Confirm green, Cancel and Abort red, Help
/// blue, the others black.
const ButtonDesign kButtons[] = {
    {lunavia::btOk, "LayoutOK", "OK", &TLibPathDataButtons::OK, 0xFF000000},
    {lunavia::btYes, "LayoutYes", "Sim", &TLibPathDataButtons::Yes, 0xFF000000},
    {lunavia::btNo, "LayoutNo", "Não", &TLibPathDataButtons::No, 0xFF000000},
    {lunavia::btConfirm, "LayoutConfirm", "Confirmar", &TLibPathDataButtons::Confirm, 0xFF008000},
    {lunavia::btCancel, "LayoutCancel", "Cancelar", &TLibPathDataButtons::Cancel, 0xFFFF0000},
    {lunavia::btAbort, "LayoutAbort", "Abortar", &TLibPathDataButtons::Abort, 0xFFFF0000},
    {lunavia::btRetry, "LayoutRetry", "Tentar novamente", &TLibPathDataButtons::Retry, 0xFF000000},
    {lunavia::btSync, "LayoutSync", "Sincronizar", &TLibPathDataButtons::Sync, 0xFF000000},
    {lunavia::btCopy, "LayoutCopy", "Copiar", &TLibPathDataButtons::Copy, 0xFF000000},
    {lunavia::btClose, "LayoutClose", "Fechar", &TLibPathDataButtons::Close, 0xFF000000},
    {lunavia::btHelp, "LayoutHelp", "Ajuda", &TLibPathDataButtons::Help, 0xFF0000FF},
    {lunavia::btSave, "LayoutSave", "Salvar", &TLibPathDataButtons::Save, 0xFF000000},
};

}  // namespace

TFrameDialogReturn::TFrameDialogReturn(QWidget* AOwner, QWidget* AParent)
    : TFrameDialogBox(AOwner, AParent) {
  NameFrame();
  LayoutCloseButton->setVisible(false);

  LayoutButtons = new QWidget(recBackground);
  LayoutButtons->setObjectName(QStringLiteral("LayoutButtons"));
  auto* layout = new QHBoxLayout(LayoutButtons);
  layout->setContentsMargins(0, 0, 10, 0);
  layout->setSpacing(0);
  layout->addStretch(1);
  for (const ButtonDesign& design : kButtons) {
    auto* area = new TIconButton(kButtonBarHeight, 30, LayoutButtons);
    area->setObjectName(QString::fromLatin1(design.name));
    area->setToolTip(QString::fromUtf8(design.hint));
    area->icon()->setObjectName(QString::fromLatin1(design.name).replace(0, 6, "Path"));
    area->icon()->setData(design.icon());
    area->icon()->setFillColor(Argb(design.color));
    area->icon()->setOpacity(0.6);
    layout->addWidget(area);
    const TDialogButton button = design.button;
    connect(area, &QAbstractButton::clicked, this, [this, button] { ButtonClick(button); });
    FLayoutsButton[button] = area;
  }
  setButtons({});
  Reset();
  LayoutBox();
}

TFrameDialogReturn& TFrameDialogReturn::AddButton(TDialogButton AButton) {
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
  for (int b = 0; b < 12; ++b)
    FLayoutsButton[b]->setVisible(FDialogButtons.Contains(static_cast<TDialogButton>(b)));
  LayoutButtons->layout()->activate();
}

void TFrameDialogReturn::Reset() {
  FDialogButton = lunavia::btCancel;
  ResetReturn();
}

void TFrameDialogReturn::ButtonClick(TDialogButton AButton) {
  FDialogButton = AButton;
  HideFrame();
  ButtonPressed(AButton);
}

void TFrameDialogReturn::ButtonPressed(TDialogButton) {}

void TFrameDialogReturn::LayoutBox() {
  TFrameDialogBox::LayoutBox();
  if (!LayoutButtons) return;
  LayoutButtons->setGeometry(0, recBackground->height() - kButtonBarHeight, recBackground->width(),
                             kButtonBarHeight);
}

}  // namespace lunavia::gui
