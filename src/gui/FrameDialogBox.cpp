/*
 * Builds the white dialog box with a drop shadow and a gradient title bar that holds the title and
 * a close button, on top of the overlay base. SetBoxSize and the max width and height setters go
 * through recBackgroundResize, which caps the size. LayoutContent then centres the box and calls
 * the virtual LayoutBox to place the bar, the close button and the shortened title.
 * ChangeTitleColor stores the gradient stops that TTitleBar reads on each paint, and the close
 * button ends the modal wait and hides the frame.
 */
#include "FrameDialogBox.h"

#include "Colors.h"
#include "IconButton.h"
#include "PathData.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>

namespace lunavia::gui {

namespace {

/// The white box itself.
class TBoxBackground : public QWidget {
public:
  explicit TBoxBackground(QWidget* AParent) : QWidget(AParent) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
  }
};

/// The title strip with its horizontal two-stop gradient.
class TTitleBar : public QWidget {
public:
  // Holds a reference to the box; the bar is a descendant of the box and is destroyed before it.
  TTitleBar(QWidget* AParent, const TFrameDialogBox& ABox) : QWidget(AParent), box_(ABox) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, width(), 0);
    // The colours are read at paint time, so ChangeTitleColor only needs to request an update.
    gradient.setColorAt(0, box_.TitleColor1());
    gradient.setColorAt(1, box_.TitleColor2());
    painter.fillRect(rect(), gradient);
  }

private:
  const TFrameDialogBox& box_;
};

}  // namespace

TFrameDialogBox::TFrameDialogBox(QWidget* AOwner, QWidget* AParent)
    : TFrameDialogBasic(AOwner, AParent) {
  NameFrame();
  recBackground = new TBoxBackground(this);
  recBackground->setObjectName(QStringLiteral("recBackground"));
  auto* shadow = new QGraphicsDropShadowEffect(recBackground);
  shadow->setBlurRadius(24);
  shadow->setOffset(0, 4);
  shadow->setColor(QColor(0, 0, 0, 90));
  recBackground->setGraphicsEffect(shadow);

  recTitle = new TTitleBar(recBackground, *this);
  recTitle->setObjectName(QStringLiteral("recTitle"));
  lbTitle = new QLabel(recTitle);
  lbTitle->setObjectName(QStringLiteral("lbTitle"));
  QFont font = lbTitle->font();
  font.setPixelSize(14);
  font.setBold(true);
  lbTitle->setFont(font);
  lbTitle->setTextFormat(Qt::PlainText);
  // A faint shadow under light title text.
  auto* titleShadow = new QGraphicsDropShadowEffect(lbTitle);
  titleShadow->setBlurRadius(3);
  titleShadow->setOffset(1, 1);
  titleShadow->setColor(QColor(0, 0, 0, 110));
  lbTitle->setGraphicsEffect(titleShadow);

  LayoutCloseButton = new TIconButton(kTitleHeight, 20, recTitle);
  LayoutCloseButton->setObjectName(QStringLiteral("LayoutCloseButton"));
  LayoutCloseButton->setHoverColor(QColor(255, 255, 255, 40));
  LayoutCloseButton->icon()->setObjectName(QStringLiteral("PathCloseButton"));
  LayoutCloseButton->icon()->setData(TLibPathData::Button::No());
  LayoutCloseButton->icon()->setFillColor(Qt::white);
  LayoutCloseButton->icon()->setOpacity(1.0);
  auto* iconShadow = new QGraphicsDropShadowEffect(LayoutCloseButton->icon());
  iconShadow->setBlurRadius(2);
  iconShadow->setOffset(1.06, 1.06);  // distance 1.5 towards 45 degrees
  iconShadow->setColor(QColor(0, 0, 0, 153));
  LayoutCloseButton->icon()->setGraphicsEffect(iconShadow);
  connect(LayoutCloseButton, &QAbstractButton::clicked, this,
          &TFrameDialogBox::LayoutCloseButtonClick);

  // The default is the same blue preset as tcBlue.
  ChangeTitleColor(Argb(0xFF0A02DD), Argb(0xFF01C1FE), Qt::white);
  recBackground->resize(412, 202);
  LayoutBox();
}

TFrameDialogBox& TFrameDialogBox::setTitle(const QString& AValue) {
  title_ = AValue;
  LayoutBox();
  return *this;
}

QString TFrameDialogBox::Title() const {
  return title_;
}

bool TFrameDialogBox::TitleElided() const {
  // True when LayoutBox had to shorten the title.
  return lbTitle->text() != title_;
}

TFrameDialogBox& TFrameDialogBox::setMaxHeight(qreal AValue) {
  FMaxHeight = AValue;
  recBackgroundResize();
  return *this;
}

TFrameDialogBox& TFrameDialogBox::setMaxWidth(qreal AValue) {
  FMaxWidth = AValue;
  recBackgroundResize();
  return *this;
}

TFrameDialogBox& TFrameDialogBox::ChangeTitleColor(TDialogBoxTitleColor ATitleColor) {
  switch (ATitleColor) {
    case tcBlue:
      return ChangeTitleColor(Argb(0xFF0A02DD), Argb(0xFF01C1FE), Argb(0xFFFFFFFF));
    case tcRed:
      return ChangeTitleColor(Argb(0xFF7B0000), Argb(0xFFFE0101), Argb(0xFFFFFFFF));
    case tcGreen:
      return ChangeTitleColor(Argb(0xFF018017), Argb(0xFF3EFE01), Argb(0xFFFFFFFF));
    case tcYellow:
      return ChangeTitleColor(Argb(0xFF9B9000), Argb(0xFFFEF501), Argb(0xFF000000));
    case tcBlack:
      return ChangeTitleColor(Argb(0xFF000000), Argb(0xFF919191), Argb(0xFFFFFFFF));
  }
  return *this;
}

TFrameDialogBox& TFrameDialogBox::ChangeTitleColor(const QColor& AColor1, const QColor& AColor2,
                                                   const QColor& AColorFont) {
  titleColor1_ = AColor1;
  titleColor2_ = AColor2;
  titleFont_ = AColorFont;
  QPalette palette = lbTitle->palette();
  palette.setColor(QPalette::WindowText, AColorFont);
  lbTitle->setPalette(palette);
  // The faint shadow helps light text only; under dark text it would blur the letters.
  if (QGraphicsEffect* shadow = lbTitle->graphicsEffect())
    shadow->setEnabled(AColorFont.lightness() > 128);
  recTitle->update();
  return *this;
}

void TFrameDialogBox::SetBoxSize(int AWidth, int AHeight) {
  recBackground->resize(AWidth, AHeight);
  recBackgroundResize();
}

void TFrameDialogBox::SetBoxHeight(int AHeight) {
  SetBoxSize(recBackground->width(), AHeight);
}

void TFrameDialogBox::recBackgroundResize() {
  // Stops a nested call while this one is resizing; LayoutContent runs after the guard is
  // released.
  if (resizing_) return;
  resizing_ = true;
  QSize size = recBackground->size();
  // A maximum of 0 or less means no cap; with FMaxHeight 180, a 203-high box becomes 180.
  if (FMaxHeight > 0 && size.height() > FMaxHeight) size.setHeight(static_cast<int>(FMaxHeight));
  if (FMaxWidth > 0 && size.width() > FMaxWidth) size.setWidth(static_cast<int>(FMaxWidth));
  recBackground->resize(size);
  resizing_ = false;
  LayoutContent();
}

void TFrameDialogBox::LayoutCloseButtonClick() {
  // DisableModal quits the modal loop and HideFrame pops the dialog off the stack.
  DisableModal();
  HideFrame();
}

void TFrameDialogBox::LayoutContent() {
  TFrameDialogBasic::LayoutContent();
  recBackground->move((width() - recBackground->width()) / 2,
                      (height() - recBackground->height()) / 2);
  LayoutBox();
}

void TFrameDialogBox::LayoutBox() {
  recTitle->setGeometry(0, 0, recBackground->width(), kTitleHeight);
  LayoutCloseButton->move(recTitle->width() - kTitleHeight, 0);
  // Space for the close button is kept only while it is shown; otherwise an 8-pixel margin is
  // kept.
  const int right = LayoutCloseButton->isVisibleTo(recTitle) ? kTitleHeight : 8;
  lbTitle->setGeometry(8, 8, recTitle->width() - 8 - right, kTitleHeight - 14);
  // Too long for the bar: cut at a word, with an ellipsis; the whole title as the tooltip.
  const QFontMetrics metrics(lbTitle->font());
  QString shown = title_;
  if (metrics.horizontalAdvance(title_) > lbTitle->width()) {
    const QString ellipsis = QStringLiteral("…");
    const int room = lbTitle->width() - metrics.horizontalAdvance(ellipsis);
    shown = metrics.elidedText(title_, Qt::ElideRight, lbTitle->width());
    // Drops the ellipsis that elidedText added. For example, "Análise do ban…" gives head "Análise
    // do ban", which becomes "Análise do" when that prefix plus the ellipsis fits, and the title
    // is then shown as "Análise do…".
    QString head = shown.chopped(std::min<qsizetype>(1, shown.size()));
    const qsizetype cut = head.lastIndexOf(u' ');
    if (cut > 0 && metrics.horizontalAdvance(title_.left(cut)) <= room)
      head = title_.left(cut).trimmed();
    shown = head + ellipsis;
  }
  lbTitle->setText(shown);
  // The tooltip is set only when the title was shortened, and then holds the full title.
  lbTitle->setToolTip(shown == title_ ? QString() : title_);
}

}  // namespace lunavia::gui
