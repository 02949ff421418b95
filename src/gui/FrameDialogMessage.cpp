/*
 * Sizes and shows a message dialog on top of the icon dialog. setText keeps the raw text, and
 * FitText turns it into what the label shows: line breaks normalised, the text area widened to the
 * widest word within the width limit, break points put inside words that still do not fit, and the
 * wrapped height measured to resize the box from its design height. ShowFrameModal refits first.
 * If the label is still taller than the detail area, it switches to an unwrapped, top-aligned cut
 * mode, which HideFrame undoes. setType picks the title colour and icon. Copy, Save and the
 * copy-message button all use the raw text, not the label's.
 */
#include "FrameDialogMessage.h"

#include "Colors.h"
#include "FileDialogs.h"
#include "IconButton.h"
#include "LibMensagem.h"
#include "LibSOWindows.h"
#include "PathData.h"
#include "strings/LibStr.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolTip>

#include <QRegularExpression>

#include <climits>
#include <stdexcept>

namespace lunavia::gui {

namespace {

// CR LF must be replaced before a lone CR, or each CR LF would become two line breaks. For
// example, "a\r\nb\rc" becomes "a\nb\nc".
QString DisplayText(const QString& AText) {
  QString text = AText;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

/// Lets a word wider than `AWidth` break anywhere: a zero-width space after each character.
QString BreakLongWords(const QString& AText, const QFontMetrics& AMetrics, int AWidth) {
  QString result;
  result.reserve(AText.size());
  qsizetype start = 0;
  // Takes the characters from `start` up to `AEnd`. A word that fits is appended unchanged.
  // Otherwise every character is followed by a zero-width space, so the label's word wrap may
  // break it anywhere.
  const auto flush = [&](qsizetype AEnd) {
    const QString word = AText.mid(start, AEnd - start);
    if (AMetrics.horizontalAdvance(word) <= AWidth) {
      result += word;
      return;
    }
    for (qsizetype i = 0; i < word.size(); ++i) {
      result += word[i];
      // No break point goes between the two halves of a surrogate pair; the space lands after the
      // low surrogate instead.
      if (word[i].isHighSurrogate()) continue;
      result += QChar(0x200B);
    }
  };
  // Whitespace characters are copied as they are and end the current word. The last word is
  // flushed after the loop; an empty text flushes an empty word and yields an empty string.
  for (qsizetype i = 0; i < AText.size(); ++i) {
    if (!AText[i].isSpace()) continue;
    flush(i);
    result += AText[i];
    start = i + 1;
  }
  flush(AText.size());
  return result;
}

// Splits on runs of whitespace, so line breaks also separate words. An empty or all-space text
// gives 0.
int WidestWord(const QString& AText, const QFontMetrics& AMetrics) {
  int widest = 0;
  for (const QString& word :
       AText.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    widest = std::max(widest, AMetrics.horizontalAdvance(word));
  return widest;
}

}  // namespace

TFrameDialogMessage::TFrameDialogMessage(QWidget* AOwner, QWidget* AParent)
    : TFrameDialogReturnIcon(AOwner, AParent) {
  // The placeholder text "lbText" is measured below as the height of one line at the design width.
  NameFrame();
  LayoutRight = new QWidget(LayoutDetail);
  LayoutRight->setObjectName(QStringLiteral("LayoutRight"));
  lbText = new QLabel(LayoutDetail);
  lbText->setObjectName(QStringLiteral("lbText"));
  lbText->setTextFormat(Qt::PlainText);
  lbText->setWordWrap(true);
  lbText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lbText->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont font = lbText->font();
  font.setPixelSize(13);
  lbText->setFont(font);
  QPalette palette = lbText->palette();
  palette.setColor(QPalette::WindowText, QColor(0x22, 0x2B, 0x33));
  lbText->setPalette(palette);
  lbText->setText(QStringLiteral("lbText"));

  // The copy-message button and then a 10-pixel spacing are both inserted at index 0. The bar then
  // reads spacing, copy button, stretch, table buttons, which puts this button at the left and the
  // others packed right.
  LayoutCopyMessage = new TIconButton(kButtonBarHeight, 24, LayoutButtons);
  LayoutCopyMessage->setObjectName(QStringLiteral("LayoutCopyMessage"));
  LayoutCopyMessage->setToolTip(QStringLiteral("Copiar a mensagem (Alt+M)"));
  LayoutCopyMessage->icon()->setData(TLibPathData::Button::Copy());
  LayoutCopyMessage->icon()->setFillColor(Qt::black);
  LayoutCopyMessage->icon()->setOpacity(0.6);
  auto* bar = static_cast<QHBoxLayout*>(LayoutButtons->layout());
  bar->insertWidget(0, LayoutCopyMessage);
  bar->insertSpacing(0, 10);
  // Hidden until setType(tmError) shows it.
  LayoutCopyMessage->setVisible(false);
  connect(LayoutCopyMessage, &QAbstractButton::clicked, this, [this] { CopyMessage(); });

  FType = lunavia::tmCustom;
  // The box's design height and the placeholder's one-line height are kept so that FitText can
  // swap one line for the real text's height.
  FHeightInit = recBackground->height();
  FHeightTextInit = LabelHeightFor(lbText->text());
  labelHeight_ = static_cast<int>(FHeightTextInit);
  LayoutBox();
}

// Wraps at the current textWidth_, so FitText must set the width before measuring. The huge
// bounding height never cuts the text. The result is at least one line, even for empty text.
int TFrameDialogMessage::LabelHeightFor(const QString& AText) const {
  const QFontMetrics metrics(lbText->font());
  const QRect bounds = metrics.boundingRect(QRect(0, 0, textWidth_, INT_MAX / 4),
                                            Qt::TextWordWrap | Qt::AlignLeft, AText);
  return std::max(bounds.height(), metrics.height());
}

TFrameDialogMessage& TFrameDialogMessage::setTitle(const QString& AValue) {
  TFrameDialogBox::setTitle(AValue);
  return *this;
}

TFrameDialogMessage& TFrameDialogMessage::setText(const QString& AValue) {
  text_ = AValue;
  FitText();
  return *this;
}

// Worked example: with no width limit, limit equals kTextWidth, so the width stays 332 and long
// words are broken. With MaxWidth 600, limit is 520: a 450-pixel word gives textWidth_ 451, while
// a 700-pixel word gives 520 and is broken. The std::max keeps the clamp range valid when the
// limit is under 332. The box is then textWidth_ + 80 wide, and its design height grows by the
// text's height minus one line; SetBoxSize applies the height limit after that.
void TFrameDialogMessage::FitText() {
  const QFontMetrics metrics(lbText->font());
  QString display = DisplayText(text_);
  const int widest = WidestWord(display, metrics);
  const int limit = MaxWidth() > 0 ? static_cast<int>(MaxWidth()) - kBoxChrome : kTextWidth;
  textWidth_ = std::clamp(widest + 1, kTextWidth, std::max(kTextWidth, limit));
  display = BreakLongWords(display, metrics, textWidth_);
  lbText->setText(display);
  labelHeight_ = LabelHeightFor(display);
  SetBoxSize(textWidth_ + kBoxChrome, qRound(labelHeight_ + FHeightInit - FHeightTextInit));
}

// Copies text_, keeping its original line breaks and without the zero-width spaces the label
// holds. The tooltip appears at the button's top-left corner.
void TFrameDialogMessage::CopyMessage() {
  TLibSOWindows::CopiarTextoParaClipboard(text_);
  QToolTip::showText(LayoutCopyMessage->mapToGlobal(QPoint(0, 0)),
                     QStringLiteral("Mensagem copiada"), LayoutCopyMessage);
}

// M belongs to none of the bar's letters, so it only reaches the copy action while the error
// button is shown; any other letter goes to the bar.
bool TFrameDialogMessage::Mnemonic(QChar ALetter) {
  if (ALetter.toUpper() == u'M' && LayoutCopyMessage->isVisible()) {
    CopyMessage();
    return true;
  }
  return TFrameDialogReturnIcon::Mnemonic(ALetter);
}

TFrameDialogMessage& TFrameDialogMessage::setType(TDialogTypeMessage AType) {
  // Blue is set first, and each case overrides it. For tmCustom or an invalid value, the title has
  // already turned blue when the exception is thrown, while FType and the copy button stay
  // unchanged.
  ChangeTitleColor(tcBlue);
  switch (AType) {
    case lunavia::tmError:
      ChangeTitleColor(tcRed);
      setIcon(TLibPathData::DialogType::Error(), Argb(0xFFFF0000), Argb(0x00000000), 0.6);
      break;
    case lunavia::tmWarning:
      ChangeTitleColor(tcYellow);
      setIcon(TLibPathData::DialogType::Warning(), Argb(0xFFFFA500), Argb(0x00000000), 0.6);
      break;
    case lunavia::tmInformation:
      ChangeTitleColor(tcBlue);
      setIcon(TLibPathData::DialogType::Information(), Argb(0xFF0000FF), Argb(0x00000000), 0.6);
      break;
    case lunavia::tmConfirmation:
      ChangeTitleColor(tcBlue);
      setIcon(TLibPathData::DialogType::Confirmation(), Argb(0xFF0000FF), Argb(0x00000000), 0.6);
      break;
    case lunavia::tmCustom:
      throw std::invalid_argument(
          "Não é permitido utilizar Custom na função setType.\r\nUtilize setTypeCustom para "
          "personalizar a mensagem.");
    default:
      throw std::invalid_argument("Tipo de mensagem inválido para a função setType.");
  }
  FType = AType;
  // Only an error shows the copy-message button; every other type hides it again.
  LayoutCopyMessage->setVisible(AType == lunavia::tmError);
  return *this;
}

TFrameDialogMessage& TFrameDialogMessage::setTypeError() {
  return setType(lunavia::tmError);
}
TFrameDialogMessage& TFrameDialogMessage::setTypeWarning() {
  return setType(lunavia::tmWarning);
}
TFrameDialogMessage& TFrameDialogMessage::setTypeInformation() {
  return setType(lunavia::tmInformation);
}
TFrameDialogMessage& TFrameDialogMessage::setTypeConfirmation() {
  return setType(lunavia::tmConfirmation);
}

TFrameDialogMessage& TFrameDialogMessage::setTypeCustom(const QString& AIcon,
                                                        const QColor& AFillColor,
                                                        const QColor& AStrokeColor,
                                                        qreal AOpacity) {
  // The title colour is not touched and keeps whatever a previous setType or ChangeTitleColor
  // left.
  FType = lunavia::tmCustom;
  LayoutCopyMessage->setVisible(false);
  setIcon(AIcon, AFillColor, AStrokeColor, AOpacity);
  return *this;
}

void TFrameDialogMessage::ShowFrameModal() {
  // Refitting here picks up limits set after setText. LayoutBox then gives LayoutDetail its final
  // height, which the overflow test needs.
  FitText();
  LayoutBox();
  // Cut mode: the label stops wrapping, sits at the top, and takes the detail height minus 10, so
  // the excess is clipped.
  if (labelHeight_ > LayoutDetail->height()) {
    cut_ = true;
    lbText->setWordWrap(false);
    lbText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LayoutDetailContent();
  }
  TFrameDialogReturnIcon::ShowFrameModal();
}

void TFrameDialogMessage::HideFrame() {
  // Wrapping and vertical centring are restored after hiding, so the next text is measured and
  // placed normally.
  TFrameDialogReturnIcon::HideFrame();
  cut_ = false;
  lbText->setWordWrap(true);
  lbText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  LayoutDetailContent();
}

void TFrameDialogMessage::LayoutDetailContent() {
  // Does nothing until the label has been created.
  if (!lbText) return;
  const int width = LayoutDetail->width();
  const int height = LayoutDetail->height();
  // A strip kRightMargin wide is reserved at the right edge, and the label is centred in the width
  // to its left. For example, with a detail width of 353 and textWidth_ 332, available is 336 and
  // the label starts at x 2.
  LayoutRight->setGeometry(width - kRightMargin, 0, kRightMargin, height);
  const int available = width - kRightMargin;
  const int labelWidth = std::min(textWidth_, std::max(0, available));
  // In cut mode the label leaves 5 pixels above and below. Otherwise it gets its measured height,
  // centred vertically.
  const int labelHeight = cut_ ? std::max(0, height - 10) : labelHeight_;
  lbText->setGeometry((available - labelWidth) / 2, (height - labelHeight) / 2, labelWidth,
                      labelHeight);
}

void TFrameDialogMessage::ButtonPressed(TDialogButton AButton) {
  // This runs from ButtonClick after HideFrame, so Copy and Save act once the dialog has closed.
  if (AButton == lunavia::btCopy) LayoutCopyClick();
  if (AButton == lunavia::btSave) LayoutSaveClick();
}

void TFrameDialogMessage::LayoutCopyClick() {
  TLibSOWindows::CopiarTextoParaClipboard(text_);
}

void TFrameDialogMessage::LayoutSaveClick() {
  // The text is converted to a std::string with toStdString, which encodes it as UTF-8. An
  // exception from saving is reported in an error message instead of propagating.
  TSaveFileChoice choice(window(), QStringLiteral("Arquivo de texto (*.txt)"));
  try {
    TLibStrFMX::SaveToFile(choice, text_.toStdString(), std::string());
  } catch (const std::exception& error) {
    ShowErrorMessage(QString::fromStdString(error.what()));
  }
}

}  // namespace lunavia::gui
