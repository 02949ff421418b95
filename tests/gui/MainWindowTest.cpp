/*
 * Drives the main window end to end: choosing a mode shows or hides the path rows and arms the
 * start button, a run swaps that button for a progress gauge, and each question, error and summary
 * appears as an in-window dialog answered by a DialogDriver or WithDialog. Most tests build the
 * window over LoggedFactory and LoggedSteps, whose shared EventLog records opens, closes, steps
 * and rollbacks so a test can check the order of database work. CancelTest swaps in AskingSteps to
 * have a question to cancel during, and RealDatabaseTest uses the real back-end factory against
 * actual files. Preferences are cleared before each window is built.
 */
#include "ArcGauge.h"
#include "Colors.h"
#include "FrameServidorMySQL.h"
#include "GuiHelpers.h"
#include "LibMensagem.h"
#include "MainWindow.h"
#include "Preferencias.h"
#include "RunDoubles.h"
#include "StartButton.h"
#include "TempDir.h"
#include "run/RunLog.h"
#include "system/LibSystem.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStringListModel>

#include <fstream>

#include "BackEndFactory.h"
#include "FirebirdTestDatabase.h"

namespace lunavia::test {
namespace {

using gui::Argb;
using gui::TFrameDialogMessage;
using gui::TfrmMain;

/// A shown main window over the logged doubles.
class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Cleared before the window is built, so paths or server settings remembered by an earlier
    // test cannot show up in it.
    gui::TPreferencias::Limpar();
    window = std::make_unique<TfrmMain>(factory, steps);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Activated so key clicks and focus checks go to this window.
    window->activateWindow();
    // Both files exist and hold one character, so checks that a path exists pass for them.
    novo = Touch("novo.fdb");
    velho = Touch("velho.fdb");
  }
  void TearDown() override {
    // A run still going at the end gets ten seconds to finish before the window is destroyed under
    // it.
    if (window->Running()) (void)QTest::qWaitFor([this] { return !window->Running(); }, 10000);
    window.reset();
  }

  template <class T>
  T* Child(const char* AName) {
    T* child = window->findChild<T*>(QString::fromLatin1(AName));
    // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in functions
    // returning void.
    EXPECT_NE(child, nullptr) << AName;
    return child;
  }
  QString Text(const char* ALabel) { return Child<QLabel>(ALabel)->text(); }
  bool Shown(const char* AName) { return Child<QWidget>(AName)->isVisible(); }
  gui::TStartButton* Start() { return Child<gui::TStartButton>("LayoutStart"); }
  void Type(const char* AEdit, const std::string& AText) {
    QLineEdit* edit = Child<QLineEdit>(AEdit);
    edit->clear();
    QTest::keyClicks(edit, QString::fromStdString(AText));
  }
  void Choose(const char* ARadio) {
    QRadioButton* radio = Child<QRadioButton>(ARadio);
    // Clicked 8 pixels in from the left edge at half height, so the click lands inside the button
    // near its start whatever the width of its text.
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(8, radio->height() / 2));
  }
  std::string Touch(const std::string& AName) {
    const std::string file = dir.File(AName);
    std::ofstream(file) << "x";
    return file;
  }
  void ClickStart() { QTest::mouseClick(Start(), Qt::LeftButton); }
  // False if the run has not ended within ten seconds; callers turn that into an assertion
  // failure.
  bool WaitForRunEnd() {
    return QTest::qWaitFor([this] { return !window->Running(); }, 10000);
  }
  // The idle state: not busy, the configuration area enabled, the start button shown and the gauge
  // hidden.
  void ExpectIdle() {
    EXPECT_FALSE(window->Busy());
    EXPECT_TRUE(Child<QWidget>("LayoutConfig")->isEnabled());
    EXPECT_TRUE(Shown("LayoutStart"));
    EXPECT_FALSE(Shown("LayoutGauge"));
  }

  // Declared before the factory and steps that take it, so it is built first and destroyed last.
  EventLog log;
  LoggedFactory factory{log};
  LoggedSteps steps{log};
  TempDir dir;
  std::string novo;
  std::string velho;
  // Declared last so it is destroyed before the log, factory and steps it was built over.
  std::unique_ptr<TfrmMain> window;
};

TEST_F(MainWindowTest, FreshWindow) {
  EXPECT_EQ(window->windowTitle(), "Lunavia");
  // 621 by 292, the same size DialogTest gives its host.
  EXPECT_EQ(window->size(), QSize(621, 292));
  EXPECT_TRUE(Child<QRadioButton>("rbAnalisarBanco")->isChecked());
  // The texts of the Part, with the letter that chooses the mode with Alt marked.
  EXPECT_EQ(Child<QRadioButton>("rbAnalisarBanco")->text(), "&Analisar banco");
  EXPECT_EQ(Child<QRadioButton>("rbGerarScripts")->text(), "[Matriz] &Gerar scripts");
  EXPECT_EQ(Child<QRadioButton>("rbAcertarBancosFilial")->text(), "[Filial] Ace&rtar bancos");
  EXPECT_EQ(Text("lbBancoNovo"), "Banco:");
  EXPECT_FALSE(Shown("LayoutBancoVelho"));
  EXPECT_FALSE(Shown("LayoutSchemaMySQL"));
  // With no path typed the start button is not ready and shows its not-ready gradient; the next
  // test checks the pair it takes once ready.
  EXPECT_FALSE(Start()->isReady());
  EXPECT_EQ(Start()->gradientFrom(), Argb(0xFF656565));
  EXPECT_EQ(Start()->gradientTo(), Argb(0xFFE0E0E0));
  EXPECT_EQ(Text("lbStatus"), "");
  EXPECT_EQ(Text("lbVersao"), QString::fromStdString(TLibSystem::Build()));
  EXPECT_EQ(Text("lbGauge"), "0%");
  ExpectIdle();
  // Building the window registers it as the form that message dialogs are laid over.
  EXPECT_EQ(gui::TLibMensagem::Form(), window.get());
}

TEST_F(MainWindowTest, ModesSwitchTheRowsTheLabelAndTheStartButton) {
  Choose("rbAcertarBancosFilial");
  EXPECT_TRUE(Shown("LayoutBancoVelho"));
  EXPECT_FALSE(Shown("LayoutSchemaMySQL"));
  EXPECT_EQ(Text("lbBancoNovo"), "Banco NOVO:");
  Type("edtBancoNovo", "/dados/novo.fdb");
  // The merge needs both paths: with only the new one the button stays not ready.
  EXPECT_FALSE(Start()->isReady());
  Type("edtBancoVelho", "/dados/velho.fdb");
  EXPECT_TRUE(Start()->isReady());
  EXPECT_EQ(Start()->gradientFrom(), Argb(0xFF0F7DBD));
  EXPECT_EQ(Start()->gradientTo(), Argb(0xFF15D4ED));

  Choose("rbGerarScripts");
  EXPECT_EQ(window->Mode(), run::rmGerarScripts);
  EXPECT_FALSE(Shown("LayoutBancoVelho"));
  EXPECT_TRUE(Shown("LayoutSchemaMySQL"));
  EXPECT_EQ(Text("lbBancoNovo"), "Banco:");
  // Switching mode hides the old-path row but keeps its text, which counts again when the merge is
  // chosen back.
  EXPECT_EQ(Child<QLineEdit>("edtBancoVelho")->text(), "/dados/velho.fdb");
  EXPECT_TRUE(Start()->isReady());

  Choose("rbAcertarBancosFilial");
  Child<QLineEdit>("edtBancoVelho")->clear();
  EXPECT_FALSE(Start()->isReady());
  // With the old path emptied the merge is not ready, but analysis, which needs only the new path,
  // is.
  Choose("rbAnalisarBanco");
  EXPECT_TRUE(Start()->isReady());
  EXPECT_FALSE(Shown("LayoutSchemaMySQL"));
}

TEST_F(MainWindowTest, GaugeShowsTheTruncatedPercentageFromTwelveOClock) {
  window->SetProcessando(true);
  const struct {
    int max, step;
    const char* text;
    float sweep;
  } cases[] = {{3, 1, "33%", 120}, {3, 2, "66%", 240}, {3, 3, "100%", 360}, {0, 0, "0%", 0}};
  auto* arc = Child<gui::TArcGauge>("ArcGauge");
  for (const auto& c : cases) {
    window->SetGauge(c.max, c.step);
    EXPECT_EQ(Text("lbGauge"), c.text);
    EXPECT_FLOAT_EQ(arc->endAngle(), c.sweep);
    // Rotated by −90 so a sweep starting at angle 0 begins at twelve o'clock.
    EXPECT_FLOAT_EQ(arc->rotationAngle(), -90);
    EXPECT_FLOAT_EQ(arc->startAngle(), 0);
  }
  // ResetGauge(3) followed by one IncGauge is step 1 of 3, so 33%.
  window->ResetGauge(3);
  window->IncGauge();
  EXPECT_EQ(Text("lbGauge"), "33%");
  window->SetStatus("Importando CLIENTES...");
  EXPECT_EQ(Text("lbStatus"), "Importando CLIENTES...");
  // Leaving the busy state clears both the percentage and the status text.
  window->SetProcessando(false);
  EXPECT_EQ(Text("lbGauge"), "0%");
  EXPECT_EQ(Text("lbStatus"), "");
}

TEST_F(MainWindowTest, BusyStateSwapsTheStartButtonForTheGauge) {
  window->SetProcessando(true);
  EXPECT_FALSE(Child<QWidget>("LayoutConfig")->isEnabled());
  EXPECT_FALSE(Shown("LayoutStart"));
  EXPECT_TRUE(Shown("LayoutGauge"));
  window->SetProcessando(false);
  ExpectIdle();
}

TEST_F(MainWindowTest, StartButtonGrowsUnderThePointer) {
  EXPECT_EQ(Start()->iconSize(), 75);
  // The icon grows from 75 to 85 on an enter event and shrinks back on leave; the events are sent
  // straight to the button.
  QEnterEvent enter(QPointF(40, 40), QPointF(40, 40), QPointF(40, 40));
  QApplication::sendEvent(Start(), &enter);
  EXPECT_EQ(Start()->iconSize(), 85);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(Start(), &leave);
  EXPECT_EQ(Start()->iconSize(), 75);
}

TEST_F(MainWindowTest, PathChecksReportAndFocusTheEdit) {
  // One failure per mode: an empty path, a path that is a folder and not a file, and a merge whose
  // old path does not exist; the message text is checked only where a case gives one.
  const struct {
    const char* radio;
    std::string novoText, velhoText;
    const char* title;
    const char* text;
    const char* focus;
  } cases[] = {
      {"rbAnalisarBanco", "", "", "Banco de dados não informado",
       "Você deve informar o caminho do banco de dados antes de executar.", "edtBancoNovo"},
      {"rbGerarScripts", dir.Path().string(), "", "Banco de dados não localizado",
       "O caminho do banco informado não é válido.\r\nFavor informar o caminho correto.\r\n\r\n"
       "Você pode clicar no botão ao lado para procurar o banco.",
       "edtBancoNovo"},
      {"rbAcertarBancosFilial", novo, dir.File("velho-nao-existe.fdb"),
       "Banco de dados não localizado", nullptr, "edtBancoVelho"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radio);
    Choose(c.radio);
    Type("edtBancoNovo", c.novoText);
    Type("edtBancoVelho", c.velhoText);
    // Focus is moved to an unrelated field first, so the check after the run shows the window
    // moved it to the faulty edit.
    Child<QLineEdit>("edtSchemaMySQL")->setFocus();
    {
      // Scoped so the driver's destructor, which expects every handler to have been used, runs
      // before the focus check.
      DialogDriver driver;
      driver.Then([&c](TFrameDialogMessage& d) {
        EXPECT_EQ(d.Title(), c.title);
        if (c.text) {
          EXPECT_EQ(d.getText(), c.text);
        }
        EXPECT_EQ(d.Type(), tmError);
        EXPECT_EQ(d.getButtons(), (TDialogButtons{btOk}));
        Press(d, btOk);
      });
      ClickStart();
      ASSERT_TRUE(WaitForRunEnd());
    }
    EXPECT_EQ(window->focusWidget(), Child<QWidget>(c.focus));
    ExpectIdle();
  }
}

TEST_F(MainWindowTest, DecliningTheScriptsLeavesTheWindowIdleAndTheDatabaseClosed) {
  Choose("rbGerarScripts");
  Type("edtBancoNovo", novo);
  {
    DialogDriver driver;
    driver.Then([](TFrameDialogMessage& d) {
      EXPECT_EQ(d.Title(), "Geração de scripts");
      EXPECT_EQ(d.Type(), tmWarning);
      EXPECT_LT(LeftInWindow(d.ButtonArea(btYes)), LeftInWindow(d.ButtonArea(btNo)));
      Press(d, btNo);
    });
    ClickStart();
    ASSERT_TRUE(WaitForRunEnd());
  }
  // The log shows LimparPKs, then the open, then the close: declining the question leaves the
  // database closed again and nothing else is logged.
  EXPECT_EQ(log, (EventLog{"steps LimparPKs", "open " + novo, "close " + novo}));
  ExpectIdle();
  EXPECT_EQ(gui::TFrameDialogBasic::CurrentDialog(), nullptr);
}

/// Steps whose customer step reports progress and asks its own question.
class AskingSteps : public LoggedSteps {
public:
  using LoggedSteps::LoggedSteps;
  // Reports a status and step 1 of 3 through ctx.ui, then asks a question of its own, so a test
  // can look at the window while the run waits on that answer.
  std::string ImportarClientes(run::TRunContext& ctx) override {
    ctx.ui.SetStatus("Importando CLIENTES...");
    ctx.ui.ResetGauge(3);
    ctx.ui.IncGauge();
    const bool yes = ctx.ui.Confirm("Importação de clientes", "Deseja importar os clientes?");
    // The answer decides the result line; No gives this step the failed mark in the summary.
    return run::ResultLine(yes, "Importação de clientes");
  }
};

TEST_F(MainWindowTest, MergeRunShowsProgressQuestionsAndTheSummary) {
  AskingSteps asking(log);
  // The fixture's window is dropped and rebuilt over AskingSteps for this run.
  window.reset();
  window = std::make_unique<TfrmMain>(factory, asking);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

  Choose("rbAcertarBancosFilial");
  Type("edtBancoNovo", novo);
  Type("edtBancoVelho", velho);
  DialogDriver driver;
  // Three dialogs in order: the merge confirmation, the step's own question asked mid-run while
  // the gauge shows 33%, and the final summary.
  driver.Press("Acertar bancos das filiais", btYes)
      .Then([this](TFrameDialogMessage& d) {
        EXPECT_EQ(d.Title(), "Importação de clientes");
        EXPECT_EQ(d.Type(), tmConfirmation);
        EXPECT_TRUE(window->Busy());
        EXPECT_TRUE(Shown("LayoutGauge"));
        EXPECT_FALSE(Shown("LayoutStart"));
        EXPECT_EQ(Text("lbStatus"), "Importando CLIENTES...");
        EXPECT_EQ(Text("lbGauge"), "33%");
        Press(d, btNo);
      })
      .Then([this](TFrameDialogMessage& d) {
        EXPECT_EQ(d.Title(), "Bancos acertados");
        EXPECT_EQ(d.Type(), tmInformation);
        EXPECT_EQ(d.getButtons(), (TDialogButtons{btOk}));
        EXPECT_TRUE(window->Busy());
        const QString text = d.getText();
        // Elapsed time under ten seconds, so only the last digit is left open.
        EXPECT_TRUE(text.startsWith("Tempo decorrido: 00:00:0")) << text.toStdString();
        // The steps' lines, then the run log's path (these steps count no registrations).
        EXPECT_TRUE(
            text.endsWith("\r\n\r\n"
                          "\U0001F7E2 Importação de usuários\r\n"
                          "\U0001F534 Importação de clientes\r\n"
                          "\U0001F7E2 Importação do financeiro em aberto\r\n"
                          "\U0001F7E2 Importação de produtos\r\n"
                          "\U0001F7E2 Importação de SNGPC\r\n"
                          "\U0001F7E2 Importação dos parâmetros\r\n"
                          "\U0001F7E2 Limitar usuários no banco de consulta\r\n"
                          "\U0001F7E2 Geração de arquivo de cadastros\r\n"
                          "\r\n"
                          "Registro da execução: " +
                          QString::fromStdString(run::CaminhoLogExecucao().string())))
            << text.toStdString();
        Press(d, btOk);
      });
  ClickStart();
  ASSERT_TRUE(WaitForRunEnd());
  ExpectIdle();
  EXPECT_EQ(Text("lbStatus"), "");
  // The new database is the last thing closed.
  EXPECT_EQ(log.back(), "close " + novo);
}

TEST_F(MainWindowTest, AStepErrorIsShownAfterTheWindowIsIdleAgain) {
  // With failAt set, the run fails at ImportarUsuarios and the error text names that step.
  steps.failAt = "ImportarUsuarios";
  Choose("rbAcertarBancosFilial");
  Type("edtBancoNovo", novo);
  Type("edtBancoVelho", velho);
  QSignalSpy finished(window.get(), &TfrmMain::runFinished);
  {
    DialogDriver driver;
    driver.Press("Acertar bancos das filiais", btYes).Then([&](TFrameDialogMessage& d) {
      EXPECT_EQ(d.Title(), "Lunavia");
      EXPECT_TRUE(d.getText().startsWith("violação de chave em ImportarUsuarios"))
          << d.getText().toStdString();
      EXPECT_TRUE(d.getText().contains("nenhum dado foi gravado")) << d.getText().toStdString();
      EXPECT_EQ(d.Type(), tmError);
      ExpectIdle();
      // The error appears once the window is idle again but before runFinished fires, so the
      // signal comes only after the user dismisses it.
      EXPECT_EQ(finished.count(), 0);
      Press(d, btOk);
    });
    ClickStart();
    ASSERT_TRUE(QTest::qWaitFor([&finished] { return finished.count() == 1; }, 10000));
  }
  // The last three events: a rollback, then the old database closed before the new one.
  const EventLog tail(log.end() - 3, log.end());
  EXPECT_EQ(tail, (EventLog{"rollback", "close " + velho, "close " + novo}));
}

TEST_F(MainWindowTest, ClosingDuringARunAsksAndNoKeepsTheRunGoing) {
  Choose("rbGerarScripts");
  Type("edtBancoNovo", novo);
  DialogDriver driver;
  driver.Then([this](TFrameDialogMessage& d) {
    // Closing while the confirmation is up asks first; No makes close() return false and leaves
    // both the window and the pending confirmation shown.
    const bool closed = WithDialog([this] { return window->close(); },
                                   [](TFrameDialogMessage& question) {
                                     EXPECT_EQ(question.Title(), "Execução em andamento");
                                     EXPECT_EQ(question.Type(), tmWarning);
                                     Press(question, btNo);
                                   });
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(d.isVisible());
    Press(d, btNo);
  });
  ClickStart();
  ASSERT_TRUE(WaitForRunEnd());
  EXPECT_TRUE(window->isVisible());
}

/// A merge whose customer step asks a question, for cancelling in the middle of a run.
class CancelTest : public MainWindowTest {
protected:
  // The base SetUp runs first for preferences, files and a window, then the window is replaced by
  // one over AskingSteps with both merge paths filled.
  void SetUp() override {
    MainWindowTest::SetUp();
    window.reset();
    window = std::make_unique<TfrmMain>(factory, asking);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Choose("rbAcertarBancosFilial");
    Type("edtBancoNovo", novo);
    Type("edtBancoVelho", velho);
  }
  // A step counts as run if its "step" entry appears anywhere in the log.
  bool Ran(const std::string& AStep) {
    return std::find(log.begin(), log.end(), "step " + AStep) != log.end();
  }
  AskingSteps asking{log};
};

TEST_F(CancelTest, ClosingDuringAMergeCancelsItAndThenCloses) {
  DialogDriver driver;
  driver.Press("Acertar bancos das filiais", btYes).Then([this](TFrameDialogMessage& d) {
    EXPECT_EQ(d.Title(), "Importação de clientes");
    // Yes to the close question while the customer question is still open cancels the run:
    // ImportarUsuarios ran, ImportarFinanceiro never did, and the window hides once the run is
    // over.
    WithDialog([this] { return window->close(); },
               [](TFrameDialogMessage& question) { Press(question, btYes); });
  });
  ClickStart();
  ASSERT_TRUE(WaitForRunEnd());
  // The open question got its way out, the run stopped at its next check, the window went.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }, 5000));
  EXPECT_TRUE(Ran("ImportarUsuarios"));
  EXPECT_FALSE(Ran("ImportarFinanceiro"));
  EXPECT_EQ(log.back(), "close " + novo);
}

TEST_F(CancelTest, TheCancelButtonStopsAMergeAndSaysNothingWasWritten) {
  // The cancel button shows only while a run is going.
  EXPECT_FALSE(Child<QPushButton>("btnCancelar")->isVisible());
  DialogDriver driver;
  driver.Press("Acertar bancos das filiais", btYes)
      .Then([this](TFrameDialogMessage& d) {
        EXPECT_EQ(d.Title(), "Importação de clientes");
        QPushButton* cancel = Child<QPushButton>("btnCancelar");
        EXPECT_TRUE(cancel->isVisible());
        EXPECT_TRUE(cancel->isEnabled());
        QTest::mouseClick(cancel, Qt::LeftButton);
        // The click disables it at once, while the step's question is still open.
        EXPECT_FALSE(cancel->isEnabled());
      })
      .Then([this](TFrameDialogMessage& d) {
        EXPECT_EQ(d.Title(), "Lunavia");
        // A cancelled merge says nothing was written, as an error dialog shown once the window is
        // idle.
        EXPECT_EQ(d.getText(), "Execução cancelada: nenhum dado foi gravado.");
        EXPECT_EQ(d.Type(), tmError);
        ExpectIdle();
        Press(d, btOk);
      });
  ClickStart();
  ASSERT_TRUE(WaitForRunEnd());
  // The driver answers the last message after the run has ended, so the test waits for no dialog
  // to be current before checking the window.
  ASSERT_TRUE(
      QTest::qWaitFor([] { return gui::TFrameDialogBasic::CurrentDialog() == nullptr; }, 5000));
  ExpectIdle();
  EXPECT_FALSE(Child<QPushButton>("btnCancelar")->isVisible());
  EXPECT_FALSE(Ran("ImportarFinanceiro"));
  EXPECT_EQ(log.back(), "close " + novo);
  EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, EnterInAPathFieldStartsTheRunOnlyWhenReady) {
  Choose("rbAcertarBancosFilial");
  Type("edtBancoNovo", novo);
  // The old path is missing: the start button is not ready and Enter does nothing.
  QTest::keyClick(Child<QLineEdit>("edtBancoNovo"), Qt::Key_Return);
  EXPECT_FALSE(window->Running());
  Type("edtBancoVelho", velho);
  DialogDriver driver;
  // Escape on the confirmation declines it, and the run ends without further dialogs.
  driver.Then([](TFrameDialogMessage& d) {
    EXPECT_EQ(d.Title(), "Acertar bancos das filiais");
    Key(d, Qt::Key_Escape);
  });
  QTest::keyClick(Child<QLineEdit>("edtBancoVelho"), Qt::Key_Return);
  // Return in a path field starts the run when the start button is ready.
  EXPECT_TRUE(window->Running());
  ASSERT_TRUE(WaitForRunEnd());
  ExpectIdle();
}

TEST_F(MainWindowTest, ModesAndButtonsCarryTheirAltShortcuts) {
  const struct {
    const char* name;
    const char* keys;
  } cases[] = {{"rbAnalisarBanco", "Alt+A"},
               {"rbGerarScripts", "Alt+G"},
               {"rbAcertarBancosFilial", "Alt+R"},
               {"cbSimular", "Alt+S"},
               {"Layout8", "Alt+P"},
               {"Layout10", "Alt+L"},
               {"LayoutServidorMySQL", "Alt+M"},
               {"btnCancelar", "Alt+C"}};
  // Each shortcut is compared as a key sequence, so Alt+A must match the letter marked with & in
  // the texts FreshWindow checks.
  for (const auto& c : cases)
    EXPECT_EQ(Child<QAbstractButton>(c.name)->shortcut(), QKeySequence(QString(c.keys))) << c.name;
}

TEST_F(MainWindowTest, EachModeRemembersItsDatabasesAndTheFieldsOfferRecentPaths) {
  Choose("rbAcertarBancosFilial");
  Type("edtBancoNovo", novo);
  Type("edtBancoVelho", velho);
  {
    DialogDriver driver;
    // Declining the merge still counts as a run, so both paths are remembered for the merge mode.
    driver.Press("Acertar bancos das filiais", btNo);
    ClickStart();
    ASSERT_TRUE(WaitForRunEnd());
  }
  // A path that was refused is not remembered.
  Choose("rbGerarScripts");
  Type("edtBancoNovo", dir.File("nao-existe.fdb"));
  {
    DialogDriver driver;
    driver.Press("Banco de dados não localizado", btOk);
    ClickStart();
    ASSERT_TRUE(WaitForRunEnd());
  }

  // A new window reads back what the first one saved, for each mode on its own.
  window.reset();
  window = std::make_unique<TfrmMain>(factory, steps);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  // Nothing was run in "Analisar banco" nor accepted in "[Matriz] Gerar scripts".
  EXPECT_EQ(Child<QLineEdit>("edtBancoNovo")->text(), "");
  Choose("rbGerarScripts");
  EXPECT_EQ(Child<QLineEdit>("edtBancoNovo")->text(), "");
  Choose("rbAcertarBancosFilial");
  EXPECT_EQ(Child<QLineEdit>("edtBancoNovo")->text(), QString::fromStdString(novo));
  EXPECT_EQ(Child<QLineEdit>("edtBancoVelho")->text(), QString::fromStdString(velho));
  const auto* model =
      qobject_cast<QStringListModel*>(Child<QLineEdit>("edtBancoVelho")->completer()->model());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->stringList(), QStringList{QString::fromStdString(velho)});
  // Down in an empty field lists them.
  QLineEdit* edit = Child<QLineEdit>("edtBancoVelho");
  edit->clear();
  edit->setFocus();
  // Down in an empty field opens the popup of recent paths, which is hidden again afterwards.
  QTest::keyClick(edit, Qt::Key_Down);
  EXPECT_TRUE(edit->completer()->popup()->isVisible());
  edit->completer()->popup()->hide();
}

TEST_F(MainWindowTest, SimularAsksForAPreviewOnlyInTheMerge) {
  Choose("rbAcertarBancosFilial");
  Type("edtBancoNovo", novo);
  Type("edtBancoVelho", velho);
  QCheckBox* simular = Child<QCheckBox>("cbSimular");
  EXPECT_TRUE(simular->isVisible());
  EXPECT_FALSE(simular->isChecked());
  QTest::mouseClick(simular, Qt::LeftButton, Qt::NoModifier, QPoint(6, simular->height() / 2));
  EXPECT_TRUE(simular->isChecked());
  {
    DialogDriver driver;
    driver.Press("Acertar bancos das filiais", btNo);
    ClickStart();
    ASSERT_TRUE(WaitForRunEnd());
  }
  // Request() keeps the last run's options: simular was true for the merge, and is false for the
  // scripts run, where the box is hidden though it was never unticked.
  EXPECT_TRUE(window->Request().simular);
  Choose("rbGerarScripts");
  EXPECT_FALSE(simular->isVisible());
  {
    DialogDriver driver;
    driver.Press("Geração de scripts", btNo);
    ClickStart();
    ASSERT_TRUE(WaitForRunEnd());
  }
  EXPECT_FALSE(window->Request().simular);
}

/// The file dialog the window opens, once it is up.
QFileDialog* WaitForFileDialog() {
  (void)QTest::qWaitFor(
      [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; },
      5000);
  // Null if no file dialog became the active modal widget within five seconds.
  return qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
}

TEST_F(MainWindowTest, TheSaveDialogSpeaksPortugueseOpensBesideTheNewDatabaseAndSuggestsTheName) {
  Type("edtBancoNovo", novo);
  QString seenFolder, seenName, seenLookIn, seenCancel;
  // The chooser is modal, so it is inspected and rejected from a timer that fires inside its own
  // loop; the seen values are checked only after it returns.
  QTimer::singleShot(0, [&] {
    QFileDialog* chooser = WaitForFileDialog();
    ASSERT_NE(chooser, nullptr);
    seenFolder = chooser->directory().absolutePath();
    seenName = chooser->findChild<QLineEdit*>("fileNameEdit")->text();
    seenLookIn = chooser->findChild<QLabel*>("lookInLabel")->text();
    for (auto* button : chooser->findChildren<QPushButton*>())
      if (button->text().contains("Cancel", Qt::CaseInsensitive)) seenCancel = button->text();
    chooser->reject();
  });
  const std::string chosen = window->Interaction().ChooseSaveFileNamed("cadastros-incluidos.txt");
  // Rejecting the chooser gives an empty string.
  EXPECT_EQ(chosen, "");
  EXPECT_EQ(seenFolder, QFileInfo(QString::fromStdString(novo)).absolutePath());
  EXPECT_EQ(seenName, "cadastros-incluidos.txt");
  // Qt's own texts in Brazilian Portuguese.
  EXPECT_EQ(seenLookIn, QCoreApplication::translate("QFileDialog", "Look in:"));
  EXPECT_NE(seenLookIn, "Look in:");
  EXPECT_FALSE(seenCancel.isEmpty());
  // The & mnemonic marker is removed before comparing, so a translated Cancel must differ in its
  // letters.
  EXPECT_NE(QString(seenCancel).remove(u'&'), "Cancel");
}

TEST_F(MainWindowTest, TheOpenDialogStartsInTheFolderOfThePathTyped) {
  const QString folder = QString::fromStdString(dir.File("bancos"));
  ASSERT_TRUE(QDir().mkpath(folder));
  Type("edtBancoNovo", (folder + "/FILIAL.FDB").toStdString());
  QString seenFolder;
  QTimer::singleShot(0, [&] {
    QFileDialog* chooser = WaitForFileDialog();
    ASSERT_NE(chooser, nullptr);
    seenFolder = chooser->directory().absolutePath();
    chooser->reject();
  });
  // Clicking Layout8 opens the chooser in the folder of the typed path even though FILIAL.FDB is
  // not there, and rejecting it leaves the typed text as it was.
  QTest::mouseClick(Child<QWidget>("Layout8"), Qt::LeftButton);
  EXPECT_EQ(seenFolder, folder);
  EXPECT_EQ(Child<QLineEdit>("edtBancoNovo")->text(), folder + "/FILIAL.FDB");
}

TEST_F(MainWindowTest, TheMySQLServerSettingsAreRememberedAndReachTheScriptsRun) {
  Choose("rbGerarScripts");
  Type("edtBancoNovo", novo);
  Type("edtSchemaMySQL", "carga");
  gui::TIconButton* settings = Child<gui::TIconButton>("LayoutServidorMySQL");
  ASSERT_TRUE(settings->isVisible());
  // The settings frame is modal, so this timer answers it from within the loop that the click on
  // the settings button below starts.
  QTimer::singleShot(0, [] {
    (void)QTest::qWaitFor(
        [] {
          return qobject_cast<gui::TFrameServidorMySQL*>(gui::TFrameDialogBasic::CurrentDialog()) !=
                 nullptr;
        },
        5000);
    auto* frame = qobject_cast<gui::TFrameServidorMySQL*>(gui::TFrameDialogBasic::CurrentDialog());
    ASSERT_NE(frame, nullptr);
    // The fixed values as defaults.
    EXPECT_EQ(frame->edtServidor->text(), "localhost");
    EXPECT_EQ(frame->edtUsuario->text(), "root");
    EXPECT_EQ(frame->edtSenha->text(), "violetbox");
    EXPECT_EQ(frame->edtSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(frame->edtPorta->text(), "");
    ASSERT_TRUE(WaitUntilArmed(*frame));
    frame->edtServidor->setText("127.0.0.1");
    frame->edtPorta->setText("3307");
    frame->edtSenha->setText("outra senha");
    // Testing through the logged factory succeeds; once the click below returns, "close mysql" is
    // the last logged event.
    QTest::mouseClick(frame->btnTestarConexao, Qt::LeftButton);
    EXPECT_EQ(frame->lbResultado->text(), "Conexão bem-sucedida.");
    Press(*frame, btConfirm);
  });
  QTest::mouseClick(settings, Qt::LeftButton);
  EXPECT_EQ(log.back(), "close mysql");

  const gui::TServidorMySQL saved = gui::TPreferencias::ServidorMySQL();
  EXPECT_EQ(saved.servidor, "127.0.0.1");
  EXPECT_EQ(saved.porta, "3307");
  EXPECT_EQ(saved.senha, "outra senha");
  // The settings file does not hold the password as typed.
  QSettings raw(QStringLiteral("Lunavia"), QStringLiteral("Lunavia"));
  const QString stored = raw.value("mysql/senha").toString();
  EXPECT_FALSE(stored.isEmpty());
  EXPECT_FALSE(stored.contains("outra"));

  DialogDriver driver;
  driver.Press("Geração de scripts", btYes).Then([](TFrameDialogMessage& d) { Press(d, btOk); });
  ClickStart();
  ASSERT_TRUE(WaitForRunEnd());
  // The saved server, port and password reach the run's MySQL parameters, the user keeps its
  // default, and no Socket key is passed.
  EXPECT_EQ(steps.mySQLParams["Server"], "127.0.0.1");
  EXPECT_EQ(steps.mySQLParams["Port"], "3307");
  EXPECT_EQ(steps.mySQLParams["Password"], "outra senha");
  EXPECT_EQ(steps.mySQLParams["User_Name"], "root");
  EXPECT_EQ(steps.mySQLParams.count("Socket"), 0u);
}

/// The window over the real back ends.
class RealDatabaseTest : public ::testing::Test {
protected:
  // The same setup as MainWindowTest, but over the real back-end factory and the base IModeSteps.
  void SetUp() override {
    gui::TPreferencias::Limpar();
    window = std::make_unique<TfrmMain>(factory, steps);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  // The path is set directly and start clicked; the mode is whichever radio is checked, analysis
  // unless a test checks another.
  void Run(const std::string& APath) {
    window->findChild<QLineEdit*>("edtBancoNovo")->setText(QString::fromStdString(APath));
    QTest::mouseClick(window->findChild<QWidget*>("LayoutStart"), Qt::LeftButton);
  }

  app::TBackEndFactory factory;
  run::IModeSteps steps;
  TempDir dir;
  std::unique_ptr<TfrmMain> window;
};

TEST_F(RealDatabaseTest, AFileThatIsNotADatabaseIsReportedAndTheWindowStaysUsable) {
  const std::string path = dir.File("lixo.fdb");
  // A file holding text and no database: the open fails and the error quotes the path.
  std::ofstream(path) << "isto não é um banco de dados";
  DialogDriver driver;
  driver.Then([&path](TFrameDialogMessage& d) {
    EXPECT_EQ(d.Title(), "Lunavia");
    EXPECT_TRUE(d.getText().startsWith("Não foi possível abrir o banco de dados \"" +
                                       QString::fromStdString(path) + "\""))
        << d.getText().toStdString();
    Press(d, btOk);
  });
  Run(path);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->Running(); }, 10000));
  EXPECT_FALSE(window->Busy());
}

TEST_F(RealDatabaseTest, TestingAnUnreachableMySQLServerSaysWhyAndKeepsTheDialogOpen) {
  const std::string socket = dir.File("sem-servidor.sock");
  // The socket path names a file that is never created, so connecting through it fails.
  QTimer::singleShot(0, [&socket] {
    (void)QTest::qWaitFor(
        [] {
          return qobject_cast<gui::TFrameServidorMySQL*>(gui::TFrameDialogBasic::CurrentDialog()) !=
                 nullptr;
        },
        5000);
    auto* frame = qobject_cast<gui::TFrameServidorMySQL*>(gui::TFrameDialogBasic::CurrentDialog());
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(WaitUntilArmed(*frame));
    frame->edtSocket->setText(QString::fromStdString(socket));
    QSignalSpy finished(frame, &gui::TFrameServidorMySQL::testFinished);
    QTest::keyClick(frame->edtSocket, Qt::Key_T, Qt::AltModifier);
    // The result may already be in before the spy's wait starts, so the count is checked first.
    ASSERT_TRUE(finished.count() == 1 || finished.wait(20000));
    EXPECT_TRUE(frame->lbResultado->text().startsWith("Falha na conexão: "))
        << frame->lbResultado->text().toStdString();
    EXPECT_TRUE(frame->isVisible());
    // Escape leaves without keeping anything.
    QTest::keyClick(frame->edtSocket, Qt::Key_Escape);
  });
  window->findChild<QRadioButton*>("rbGerarScripts")->setChecked(true);
  QTest::mouseClick(window->findChild<QWidget*>("LayoutServidorMySQL"), Qt::LeftButton);
  // Escape closed the frame without saving, so the stored settings equal a default TServidorMySQL.
  EXPECT_EQ(gui::TFrameDialogBasic::CurrentDialog(), nullptr);
  EXPECT_EQ(gui::TPreferencias::ServidorMySQL(), gui::TServidorMySQL{});
}

TEST_F(RealDatabaseTest, ARealDatabaseOpensOnTheWorkerAndTheConfirmationCanBeDeclined) {
  // Created and closed first, so the window opens it through a connection of its own.
  CreateFirebirdDatabase(dir, "real.fdb")->Close();
  window->findChild<QRadioButton*>("rbGerarScripts")->setChecked(true);
  DialogDriver driver;
  driver.Press("Geração de scripts", btNo);
  Run(dir.File("real.fdb"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->Running(); }, 10000));
  EXPECT_EQ(gui::TFrameDialogBasic::CurrentDialog(), nullptr);
  // Closed again: the file can be opened by a new connection.
  TFirebirdConnection again(FirebirdParams(dir.File("real.fdb")));
  again.Open();
  EXPECT_TRUE(again.Connected());
}
}  // namespace
}  // namespace lunavia::test
