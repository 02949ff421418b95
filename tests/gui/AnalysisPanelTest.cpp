// The analysis panel on real ERP databases: what it shows, its buttons pressed like a user
// does, and the panel shown from a run of the window.
#include "BackEndFactory.h"
#include "DataSetData.h"
#include "FrameAnalisarBanco.h"
#include "GuiHelpers.h"
#include "LibMensagem.h"
#include "MainWindow.h"
#include "StartButton.h"
#include "TempDir.h"
#include "analisar/AnaliseBanco.h"
#include "erpdb/Builders.h"
#include "erpdb/ErpDatabase.h"
#include "modos/LunaviaSteps.h"
#include "run/RunLog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include <memory>

namespace lunavia::test {
namespace {

using analisar::TAnaliseBanco;
using gui::TFrameAnalisarBanco;

const Value kNull{};
// A CPF with no digits: the mask's punctuation and blanks only. The panel counts it as a missing
// document.
const Value kMascaraCpf{std::string(".   .   -")};

/// Runs steps one after the other from a timer: each waits until its condition holds, then
/// acts. An action may block in a nested event loop (a click that opens a window); the next
/// steps go on from inside it. Steps left after fifteen seconds fail the test and every
/// dialog still open is closed, so the test ends.
class Script {
public:
  using Condition = std::function<bool()>;
  using Action = std::function<void()>;

  // Polls every 10 ms. The 15-second single-shot watchdog is the limit on the whole script.
  Script() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
    watchdog_.setSingleShot(true);
    QObject::connect(&watchdog_, &QTimer::timeout, [this] {
      ADD_FAILURE() << "step " << next_ + 1 << " of " << steps_.size() << " never ran";
      // Marking every step as run stops Tick and keeps the destructor from reporting a second
      // failure. Closing the viewer and every open dialog lets the blocked Show or click return.
      next_ = steps_.size();
      if (auto* viewer = gui::TLibDataSetData::CurrentWindow()) viewer->close();
      while (auto* dialog = gui::TFrameDialogBasic::CurrentDialog()) dialog->HideFrame();
    });
    watchdog_.start(15000);
  }
  // Every registered step must have run by the time the script goes out of scope.
  ~Script() { EXPECT_EQ(next_, steps_.size()) << "steps left"; }

  Script& When(Condition ACondition, Action AAction) {
    steps_.push_back({std::move(ACondition), std::move(AAction)});
    return *this;
  }

private:
  void Tick() {
    // Only the step at next_ is tried, so steps run strictly in order, each one once its condition
    // holds.
    if (next_ >= steps_.size() || !steps_[next_].condition()) return;
    // next_ moves forward before the action runs. If the action blocks in a nested event loop,
    // Tick keeps firing from inside it, and this order lets the following step run instead of
    // repeating this one.
    Action action = steps_[next_++].action;
    action();
  }

  struct Step {
    Condition condition;
    Action action;
  };
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  QTimer timer_;
  QTimer watchdog_;
};

TFrameAnalisarBanco* Panel() {
  return qobject_cast<TFrameAnalisarBanco*>(gui::TFrameDialogBasic::CurrentDialog());
}

gui::TFrameDialogMessage* MessageOnTop() {
  return qobject_cast<gui::TFrameDialogMessage*>(gui::TFrameDialogBasic::CurrentDialog());
}

void Click(QAbstractButton* AButton) {
  // The ASSERTs end the click early if the button is hidden or its dialog never arms.
  ASSERT_TRUE(AButton->isVisible()) << AButton->objectName().toStdString() << " is hidden";
  // Finds the nearest TFrameDialogBasic above the button and waits on WaitUntilArmed for it before
  // clicking.
  for (QWidget* w = AButton; w; w = w->parentWidget()) {
    if (auto* frame = qobject_cast<gui::TFrameDialogBasic*>(w)) {
      ASSERT_TRUE(WaitUntilArmed(*frame));
      break;
    }
  }
  QTest::mouseClick(AButton, Qt::LeftButton, Qt::NoModifier, AButton->rect().center());
}

/// A click that may block (it opens a window): made from a fresh timer event.
void ClickLater(QAbstractButton* AButton) {
  // The click runs from its own zero-delay timer event, so a click that blocks in a nested loop
  // does not hold up the Script tick that scheduled it.
  QTimer::singleShot(0, [AButton] { Click(AButton); });
}

// fromWhere follows "SELECT COUNT(*) FROM", for example "INTEGRACOESITENS WHERE CODINTEGRACAO =
// 2". The count is read as std::int64_t.
std::int64_t CountOf(TConnection& c, const std::string& fromWhere) {
  const auto cursor = c.OpenCursor("SELECT COUNT(*) FROM " + fromWhere);
  Row row;
  cursor->Fetch(row);
  return std::get<std::int64_t>(row.at(0));
}

/// An ERP database in a temporary folder and a window to lay the panel over.
class AnalysisPanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    path = dir.File("ERP.FDB");
    erpdb::CreateErpDatabase(path);
    db = erpdb::OpenErpDatabase(path);
    // The host window is shown and set as the message form, so dialogs have a visible window to
    // lie over.
    host.resize(621, 292);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    gui::TLibMensagem::setForm(&host);
  }
  void TearDown() override {
    // The message form is cleared before host is destroyed with the fixture.
    gui::TLibMensagem::setForm(nullptr);
    db.reset();
  }

  /// Two customers without a document (NULL and the empty CPF mask), a pair with the same
  /// document and name (both count), and the same document under two names (neither counts).
  void AddInconsistentCustomers() {
    // With these rows, the two missing-document counts are ANA (NULL) and BRUNO (the mask). CARLA
    // twice gives 2 repeated. DANI and DENISE share a document under different names, so they are
    // left out.
    erpdb::AddCliente(*db, "ANA", kNull);
    erpdb::AddCliente(*db, "BRUNO", kMascaraCpf);
    erpdb::AddCliente(*db, "CARLA", std::string("111.111.111-11"));
    erpdb::AddCliente(*db, "CARLA", std::string("111.111.111-11"));
    erpdb::AddCliente(*db, "DANI", std::string("222.222.222-22"));
    erpdb::AddCliente(*db, "DENISE", std::string("222.222.222-22"));
  }

  // Blocks until the panel closes and returns the verdict it reports. Each test's Script acts
  // while it waits.
  TReturnAnalyze Show(TAnaliseBanco& AAnalise, const QString& ATitle = "Análise de banco") {
    return TFrameAnalisarBanco::Analyze(AAnalise, ATitle);
  }

  TempDir dir;
  std::string path;
  std::unique_ptr<TConnection> db;
  QWidget host;
};

TEST_F(AnalysisPanelTest, InconsistenciesWithoutLoadShowCountsAndAYellowTitle) {
  AddInconsistentCustomers();
  // An entry under integration 1 does not count as a load here: the load label reads "Não".
  erpdb::AddDictionaryEntry(*db, 1, "CLIENTES", 1, std::string("outra integração"));
  TAnaliseBanco analise(*db, true);
  ASSERT_EQ(analise.Analisar(), raInconsistencia);

  Script script;
  script.When(Panel, [] {
    TFrameAnalisarBanco& p = *Panel();
    EXPECT_EQ(p.Title(), "Análise de banco");
    EXPECT_EQ(p.lbClientesSemCPF->text(), "2");
    EXPECT_EQ(p.lbClientesComCPFRepetido->text(), "2");
    EXPECT_EQ(p.lbBancoComCargaInicial->text(), "Não");
    // The colours are compared as raw ARGB values.
    EXPECT_EQ(p.lbBancoComCargaInicial->palette().color(QPalette::WindowText).rgba(), 0xFF0000FFu);
    EXPECT_EQ(p.lbClientesSemCPF->palette().color(QPalette::WindowText).rgba(), 0xFF0000FFu);
    EXPECT_EQ(p.TitleColor1().rgba(), 0xFF9B9000u);
    EXPECT_EQ(p.TitleColor2().rgba(), 0xFFFEF501u);
    EXPECT_TRUE(p.LayoutSQLSemCPF->isVisible());
    EXPECT_TRUE(p.LayoutViewSemCPF->isVisible());
    EXPECT_TRUE(p.LayoutSQLComCPFRepetido->isVisible());
    EXPECT_TRUE(p.LayoutViewComCPFRepetido->isVisible());
    EXPECT_FALSE(p.LayoutPrepareDatabase->isVisible());
    EXPECT_EQ(p.getButtons(), TDialogButtons{btClose});
    EXPECT_EQ(p.recBackground->size(), QSize(435, 203));
    EXPECT_EQ(p.lbHint->text(), "");
    Click(p.ButtonArea(btClose));
  });
  // Show runs the Script's steps inside its own wait and returns only after the Close click.
  EXPECT_EQ(Show(analise), raInconsistencia);
  EXPECT_EQ(gui::TFrameDialogBasic::CurrentDialog(), nullptr);
}

TEST_F(AnalysisPanelTest, LoadDoneOnACleanDatabaseIsRedAndPreparingClearsIt) {
  erpdb::AddDictionaryEntry(*db, 2, "CLIENTES", 1, std::string("id-1"));
  erpdb::AddDictionaryEntry(*db, 2, "CLIENTES", 2, std::string("id-2"));
  TAnaliseBanco analise(*db, true);
  ASSERT_EQ(analise.Analisar(), raBancoComCargaInicial);

  bool finished = false;
  Script script;
  script
      .When(Panel,
            [&finished] {
              TFrameAnalisarBanco& p = *Panel();
              EXPECT_EQ(p.lbClientesSemCPF->text(), "0");
              EXPECT_EQ(p.lbClientesComCPFRepetido->text(), "0");
              EXPECT_EQ(p.lbBancoComCargaInicial->text(), "Sim");
              EXPECT_EQ(p.lbBancoComCargaInicial->palette().color(QPalette::WindowText).rgba(),
                        0xFFFF0000u);
              EXPECT_EQ(p.TitleColor1().rgba(), 0xFF7B0000u);
              EXPECT_FALSE(p.LayoutSQLSemCPF->isVisible());
              EXPECT_FALSE(p.LayoutViewComCPFRepetido->isVisible());
              // workFinished marks the end of the preparation. The third step waits for it.
              QObject::connect(&p, &TFrameAnalisarBanco::workFinished,
                               [&finished] { finished = true; });
              // The prepare button opens a confirmation question and blocks, so it is clicked from
              // a later timer event.
              ClickLater(p.LayoutPrepareDatabase);
            })
      .When(
          MessageOnTop,
          [this] {
            // The database is named in the question before anything is changed.
            gui::TFrameDialogMessage& question = *MessageOnTop();
            EXPECT_EQ(question.Title(), "Preparar o banco para nova carga inicial");
            EXPECT_EQ(question.Type(), tmWarning);
            EXPECT_EQ(question.getButtons(), (TDialogButtons{btYes, btNo}));
            EXPECT_NE(question.getText().indexOf(QString::fromStdString(db->Param("Database"))), -1)
                << question.getText().toStdString();
            // Both integration-2 entries still exist while the question is open.
            EXPECT_EQ(CountOf(*db, "INTEGRACOESITENS WHERE CODINTEGRACAO = 2"), 2);
            Press(question, btYes);
          })
      .When([&finished] { return finished; },
            [this] {
              TFrameAnalisarBanco& p = *Panel();
              EXPECT_EQ(p.lbBancoComCargaInicial->text(), "Não");
              EXPECT_EQ(p.lbBancoComCargaInicial->palette().color(QPalette::WindowText).rgba(),
                        0xFF0000FFu);
              EXPECT_FALSE(p.LayoutPrepareDatabase->isVisible());
              // Nothing to warn about: the title keeps the colour it had.
              EXPECT_EQ(p.TitleColor1().rgba(), 0xFF7B0000u);
              // After Yes, the preparation removed both integration-2 entries.
              EXPECT_EQ(CountOf(*db, "INTEGRACOESITENS WHERE CODINTEGRACAO = 2"), 0);
              Click(p.ButtonArea(btClose));
            });
  // The verdict is the one fixed before the panel was shown.
  EXPECT_EQ(Show(analise), raBancoComCargaInicial);
}

TEST_F(AnalysisPanelTest, CopyPutsTheListingOnTheClipboardAndHintsFollowThePointer) {
  AddInconsistentCustomers();
  // Built with false, the panel shows "-" for the load instead of Sim or Não.
  TAnaliseBanco analise(*db, false);
  ASSERT_EQ(analise.Analisar(), raInconsistencia);

  Script script;
  script.When(Panel, [] {
    TFrameAnalisarBanco& p = *Panel();
    EXPECT_EQ(p.lbBancoComCargaInicial->text(), "-");
    // Enter and Leave events sent directly stand in for the pointer. Each hint follows the last
    // widget entered and clears on leave.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(p.LayoutSQLComCPFRepetido, &enter);
    EXPECT_EQ(p.lbHint->text(), "Gerar SQL dos registros");
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(p.LayoutSQLComCPFRepetido, &leave);
    EXPECT_EQ(p.lbHint->text(), "");
    QCoreApplication::sendEvent(p.LayoutPrepareDatabase, &enter);
    EXPECT_EQ(p.lbHint->text(), "Preparar o banco para nova carga inicial");
    QCoreApplication::sendEvent(p.LayoutViewSemCPF, &enter);
    EXPECT_EQ(p.lbHint->text(), "Visualizar os clientes");

    // The copied listing uses CRLF line ends. Its WHERE clause covers blank text, both masks and
    // NULL.
    Click(p.LayoutSQLSemCPF);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Select\r\n  C.NOME, C.CODIGO\r\nFrom\r\n  CLIENTES C\r\nWhere\r\n"
              "  trim(C.CNPJ_CPF) = '' or trim(C.CNPJ_CPF) = '.   .   -' or "
              "trim(C.CNPJ_CPF) = '.   .   /    -' or C.CNPJ_CPF is null\r\n"
              "Order by\r\n  C.NOME");
    EXPECT_EQ(p.lbHint->text(), "SQL copiado");
    Click(p.ButtonArea(btClose));
  });
  EXPECT_EQ(Show(analise, "Análise do banco de ORIGEM (VELHO)"), raInconsistencia);
}

TEST_F(AnalysisPanelTest, ViewShowsTheListingInTheViewerAndThePanelStaysOpen) {
  AddInconsistentCustomers();
  TAnaliseBanco analise(*db, true);
  analise.Analisar();

  Script script;
  // The view button opens the viewer in a blocking window, so it is clicked later. The next step
  // waits for the viewer to exist.
  script.When(Panel, [] { ClickLater(Panel()->LayoutViewComCPFRepetido); })
      .When([] { return gui::TLibDataSetData::CurrentWindow() != nullptr; },
            [] {
              gui::TFrmDataSetDataVCL& viewer = *gui::TLibDataSetData::CurrentWindow();
              EXPECT_EQ(viewer.windowTitle(), "2 clientes com CPF repetido");
              EXPECT_EQ(viewer.width(), 460);
              QAbstractItemModel& model = *viewer.DBGridDados->model();
              ASSERT_EQ(model.rowCount(), 2);
              ASSERT_EQ(model.columnCount(), 3);
              EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "DOCUMENTO");
              EXPECT_EQ(model.index(0, 0).data().toString(), "111.111.111-11");
              EXPECT_EQ(model.index(1, 1).data().toString(), "CARLA");
              // Escape closes the viewer. The third step then waits until the viewer is gone and
              // the panel is idle before closing it.
              QTest::keyClick(&viewer, Qt::Key_Escape);
            })
      .When(
          [] {
            return gui::TLibDataSetData::CurrentWindow() == nullptr && Panel() &&
                   !Panel()->Working();
          },
          [] {
            EXPECT_TRUE(Panel()->isVisible());
            Click(Panel()->ButtonArea(btClose));
          });
  EXPECT_EQ(Show(analise), raInconsistencia);
}

TEST_F(AnalysisPanelTest, AFailingPreparationIsShownAndThePanelStaysUsable) {
  erpdb::AddDictionaryEntry(*db, 2, "CLIENTES", 1, std::string("id-1"));
  // Without this table, the preparation fails partway through.
  db->Execute("DROP TABLE ALTERACAOESTOQUETEMP");
  TAnaliseBanco analise(*db, true);
  ASSERT_EQ(analise.Analisar(), raBancoComCargaInicial);

  Script script;
  script.When(Panel, [] { ClickLater(Panel()->LayoutPrepareDatabase); })
      .When(MessageOnTop, [] { Press(*MessageOnTop(), btYes); })
      .When(MessageOnTop,
            [] {
              gui::TFrameDialogMessage& error = *MessageOnTop();
              EXPECT_EQ(error.Title(), "Lunavia");
              // The error message names the missing table.
              EXPECT_NE(error.getText().indexOf("ALTERACAOESTOQUETEMP"), -1)
                  << error.getText().toStdString();
              Press(error, btOk);
            })
      .When([] { return Panel() && !Panel()->Working(); },
            [] {
              TFrameAnalisarBanco& p = *Panel();
              // The preparation stopped before its end: the panel still shows the load.
              EXPECT_EQ(p.lbBancoComCargaInicial->text(), "Sim");
              EXPECT_TRUE(p.LayoutPrepareDatabase->isVisible());
              EXPECT_TRUE(p.LayoutPrepareDatabase->isEnabled());
              Click(p.ButtonArea(btClose));
            });
  EXPECT_EQ(Show(analise), raBancoComCargaInicial);
  // The preparation is one transaction: the steps before the failing one are undone too.
  EXPECT_EQ(CountOf(*db, "INTEGRACOESITENS WHERE CODINTEGRACAO = 2"), 1);
}

TEST_F(AnalysisPanelTest, DecliningThePreparationLeavesTheDatabaseAsItWas) {
  erpdb::AddDictionaryEntry(*db, 2, "CLIENTES", 1, std::string("id-1"));
  TAnaliseBanco analise(*db, true);
  ASSERT_EQ(analise.Analisar(), raBancoComCargaInicial);

  Script script;
  script.When(Panel, [] { ClickLater(Panel()->LayoutPrepareDatabase); })
      .When(MessageOnTop,
            [] {
              gui::TFrameDialogMessage& question = *MessageOnTop();
              EXPECT_EQ(question.Title(), "Preparar o banco para nova carga inicial");
              // Escape is the way out of the question: No.
              Key(question, Qt::Key_Escape);
            })
      .When([] { return Panel() && gui::TFrameDialogBasic::CurrentDialog() == Panel(); },
            [this] {
              TFrameAnalisarBanco& p = *Panel();
              EXPECT_EQ(p.lbBancoComCargaInicial->text(), "Sim");
              EXPECT_TRUE(p.LayoutPrepareDatabase->isVisible());
              EXPECT_EQ(CountOf(*db, "INTEGRACOESITENS WHERE CODINTEGRACAO = 2"), 1);
              // Escape closes the panel too.
              Key(p, Qt::Key_Escape);
            });
  EXPECT_EQ(Show(analise), raBancoComCargaInicial);
  EXPECT_EQ(gui::TFrameDialogBasic::CurrentDialog(), nullptr);
}

/// The window's run on its worker thread shows the panel on the window's thread.
TEST_F(AnalysisPanelTest, TheWindowsAnalysisRunShowsThePanelAndEndsWhenItCloses) {
  AddInconsistentCustomers();
  db.reset();
  app::TBackEndFactory factory;
  run::TLunaviaSteps steps;
  gui::TfrmMain window(factory, steps);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.findChild<QRadioButton*>("rbAnalisarBanco")->setChecked(true);
  window.findChild<QLineEdit*>("edtBancoNovo")->setText(QString::fromStdString(path));

  bool finished = false;
  QObject::connect(&window, &gui::TfrmMain::runFinished, [&finished] { finished = true; });
  Script script;
  script.When(Panel, [&window] {
    TFrameAnalisarBanco& p = *Panel();
    EXPECT_EQ(p.parentWidget(), &window);
    EXPECT_EQ(p.Title(), "Análise de banco");
    EXPECT_EQ(p.lbClientesSemCPF->text(), "2");
    EXPECT_EQ(p.lbClientesComCPFRepetido->text(), "2");
    // While the panel is shown, the window reports the run as still busy.
    EXPECT_TRUE(window.Busy());
    Click(p.ButtonArea(btClose));
  });
  Click(window.findChild<gui::TStartButton*>("LayoutStart"));
  // runFinished arrives only after the panel is closed. Busy() is then false.
  EXPECT_TRUE(QTest::qWaitFor([&finished] { return finished; }, 15000));
  EXPECT_FALSE(window.Busy());
}

/// A merge run of the window shows the panel for the old and then the new database before
/// its steps; every step declined still ends with the summary.
TEST_F(AnalysisPanelTest, TheWindowsMergeRunShowsBothAnalysesBeforeItsSteps) {
  AddInconsistentCustomers();
  db.reset();
  const std::string novo = dir.File("NOVO.FDB");
  erpdb::CreateErpDatabase(novo);
  app::TBackEndFactory factory;
  run::TLunaviaSteps steps;
  gui::TfrmMain window(factory, steps);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.findChild<QRadioButton*>("rbAcertarBancosFilial")->setChecked(true);
  window.findChild<QLineEdit*>("edtBancoNovo")->setText(QString::fromStdString(novo));
  window.findChild<QLineEdit*>("edtBancoVelho")->setText(QString::fromStdString(path));

  // Yes to the mode, the backup and the inconsistency of the old database; the panels are
  // closed; No to every step; OK to the summary.
  QStringList seen;
  QString summary;
  bool finished = false;
  QObject::connect(&window, &gui::TfrmMain::runFinished, [&finished] { finished = true; });
  // Answers each new top dialog once: last remembers it, and QPointer clears it if the dialog is
  // destroyed. Each press or click is scheduled for later, because it may block.
  QTimer driver;
  driver.setInterval(10);
  QPointer<gui::TFrameDialogBasic> last;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    gui::TFrameDialogBasic* top = gui::TFrameDialogBasic::CurrentDialog();
    if (!top || top == last || !top->isVisible()) return;
    last = top;
    if (auto* panel = qobject_cast<TFrameAnalisarBanco*>(top)) {
      seen << panel->Title() + " " + panel->lbClientesSemCPF->text() + " " +
                  panel->lbClientesComCPFRepetido->text() + " " +
                  panel->lbBancoComCargaInicial->text();
      QTimer::singleShot(0, [panel] { Click(panel->ButtonArea(btClose)); });
      return;
    }
    auto* message = qobject_cast<gui::TFrameDialogMessage*>(top);
    if (!message) return;
    seen << message->Title();
    // seen already includes this title, so the first two messages (the mode and the backup) get
    // Yes, as does the inconsistency question. Every other question gets No, and a message without
    // No gets OK.
    const bool yes = seen.size() <= 2 || message->Title() ==
                                             "Clientes sem documento ou com "
                                             "documento repetido";
    TDialogButton button = btOk;
    if (message->getButtons().Contains(btNo)) button = yes ? btYes : btNo;
    if (message->Title() == "Bancos acertados") summary = message->getText();
    QTimer::singleShot(0, [message, button] { Press(*message, button); });
  });
  driver.start();
  Click(window.findChild<gui::TStartButton*>("LayoutStart"));
  ASSERT_TRUE(QTest::qWaitFor([&finished] { return finished; }, 60000))
      << seen.join(" | ").toStdString();

  ASSERT_GE(seen.size(), 6);
  // The old database's panel shows 2 without a document, 2 repeated and "-" for the load. The new,
  // empty database shows 0 0 -.
  EXPECT_EQ(seen.mid(0, 5), (QStringList{"Acertar bancos das filiais", "Backup do banco de dados",
                                         "Análise do banco de ORIGEM (VELHO) 2 2 -",
                                         "Clientes sem documento ou com documento repetido",
                                         "Análise do banco de DESTINO (NOVO) 0 0 -"}));
  EXPECT_EQ(seen.back(), "Bancos acertados");
  const QString red = QStringLiteral("\U0001F534 ");
  // The summary ends with one line per step, each marked in red as declined, then the path of the
  // run log.
  EXPECT_TRUE(summary.endsWith(
      "\r\n\r\n" + red + "Importação de usuários\r\n" + red + "Importação de clientes\r\n" + red +
      "Importação do financeiro em aberto\r\n" + red + "Importação de produtos\r\n" + red +
      "Importação de SNGPC\r\n" + red + "Importação dos parâmetros\r\n" + red +
      "Limitar usuários no banco de consulta\r\n" + red + "Geração de arquivo de cadastros" +
      // No step ran: no counts, only the run log's path.
      "\r\n\r\nRegistro da execução: " +
      QString::fromStdString(run::CaminhoLogExecucao().string())))
      << summary.toStdString();
  EXPECT_FALSE(window.Busy());
}

}  // namespace
}  // namespace lunavia::test
