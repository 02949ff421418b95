/*
 * Splits the box body between the title bar and the button bar into a header holding an icon
 * column and a detail area. LayoutBox recomputes this after the base layout and then calls
 * LayoutDetailContent so that subclasses can place their own content. The setIcon overloads all
 * funnel into the four-argument form. The icon column is shown only while the icon has path data;
 * otherwise the detail area starts at the left edge.
 */
#include "FrameDialogReturnIcon.h"

#include "PathIcon.h"

namespace lunavia::gui {

TFrameDialogReturnIcon::TFrameDialogReturnIcon(QWidget* AOwner, QWidget* AParent)
    : TFrameDialogReturn(AOwner, AParent) {
  NameFrame();
  LayoutHeader = new QWidget(recBackground);
  LayoutHeader->setObjectName(QStringLiteral("LayoutHeader"));
  LayoutIcon = new QWidget(LayoutHeader);
  LayoutIcon->setObjectName(QStringLiteral("LayoutIcon"));
  PathIcon = new TPathIcon(LayoutIcon);
  PathIcon->setObjectName(QStringLiteral("PathIcon"));
  PathIcon->resize(40, 40);
  LayoutDetail = new QWidget(LayoutHeader);
  LayoutDetail->setObjectName(QStringLiteral("LayoutDetail"));
  ClearPathData();
  // Applies the design height through SetBoxSize, so the box's height limits still apply.
  SetBoxSize(recBackground->width(), kDesignHeight);
}

TFrameDialogReturnIcon& TFrameDialogReturnIcon::setIcon(const QString& AIcon) {
  return setIcon(AIcon, Qt::black, Qt::transparent, 0.6);
}

TFrameDialogReturnIcon& TFrameDialogReturnIcon::setIcon(const QString& AIcon, const QColor& AColor,
                                                        qreal AOpacity) {
  return setIcon(AIcon, AColor, Qt::transparent, AOpacity);
}

TFrameDialogReturnIcon& TFrameDialogReturnIcon::setIcon(const QString& AIcon,
                                                        const QColor& AFillColor,
                                                        const QColor& AStrokeColor,
                                                        qreal AOpacity) {
  PathIcon->setFillColor(AFillColor);
  PathIcon->setStrokeColor(AStrokeColor);
  PathIcon->setOpacity(AOpacity);
  PathIcon->setData(AIcon);
  // Empty path data hides the icon column, and the relayout widens the detail area.
  LayoutIcon->setVisible(isPathData());
  LayoutBox();
  return *this;
}

TFrameDialogReturnIcon& TFrameDialogReturnIcon::ClearPathData() {
  PathIcon->setData(QString());
  LayoutIcon->setVisible(false);
  LayoutBox();
  return *this;
}

bool TFrameDialogReturnIcon::isPathData() const {
  return !PathIcon->isEmpty();
}

void TFrameDialogReturnIcon::LayoutBox() {
  TFrameDialogReturn::LayoutBox();
  if (!LayoutHeader) return;
  const int top = kTitleHeight;
  // For a 134-pixel box, the header is 134 - 33 - 41 = 60 high. The 40-pixel icon is centred at x
  // 9, y 10.
  const int height = recBackground->height() - kTitleHeight - kButtonBarHeight;
  LayoutHeader->setGeometry(0, top, recBackground->width(), std::max(0, height));
  // Visibility is checked relative to the header, so the result does not depend on whether the
  // dialog itself is shown yet.
  const int iconWidth = LayoutIcon->isVisibleTo(LayoutHeader) ? kIconAreaWidth : 0;
  LayoutIcon->setGeometry(0, 0, kIconAreaWidth, LayoutHeader->height());
  PathIcon->move((kIconAreaWidth - PathIcon->width()) / 2,
                 (LayoutHeader->height() - PathIcon->height()) / 2);
  LayoutDetail->setGeometry(iconWidth, 0, LayoutHeader->width() - iconWidth,
                            LayoutHeader->height());
  LayoutDetailContent();
}

}  // namespace lunavia::gui
