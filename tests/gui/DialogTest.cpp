#include "Colors.h"
#include "GuiHelpers.h"
#include "LibMensagem.h"
#include "PathData.h"
#include "PathIcon.h"
#include "TempDir.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <utility>
#include <vector>

namespace lunavia::test {
namespace {

using gui::Argb;
using gui::TFrameDialogMessage;
using gui::TLibMensagem;

/// A shown window of the main window's size that the dialogs are laid over.
class DialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    host.setFixedSize(621, 292);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    TLibMensagem::setForm(&host);
  }
  void TearDown() override { TLibMensagem::setForm(nullptr); }

  QWidget host;
};

TEST_F(DialogTest, ConfirmationShowsYesLeftOfNoAndReturnsThePressedButton) {
  for (const TDialogButton pressed : {btNo, btYes}) {
    const TDialogButton answer = WithDialog(
        [] {
          return TLibMensagem::Execute("Geração de scripts", "Deseja continuar?", tmConfirmation,
                                       {btYes, btNo});
        },
        [pressed](TFrameDialogMessage& d) {
          EXPECT_EQ(d.Title(), "Geração de scripts");
          EXPECT_EQ(d.ReturnDialogButton(), btCancel);
          EXPECT_FALSE(d.isOK());
          int shown = 0;
          for (int b = btConfirm; b <= btSave; ++b)
            shown += d.ButtonArea(static_cast<TDialogButton>(b))->isVisible();
          EXPECT_EQ(shown, 2);
          EXPECT_LT(LeftInWindow(d.ButtonArea(btYes)), LeftInWindow(d.ButtonArea(btNo)));
          EXPECT_EQ(d.TitleColor1(), Argb(0xFF0A02DD));
          EXPECT_EQ(d.TitleColor2(), Argb(0xFF01C1FE));
          EXPECT_EQ(d.PathIcon->data(), gui::TLibPathData::DialogType::Confirmation());
          EXPECT_EQ(d.PathIcon->fillColor(), Argb(0xFF0000FF));
          EXPECT_TRUE(d.OverlayFilled());
          Press(d, pressed);
        });
    EXPECT_EQ(answer, pressed);
    EXPECT_EQ(static_cast<int>(answer), pressed == btNo ? 4 : 3);
  }
  EXPECT_EQ(gui::TFrameDialogBasic::CurrentDialog(), nullptr);
  EXPECT_TRUE(host.findChildren<TFrameDialogMessage*>().isEmpty());
}

TEST_F(DialogTest, ErrorShowsOnlyOkWithRedTitleAndRedCross) {
  const TDialogButton answer =
      WithDialog([] { return TLibMensagem::Execute("Falhou", "Motivo", tmError); },
                 [](TFrameDialogMessage& d) {
                   EXPECT_EQ(d.getButtons(), (TDialogButtons{btOk}));
                   EXPECT_TRUE(d.ButtonArea(btOk)->isVisible());
                   EXPECT_FALSE(d.ButtonArea(btCancel)->isVisible());
                   EXPECT_EQ(d.TitleColor1(), Argb(0xFF7B0000));
                   EXPECT_EQ(d.TitleColor2(), Argb(0xFFFE0101));
                   EXPECT_EQ(d.TitleFontColor(), Argb(0xFFFFFFFF));
                   EXPECT_EQ(d.PathIcon->data(), gui::TLibPathData::DialogType::Error());
                   EXPECT_EQ(d.PathIcon->fillColor(), Argb(0xFFFF0000));
                   EXPECT_DOUBLE_EQ(d.PathIcon->opacity(), 0.6);
                   EXPECT_FALSE(d.LayoutCloseButton->isVisible());
                   Press(d, btOk);
                 });
  EXPECT_EQ(answer, btOk);
}

TEST_F(DialogTest, TypesSetTheirTitleColoursAndIcons) {
  const struct {
    TDialogTypeMessage type;
    std::uint32_t title1;
    std::uint32_t icon;
  } cases[] = {{tmWarning, 0xFF9B9000, 0xFFFFA500}, {tmInformation, 0xFF0A02DD, 0xFF0000FF}};
  for (const auto& c : cases) {
    WithDialog([&c] { return TLibMensagem::Execute("T", "x", c.type, {btOk}); },
               [&c](TFrameDialogMessage& d) {
                 EXPECT_EQ(d.TitleColor1(), Argb(c.title1));
                 EXPECT_EQ(d.PathIcon->fillColor(), Argb(c.icon));
                 EXPECT_EQ(d.Type(), c.type);
                 Press(d, btOk);
               });
  }
}

TEST_F(DialogTest, CopyPutsTheWholeTextOnTheClipboard) {
  QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
  const QString text = QStringLiteral("Select\r\n  C.NOME\r\nFrom CLIENTES C");
  const TDialogButton answer =
      WithDialog([&text] { return TLibMensagem::Execute("SQL", text, true); },
                 [](TFrameDialogMessage& d) {
                   EXPECT_EQ(d.getButtons(), (TDialogButtons{btCopy}));
                   EXPECT_EQ(d.Type(), tmInformation);
                   Press(d, btCopy);
                 });
  EXPECT_EQ(answer, btCopy);
  EXPECT_EQ(static_cast<int>(answer), 2);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
}

TEST_F(DialogTest, SaveWritesTheTextAsAWindowsTextFile) {
  TempDir dir;
  const QString file = QString::fromStdString(dir.File("mensagem.txt"));
  const TDialogButton answer = WithDialog(
      [] {
        return TLibMensagem::Execute("Relatório", "Ação 1\r\nAção 2", tmInformation, {btSave});
      },
      [file](TFrameDialogMessage& d) {
        ASSERT_TRUE(WaitUntilArmed(d));
        QTimer::singleShot(0, [file] {
          (void)QTest::qWaitFor(
              [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }, 5000);
          auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
          ASSERT_NE(chooser, nullptr);
          EXPECT_EQ(chooser->nameFilters(),
                    QStringList{QStringLiteral("Arquivo de texto (*.txt)")});
          chooser->selectFile(file);
          static_cast<QDialog*>(chooser)->accept();
        });
        Press(d, btSave);
      });
  EXPECT_EQ(answer, btSave);
  EXPECT_EQ(ReadBytes(file.toStdString()), "A\xE7\xE3o 1\r\nA\xE7\xE3o 2\r\n");
}

TEST_F(DialogTest, BoxGrowsLineByLineAndIsCutAtTheWindow) {
  WithDialog([] { return TLibMensagem::Execute("T", "Uma linha", tmInformation); },
             [](TFrameDialogMessage& d) {
               EXPECT_EQ(d.recBackground->height(), 134);
               EXPECT_EQ(d.recBackground->width(), 412);
               Press(d, btOk);
             });
  WithDialog([] { return TLibMensagem::Execute("T", "1\r\n2\r\n3", tmInformation); },
             [](TFrameDialogMessage& d) {
               // One more line of laid-out text per line break.
               const QFontMetrics metrics(d.lbText->font());
               const int line =
                   metrics.boundingRect(QRect(0, 0, 332, 1000), Qt::TextWordWrap, "X").height();
               EXPECT_EQ(d.recBackground->height(), 134 + 2 * line);
               EXPECT_TRUE(d.lbText->wordWrap());
               Press(d, btOk);
             });
  QString many;
  for (int i = 1; i <= 40; ++i) many += QStringLiteral("Linha %1\r\n").arg(i);
  WithDialog([&many] { return TLibMensagem::Execute("T", many, tmInformation); },
             [this](TFrameDialogMessage& d) {
               EXPECT_EQ(d.recBackground->height(), host.height() - 20);
               EXPECT_FALSE(d.lbText->wordWrap());
               EXPECT_EQ(d.lbText->height(), d.LayoutDetail->height() - 10);
               Press(d, btOk);
             });
}

TEST_F(DialogTest, ADialogOverADialogTakesTheOverlayAndGivesItBack) {
  WithDialog(
      [] {
        return TLibMensagem::Execute("Primeiro", "a", tmConfirmation, {btYes, btNo});
      },
      [](TFrameDialogMessage& first) {
        const TDialogButton inner =
            WithDialog([] { return TLibMensagem::Execute("Segundo", "b", tmWarning); },
                       [&first](TFrameDialogMessage& second) {
                         EXPECT_EQ(second.PreviousDialog(), &first);
                         EXPECT_FALSE(first.OverlayFilled());
                         EXPECT_FALSE(first.isEnabled());
                         EXPECT_TRUE(second.OverlayFilled());
                         Press(second, btOk);
                       });
        EXPECT_EQ(inner, btOk);
        EXPECT_EQ(gui::TFrameDialogBasic::CurrentDialog(), &first);
        EXPECT_TRUE(first.OverlayFilled());
        EXPECT_TRUE(first.isEnabled());
        Press(first, btYes);
      });
  EXPECT_EQ(gui::TFrameDialogBasic::CurrentDialog(), nullptr);
}

TEST_F(DialogTest, CustomTypeThroughSetTypeFailsAndShowsNothing) {
  try {
    TLibMensagem::Execute("T", "x", tmCustom, {btOk});
    FAIL() << "tmCustom must be refused";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(),
                 "Não é permitido utilizar Custom na função setType.\r\nUtilize setTypeCustom "
                 "para personalizar a mensagem.");
  }
  EXPECT_EQ(gui::TFrameDialogBasic::CurrentDialog(), nullptr);
  EXPECT_TRUE(host.findChildren<TFrameDialogMessage*>().isEmpty());
}

TEST_F(DialogTest, CustomIconKeepsTheBlueTitle) {
  WithDialog(
      [] { return TLibMensagem::Execute("T", "x", gui::TLibPathData::Button::Sync(), {btClose}); },
      [](TFrameDialogMessage& d) {
        EXPECT_EQ(d.Type(), tmCustom);
        EXPECT_EQ(d.TitleColor1(), Argb(0xFF0A02DD));
        EXPECT_EQ(d.PathIcon->fillColor(), Argb(0xFF000000));
        EXPECT_TRUE(d.isPathData());
        Press(d, btClose);
      });
}

TEST_F(DialogTest, KeysDoNotReachTheWidgetsBeneath) {
  auto* edit = new QLineEdit(&host);
  edit->show();
  edit->setFocus();
  WithDialog([] { return TLibMensagem::Execute("T", "x", tmInformation); },
             [edit](TFrameDialogMessage& d) {
               QTest::keyClicks(edit, "abc");
               EXPECT_EQ(edit->text(), "");
               Press(d, btOk);
             });
  delete edit;
}

}  // namespace
}  // namespace lunavia::test

namespace lunavia::test {
namespace {

/// Two questions, one after the other, in the same place (like the user and customer steps).
std::pair<TDialogButton, TDialogButton> AskTwice() {
  const TDialogButton first =
      TLibMensagem::Execute("Usuários do sistema", "Importar?", tmConfirmation, {btYes, btNo});
  const TDialogButton second =
      TLibMensagem::Execute("Clientes do sistema", "Importar?", tmConfirmation, {btYes, btNo});
  return {first, second};
}

TEST_F(DialogTest, ADoubleClickAnswersOnlyTheFirstOfTwoQuestions) {
  DialogDriver driver;
  driver.Press("Usuários do sistema", btYes).Then([](TFrameDialogMessage& d) {
    EXPECT_EQ(d.Title(), "Clientes do sistema");
    // The second click of the double click arrives right after the second question opened.
    gui::TIconButton* yes = d.ButtonArea(btYes);
    QTest::mouseClick(yes, Qt::LeftButton, Qt::NoModifier, yes->rect().center());
    QTest::mouseDClick(yes, Qt::LeftButton, Qt::NoModifier, yes->rect().center());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.ReturnDialogButton(), btCancel);
    // Later, a release whose press happened before the dialog was shown does not answer it.
    ASSERT_TRUE(WaitUntilArmed(d));
    QTest::mouseRelease(yes, Qt::LeftButton, Qt::NoModifier, yes->rect().center());
    EXPECT_TRUE(d.isVisible());
    // A deliberate click does.
    Press(d, btNo);
  });
  const auto [first, second] = AskTwice();
  EXPECT_EQ(first, btYes);
  EXPECT_EQ(second, btNo);
}

TEST_F(DialogTest, AHeldEnterAnswersOnlyTheFirstOfTwoQuestions) {
  DialogDriver driver;
  driver
      .Then([](TFrameDialogMessage& d) {
        EXPECT_EQ(d.Title(), "Usuários do sistema");
        Key(d, Qt::Key_Return);
      })
      .Then([](TFrameDialogMessage& d) {
        EXPECT_EQ(d.Title(), "Clientes do sistema");
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, d.ButtonArea(btYes));
        // The key still held repeats, and a fresh press comes before the dialog could be seen.
        QTest::sendKeyEvent(QTest::Press, focus, Qt::Key_Return, QString(), Qt::NoModifier);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(focus, &repeat);
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.ReturnDialogButton(), btCancel);
        Key(d, Qt::Key_Escape);
      });
  const auto [first, second] = AskTwice();
  EXPECT_EQ(first, btYes);
  EXPECT_EQ(second, btNo);
}

TEST_F(DialogTest, KeyboardFocusEnterEscapeArrowsAndMnemonics) {
  const struct {
    TDialogTypeMessage type;
    TDialogButtons buttons;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    TDialogButton focused;
    TDialogButton expected;
  } cases[] = {
      {tmConfirmation, {btYes, btNo}, {{Qt::Key_Return, {}}}, btYes, btYes},
      {tmConfirmation, {btYes, btNo}, {{Qt::Key_Escape, {}}}, btYes, btNo},
      {tmWarning, {btYes, btNo}, {{Qt::Key_Right, {}}, {Qt::Key_Return, {}}}, btYes, btNo},
      {tmWarning,
       {btYes, btNo},
       {{Qt::Key_Right, {}}, {Qt::Key_Left, {}}, {Qt::Key_Space, {}}},
       btYes,
       btYes},
      {tmConfirmation, {btYes, btNo}, {{Qt::Key_N, Qt::AltModifier}}, btYes, btNo},
      {tmConfirmation, {btYes, btNo}, {{Qt::Key_S, Qt::AltModifier}}, btYes, btYes},
      {tmInformation, {btOk}, {{Qt::Key_Escape, {}}}, btOk, btOk},
      {tmError, {btOk}, {{Qt::Key_Return, {}}}, btOk, btOk},
      {tmInformation, {btConfirm, btCancel}, {{Qt::Key_Escape, {}}}, btConfirm, btCancel},
  };
  for (const auto& c : cases) {
    const TDialogButton answer =
        WithDialog([&c] { return TLibMensagem::Execute("Pergunta", "Texto", c.type, c.buttons); },
                   [&c](TFrameDialogMessage& d) {
                     ASSERT_TRUE(WaitUntilArmed(d));
                     EXPECT_EQ(QApplication::focusWidget(), d.ButtonArea(c.focused));
                     for (const auto& [key, modifiers] : c.keys) {
                       if (!d.isVisible()) break;
                       Key(d, key, modifiers);
                     }
                   });
    EXPECT_EQ(answer, c.expected) << "case answering " << c.expected;
  }
}

TEST_F(DialogTest, ALongTitleIsCutAtAWordWithAnEllipsisAndShownWholeAsTooltip) {
  const QString title = QStringLiteral(
      "Clientes sem documento ou com documento repetido no banco de destino da filial");
  WithDialog([&title] { return TLibMensagem::Execute(title, "x", tmWarning, {btOk}); },
             [&title](TFrameDialogMessage& d) {
               EXPECT_EQ(d.Title(), title);
               EXPECT_TRUE(d.TitleElided());
               const QString shown = d.lbTitle->text();
               ASSERT_TRUE(shown.endsWith(QStringLiteral("…"))) << shown.toStdString();
               const QString head = shown.chopped(1);
               EXPECT_TRUE(title.startsWith(head));
               EXPECT_EQ(title.at(head.size()), u' ')
                   << "cut inside a word: " << shown.toStdString();
               EXPECT_LE(d.lbTitle->fontMetrics().horizontalAdvance(shown), d.lbTitle->width());
               EXPECT_EQ(d.lbTitle->toolTip(), title);
               Press(d, btOk);
             });
  WithDialog([] { return TLibMensagem::Execute("Geração de scripts", "x", tmWarning, {btOk}); },
             [](TFrameDialogMessage& d) {
               EXPECT_FALSE(d.TitleElided());
               EXPECT_EQ(d.lbTitle->text(), "Geração de scripts");
               EXPECT_EQ(d.lbTitle->toolTip(), "");
               Press(d, btOk);
             });
}

TEST_F(DialogTest, ALongPathWrapsInsideAWiderBoxAndTheErrorCopiesTheWholeMessage) {
  const QString path = QStringLiteral("/srv/dados/") + QString(40, u'x') + QStringLiteral("/") +
                       QString(60, u'y') + QStringLiteral("/BANCO_DA_FILIAL_NOVO.FDB");
  const QString text = QStringLiteral("Não foi possível abrir o banco\r\n") + path;
  QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
  WithDialog(
      [&text] { return TLibMensagem::Execute("Banco de dados não localizado", text, tmError); },
      [&text, this](TFrameDialogMessage& d) {
        // Wider than the design box, within the window less 20.
        EXPECT_GT(d.recBackground->width(), 412);
        EXPECT_LE(d.recBackground->width(), host.width() - 20);
        EXPECT_EQ(d.TextWidth(), d.recBackground->width() - TFrameDialogMessage::kBoxChrome);
        // The path is broken inside: more lines than the two of the text.
        EXPECT_GT(d.lbText->height(), 2 * d.lbText->fontMetrics().lineSpacing() + 2);
        EXPECT_LE(d.lbText->width(), d.TextWidth());
        EXPECT_EQ(d.getText(), text);
        ASSERT_TRUE(d.LayoutCopyMessage->isVisible());
        ASSERT_TRUE(WaitUntilArmed(d));
        QTest::mouseClick(d.LayoutCopyMessage, Qt::LeftButton);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
        EXPECT_TRUE(d.isVisible());
        Press(d, btOk);
      });
  // Only errors carry it.
  WithDialog(
      [] {
        return TLibMensagem::Execute("T", "x", tmWarning, {btYes, btNo});
      },
      [](TFrameDialogMessage& d) {
        EXPECT_FALSE(d.LayoutCopyMessage->isVisible());
        Press(d, btNo);
      });
}

/// WCAG 2 relative luminance and contrast ratio, from their definitions.
double Luminance(const QColor& AColor) {
  const auto channel = [](double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(AColor.redF()) + 0.7152 * channel(AColor.greenF()) +
         0.0722 * channel(AColor.blueF());
}
double Contrast(const QColor& A, const QColor& B) {
  const double a = Luminance(A), b = Luminance(B);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TEST_F(DialogTest, TitleTextContrastsWithItsBarAtTheStartOfTheTitle) {
  // The title starts at the bar's left end; AA asks 4.5:1 for text of this size.
  const struct {
    TDialogBoxTitleColor color;
    std::uint32_t text;
  } cases[] = {{lunavia::tcBlue, 0xFFFFFFFF},
               {lunavia::tcRed, 0xFFFFFFFF},
               {lunavia::tcGreen, 0xFFFFFFFF},
               {lunavia::tcYellow, 0xFF000000},
               {lunavia::tcBlack, 0xFFFFFFFF}};
  TFrameDialogMessage frame(&host, &host);
  for (const auto& c : cases) {
    frame.ChangeTitleColor(c.color);
    EXPECT_EQ(frame.TitleFontColor(), Argb(c.text)) << c.color;
    EXPECT_GE(Contrast(frame.TitleFontColor(), frame.TitleColor1()), 4.5) << c.color;
  }
  // Dark text on yellow reads along the whole bar, up to its brightest end.
  frame.ChangeTitleColor(lunavia::tcYellow);
  EXPECT_GE(Contrast(frame.TitleFontColor(), frame.TitleColor2()), 4.5);
}

}  // namespace
}  // namespace lunavia::test
