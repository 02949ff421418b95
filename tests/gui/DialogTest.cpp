/*
 * Tests the in-window message dialogs that TLibMensagem::Execute lays over a host widget: which
 * buttons show and in what order, title and icon colours per message type, how the box grows with
 * its text, clipboard and file output, and one dialog stacked over another. Each test calls
 * Execute through WithDialog, which blocks in the dialog while a timer-driven handler inspects it
 * and presses a button the way a user would; the pressed button comes back as Execute's result.
 * The fixture registers its host with setForm before each test and clears it after.
 */
#include "Colors.h"
#include "GuiHelpers.h"
#include "LibMensagem.h"
#include "PathData.h"
#include "PathIcon.h"
#include "TempDir.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

namespace lunavia::test {
namespace {

using gui::Argb;
using gui::TFrameDialogMessage;
using gui::TLibMensagem;

/// A shown window of the main window's size that the dialogs are laid over.
class DialogTest : public ::testing::Test {
protected:
  // The wait runs before setForm, so no dialog is laid over a host that is not yet on screen.
  void SetUp() override {
    host.setFixedSize(621, 292);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    TLibMensagem::setForm(&host);
  }
  // Cleared so a later test does not lay dialogs over a host that this fixture has already
  // destroyed.
  void TearDown() override { TLibMensagem::setForm(nullptr); }

  QWidget host;
};

TEST_F(DialogTest, ConfirmationShowsYesLeftOfNoAndReturnsThePressedButton) {
  // Both answers are pressed in turn and each must come back as the result, showing the result
  // follows the button pressed rather than a fixed or first one.
  for (const TDialogButton pressed : {btNo, btYes}) {
    const TDialogButton answer = WithDialog(
        [] {
          return TLibMensagem::Execute("Geração de scripts", "Deseja continuar?", tmConfirmation,
                                       {btYes, btNo});
        },
        [pressed](TFrameDialogMessage& d) {
          EXPECT_EQ(d.Title(), "Geração de scripts");
          // Before any press the dialog already reports btCancel and not OK.
          EXPECT_EQ(d.ReturnDialogButton(), btCancel);
          EXPECT_FALSE(d.isOK());
          int shown = 0;
          // Every button from btConfirm to btSave is counted, relying on those enumerators being
          // contiguous; exactly the two requested must be visible.
          for (int b = btConfirm; b <= btSave; ++b)
            shown += d.ButtonArea(static_cast<TDialogButton>(b))->isVisible();
          EXPECT_EQ(shown, 2);
          // The request lists btYes before btNo, and their positions in the window must keep that
          // order from left to right.
          EXPECT_LT(LeftInWindow(d.ButtonArea(btYes)), LeftInWindow(d.ButtonArea(btNo)));
          EXPECT_EQ(d.TitleColor1(), Argb(0xFF0A02DD));
          EXPECT_EQ(d.TitleColor2(), Argb(0xFF01C1FE));
          EXPECT_EQ(d.PathIcon->data(), gui::TLibPathData::DialogType::Confirmation());
          EXPECT_EQ(d.PathIcon->fillColor(), Argb(0xFF0000FF));
          EXPECT_TRUE(d.OverlayFilled());
          Press(d, pressed);
        });
    EXPECT_EQ(answer, pressed);
    // Pins the enumerator values themselves, btYes 3 and btNo 4, not only which one came back.
    EXPECT_EQ(static_cast<int>(answer), pressed == btNo ? 4 : 3);
  }
  // After both dialogs close, no dialog is current and no message frame is left as a child of the
  // host.
  EXPECT_EQ(gui::TFrameDialogBasic::CurrentDialog(), nullptr);
  EXPECT_TRUE(host.findChildren<TFrameDialogMessage*>().isEmpty());
}

TEST_F(DialogTest, ErrorShowsOnlyOkWithRedTitleAndRedCross) {
  const TDialogButton answer =
      WithDialog([] { return TLibMensagem::Execute("Falhou", "Motivo", tmError); },
                 [](TFrameDialogMessage& d) {
                   // An error given no button list gets only btOk, and the window's close button
                   // is hidden, so that button is the one way out.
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
  // Seeded with other text so a copy that did nothing could not pass by leaving matching text
  // behind.
  QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
  // CRLF breaks and leading spaces must reach the clipboard exactly as given.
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
        // Pressing Save opens a modal file chooser that blocks inside this handler, so a second
        // zero-delay timer is queued first to answer it from within that nested loop.
        QTimer::singleShot(0, [file] {
          (void)QTest::qWaitFor(
              [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }, 5000);
          auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
          ASSERT_NE(chooser, nullptr);
          EXPECT_EQ(chooser->nameFilters(),
                    QStringList{QStringLiteral("Arquivo de texto (*.txt)")});
          chooser->selectFile(file);
          // Accepting through QDialog acts as the chooser's OK with the file name selected above.
          static_cast<QDialog*>(chooser)->accept();
        });
        Press(d, btSave);
      });
  EXPECT_EQ(answer, btSave);
  // The file holds one byte for each accented letter rather than UTF-8's two, keeps the CRLF
  // breaks, and ends with a CRLF that the message text did not have.
  EXPECT_EQ(ReadBytes(file.toStdString()), "A\xE7\xE3o 1\r\nA\xE7\xE3o 2\r\n");
}

TEST_F(DialogTest, BoxGrowsLineByLineAndIsCutAtTheWindow) {
  // A one-line message gives the base box of 412 by 134.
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
               // The height of one wrapped line in the label's font at 332 pixels wide; three
               // lines bring two breaks, so with a 17-pixel line the box is 134 + 2 × 17 = 168.
               const int line =
                   metrics.boundingRect(QRect(0, 0, 332, 1000), Qt::TextWordWrap, "X").height();
               EXPECT_EQ(d.recBackground->height(), 134 + 2 * line);
               EXPECT_TRUE(d.lbText->wordWrap());
               Press(d, btOk);
             });
  QString many;
  // Forty lines cannot fit the 292-pixel host, so the box stops at 292 − 20 = 272, word wrap is
  // turned off and the label takes the detail area's height less 10.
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
        // This Execute blocks inside the first dialog's handler, stacking two dialogs: the second
        // records the first as previous, takes the overlay, and the first is disabled until the
        // second closes.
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
        // Once the inner dialog closes, the first is current again with its overlay and its input
        // back.
        EXPECT_EQ(gui::TFrameDialogBasic::CurrentDialog(), &first);
        EXPECT_TRUE(first.OverlayFilled());
        EXPECT_TRUE(first.isEnabled());
        Press(first, btYes);
      });
  EXPECT_EQ(gui::TFrameDialogBasic::CurrentDialog(), nullptr);
}

TEST_F(DialogTest, CustomTypeThroughSetTypeFailsAndShowsNothing) {
  // tmCustom through this overload throws std::invalid_argument before any dialog is shown, so
  // there is no WithDialog here and nothing is left to close.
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
  // Passing path data in place of a type gives a custom dialog: Type() reports tmCustom and
  // isPathData holds, while the title keeps the same first colour as the information and
  // confirmation cases.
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
  // The edit has focus before the dialog opens; keys typed at it while the dialog is up must leave
  // it empty.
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
