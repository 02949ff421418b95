/*
 * Builds and drives the program's main window: a header, a panel with the mode radios, path rows
 * and a start area, and a status line. Changing the mode shows the matching rows through
 * AtualizarTela and fills empty paths from the preferences. LayoutStartClick copies the inputs
 * into a TRunRequest and runs TRunControl on a worker QThread, which talks back through
 * TGuiInteraction. RunDone runs on the window's thread when the worker finishes; it stores recent
 * paths, reports errors and may close the window. A non-null worker_ means a run is in progress,
 * and cancelamento_ is the cancel flag shared with the run.
 */
#include "MainWindow.h"

#include "ArcGauge.h"
#include "Colors.h"
#include "FileDialogs.h"
#include "FrameDialogReturn.h"
#include "FrameServidorMySQL.h"
#include "GuiInteraction.h"
#include "HeaderLogo.h"
#include "IconButton.h"
#include "LibMensagem.h"
#include "PathData.h"
#include "Preferencias.h"
#include "StartButton.h"
#include "run/PathCheck.h"
#include "system/LibSystem.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringListModel>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace lunavia::gui {

namespace {

// The window has a fixed size; the panel and the status label at y 264 are placed inside it by
// hand.
constexpr int kClientWidth = 621;
constexpr int kClientHeight = 292;
const QRect kPanelRect(10, 96, 601, 164);
// This is the width of the start area at the panel's right; the inputs get the rest, 601 - 137 =
// 464.
constexpr int kStartAreaWidth = 137;

/// The grey-blue rounded panel that holds the inputs and the start area.
class TPanel : public QWidget {
public:
  explicit TPanel(QWidget* AParent) : QWidget(AParent) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel border on whole pixels, so it stays sharp under
    // antialiasing.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, Argb(0xFFF3F7FA));
    fill.setColorAt(1, Argb(0xFFD3DEE7));
    painter.setPen(QPen(Argb(0xFFC2D0DB), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(area, 15, 15);

    // The light vertical line between the inputs and the start area.
    const qreal x = width() - kStartAreaWidth + 0.5;
    // The divider is at x 464.5 for the 601-wide panel. A white line one pixel right of a darker
    // one gives a groove, leaving 16 pixels clear at the top and bottom.
    painter.setPen(QPen(QColor(255, 255, 255, 220), 1));
    painter.drawLine(QPointF(x + 1, 16), QPointF(x + 1, height() - 16));
    painter.setPen(QPen(QColor(130, 155, 175, 110), 1));
    painter.drawLine(QPointF(x, 16), QPointF(x, height() - 16));
  }
};

QLabel* FieldLabel(const QString& AText, QWidget* AParent) {
  auto* label = new QLabel(AText, AParent);
  QFont font = label->font();
  font.setPixelSize(12);
  font.setBold(true);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: #35526A;"));
  return label;
}

QLineEdit* PathEdit(const QString& AName, const QString& APlaceholder, QWidget* AParent) {
  auto* edit = new QLineEdit(AParent);
  edit->setObjectName(AName);
  edit->setPlaceholderText(APlaceholder);
  edit->setFixedHeight(30);
  return edit;
}

TIconButton* BrowseButton(const QString& AName, QWidget* AParent) {
  // The button is 38 pixels with a 26-pixel icon, which leaves 6 pixels around the icon.
  auto* button = new TIconButton(38, 26, AParent);
  button->setObjectName(AName);
  button->setToolTip(QStringLiteral("Procurar o banco de dados"));
  button->icon()->setData(TLibPathData::Window::Folder());
  button->icon()->setFillColor(Qt::black);
  button->icon()->setOpacity(0.7);
  return button;
}

// Set on the panel, this sheet cascades to every line edit and radio button inside it.
const char* const kInputStyle =
    "QLineEdit { background: white; border: 1px solid #B7C6D2; border-radius: 6px;"
    "  padding: 0 8px; font-size: 13px; color: #1B2B38;"
    "  selection-background-color: #1396CF; }"
    "QLineEdit:focus { border: 1px solid #0F7DBD; }"
    "QLineEdit:disabled { background: #EDF1F4; color: #7D8C97; }"
    "QRadioButton { font-size: 12px; color: #1E3A4F; spacing: 5px; }"
    "QRadioButton:disabled { color: #8796A2; }";

}  // namespace

// Only title, system menu, minimize and close hints are given, so there is no maximize button,
// matching the fixed size.
TfrmMain::TfrmMain(run::IConnectionFactory& AFactory, run::IModeSteps& ASteps, QWidget* AParent)
    : QWidget(AParent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      factory_(AFactory),
      steps_(ASteps),
      interaction_(std::make_unique<TGuiInteraction>(*this)) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Lunavia"));
  setFixedSize(kClientWidth, kClientHeight);

  BuildHeader();
  BuildPanel();

  lbStatus = new QLabel(this);
  lbStatus->setObjectName(QStringLiteral("lbStatus"));
  lbStatus->setGeometry(10, 264, 601, 24);
  lbStatus->setAlignment(Qt::AlignCenter);
  lbStatus->setTextFormat(Qt::PlainText);
  QFont statusFont = lbStatus->font();
  statusFont.setPixelSize(13);
  lbStatus->setFont(statusFont);
  lbStatus->setStyleSheet(QStringLiteral("color: #DC143C;"));
  lbStatus->setText(QStringLiteral("lbStatus"));

  // Start-up: the version, the open dialog's folder, the first mode, idle.
  lbVersao->setText(QString::fromStdString(TLibSystem::Build()));
  // AtualizarRecentes must come after BuildPanel, because it fills the completers the panel
  // installs on both path fields.
  AtualizarRecentes();
  // openFolder_ is the starting folder for browsing. The lambda lets PastaInicialBancos check
  // candidate folders with QDir.
  openFolder_ = QString::fromStdString(run::PastaInicialBancos(
      [](const std::string& AFolder) { return QDir(QString::fromStdString(AFolder)).exists(); }));
  // setChecked emits toggled, so the handler already runs AtualizarTela and PreencherUltimos once.
  // PreencherUltimos fills only empty fields, so the second call changes nothing.
  rbAnalisarBanco->setChecked(true);
  AtualizarTela();
  PreencherUltimos();
  // This sets the idle display: start button shown, gauge and Cancel hidden, gauge at 0 of 1, and
  // the placeholder status replaced by an empty one.
  SetProcessando(false);
}

TfrmMain::~TfrmMain() {
  // The worker's lambda uses this window's members, so the destructor waits for a running worker.
  if (worker_) worker_->wait();
}

void TfrmMain::BuildHeader() {
  auto* logo = new THeaderLogo(this);
  logo->setObjectName(QStringLiteral("ImageLogo"));
  logo->move(8, 2);

  // Each label is right-aligned in the strip from x 232 to 606, with a height of its font size
  // plus 10.
  auto headerLabel = [this](const QString& AName, const QString& AText, int ASize, int ATop,
                            const char* AColor) {
    auto* label = new QLabel(AText, this);
    label->setObjectName(AName);
    QFont font = label->font();
    font.setPixelSize(ASize);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(AColor)));
    label->setGeometry(232, ATop, 374, ASize + 10);
    return label;
  };
  QLabel* title = headerLabel(QStringLiteral("lbControleFiliais"),
                              QStringLiteral("Controle de filiais"), 25, 6, "#0D4F7A");
  QFont titleFont = title->font();
  titleFont.setBold(true);
  title->setFont(titleFont);
  headerLabel(QStringLiteral("lbLunavia"), QStringLiteral("Lunavia"), 20, 40, "#1396CF");
  lbVersao = headerLabel(QStringLiteral("lbVersao"), QStringLiteral("Versão"), 15, 67, "#6A7F8F");
}

void TfrmMain::BuildPanel() {
  LayoutMain = new TPanel(this);
  LayoutMain->setObjectName(QStringLiteral("LayoutMain"));
  LayoutMain->setGeometry(kPanelRect);
  LayoutMain->setStyleSheet(QString::fromLatin1(kInputStyle));

  // The configuration area: mode row and path rows.
  LayoutConfig = new QWidget(LayoutMain);
  LayoutConfig->setObjectName(QStringLiteral("LayoutConfig"));
  // The configuration area takes the panel minus the start area, 464 by 164.
  LayoutConfig->setGeometry(0, 0, kPanelRect.width() - kStartAreaWidth, kPanelRect.height());
  auto* config = new QVBoxLayout(LayoutConfig);
  config->setContentsMargins(14, 12, 10, 10);
  config->setSpacing(6);

  auto* modes = new QHBoxLayout;
  modes->setSpacing(14);
  // The underlined letters (Alt+A, Alt+G, Alt+R) choose the mode from the keyboard.
  rbAnalisarBanco = new QRadioButton(QStringLiteral("&Analisar banco"), LayoutConfig);
  rbAnalisarBanco->setObjectName(QStringLiteral("rbAnalisarBanco"));
  rbGerarScripts = new QRadioButton(QStringLiteral("[Matriz] &Gerar scripts"), LayoutConfig);
  rbGerarScripts->setObjectName(QStringLiteral("rbGerarScripts"));
  rbAcertarBancosFilial =
      new QRadioButton(QStringLiteral("[Filial] Ace&rtar bancos"), LayoutConfig);
  rbAcertarBancosFilial->setObjectName(QStringLiteral("rbAcertarBancosFilial"));
  auto* group = new QButtonGroup(this);
  for (QRadioButton* radio : {rbAnalisarBanco, rbGerarScripts, rbAcertarBancosFilial}) {
    group->addButton(radio);
    modes->addWidget(radio);
    // toggled fires both for the radio turned off and for the one turned on. The screen is updated
    // both times, but paths are refilled only for the checked one.
    connect(radio, &QRadioButton::toggled, this, [this](bool AChecked) {
      AtualizarTela();
      if (AChecked) PreencherUltimos();
    });
  }
  modes->addStretch(1);
  config->addLayout(modes);
  config->addSpacing(2);

  // pathRow builds a label above an edit, with an optional browse button. Without a button, 42
  // pixels (the 38-pixel button plus 4 spacing) keep the edit's right edge in line with the other
  // rows.
  auto pathRow = [this, config](const QString& AName, QLabel*& ALabel, const QString& ALabelText,
                                QLineEdit*& AEdit, const QString& AEditName,
                                const QString& APlaceholder, TIconButton** ABrowse,
                                const QString& ABrowseName) {
    auto* row = new QWidget(LayoutConfig);
    row->setObjectName(AName);
    auto* rowLayout = new QVBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(1);
    ALabel = FieldLabel(ALabelText, row);
    rowLayout->addWidget(ALabel);
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    AEdit = PathEdit(AEditName, APlaceholder, row);
    line->addWidget(AEdit, 1);
    if (ABrowse) {
      *ABrowse = BrowseButton(ABrowseName, row);
      line->addWidget(*ABrowse);
    } else {
      line->addSpacing(42);
    }
    rowLayout->addLayout(line);
    config->addWidget(row);
    return row;
  };
  QLabel* lbBancoVelho = nullptr;
  QLabel* lbSchemaMySQL = nullptr;
  LayoutBancoNovo = pathRow(
      QStringLiteral("LayoutBancoNovo"), lbBancoNovo, QStringLiteral("Banco NOVO:"), edtBancoNovo,
      QStringLiteral("edtBancoNovo"), QStringLiteral("Caminho do banco de dados (.fdb)"), &Layout8,
      QStringLiteral("Layout8"));
  lbBancoNovo->setObjectName(QStringLiteral("lbBancoNovo"));
  LayoutBancoVelho =
      pathRow(QStringLiteral("LayoutBancoVelho"), lbBancoVelho, QStringLiteral("Banco VELHO:"),
              edtBancoVelho, QStringLiteral("edtBancoVelho"),
              QStringLiteral("Caminho do banco de dados anterior (.fdb)"), &Layout10,
              QStringLiteral("Layout10"));
  lbBancoVelho->setObjectName(QStringLiteral("lbBancoVelho"));
  LayoutSchemaMySQL =
      pathRow(QStringLiteral("LayoutSchemaMySQL"), lbSchemaMySQL,
              QStringLiteral("Schema do banco MySQL:"), edtSchemaMySQL,
              QStringLiteral("edtSchemaMySQL"), QStringLiteral("Schema da carga inicial local"),
              &LayoutServidorMySQL, QStringLiteral("LayoutServidorMySQL"));
  // The schema row's button opens the MySQL server dialog instead of a file browser.
  LayoutServidorMySQL->setToolTip(QStringLiteral("Servidor MySQL (Alt+M)"));
  LayoutServidorMySQL->setShortcut(QKeySequence(QStringLiteral("Alt+M")));
  LayoutServidorMySQL->icon()->setData(TLibPathData::Window::Sql());
  Layout8->setToolTip(QStringLiteral("Procurar o banco de dados (Alt+P)"));
  Layout8->setShortcut(QKeySequence(QStringLiteral("Alt+P")));
  Layout10->setToolTip(QStringLiteral("Procurar o banco de dados VELHO (Alt+L)"));
  Layout10->setShortcut(QKeySequence(QStringLiteral("Alt+L")));

  // The preview choice of the merge, at the right of the old database's label.
  cbSimular = new QCheckBox(QStringLiteral("&Simular (não grava nada)"), LayoutBancoVelho);
  cbSimular->setObjectName(QStringLiteral("cbSimular"));
  cbSimular->setToolTip(
      QStringLiteral("Executa o acerto inteiro, com todas as perguntas e o relatório, e desfaz "
                     "tudo no final: os dois bancos ficam como estavam."));
  cbSimular->setStyleSheet(QStringLiteral("QCheckBox { font-size: 11px; color: #1E3A4F; }"));
  // pathRow built this row with a QVBoxLayout, which the cast relies on. The label is moved into a
  // horizontal head with Simular at its right. The 42 pixels line the box up with the end of the
  // edit.
  auto* velhoLayout = static_cast<QVBoxLayout*>(LayoutBancoVelho->layout());
  velhoLayout->removeWidget(lbBancoVelho);
  auto* velhoHead = new QHBoxLayout;
  velhoHead->setContentsMargins(0, 0, 0, 0);
  velhoHead->addWidget(lbBancoVelho);
  velhoHead->addStretch(1);
  velhoHead->addWidget(cbSimular);
  velhoHead->addSpacing(42);
  velhoLayout->insertLayout(0, velhoHead);
  lbSchemaMySQL->setObjectName(QStringLiteral("lbSchemaMySQL"));
  // The old-database row stays hidden until merge mode is chosen.
  LayoutBancoVelho->setVisible(false);
  config->addStretch(1);

  connect(edtBancoNovo, &QLineEdit::textChanged, this, [this] { AtualizarTela(); });
  connect(edtBancoVelho, &QLineEdit::textChanged, this, [this] { AtualizarTela(); });
  connect(Layout8, &QAbstractButton::clicked, this, [this] { Layout8Click(); });
  connect(Layout10, &QAbstractButton::clicked, this, [this] { Layout10Click(); });
  connect(LayoutServidorMySQL, &QAbstractButton::clicked, this,
          [this] { ConfigurarServidorMySQL(); });
  for (QLineEdit* edit : {edtBancoNovo, edtBancoVelho}) {
    // Enter starts the run when the start button is ready.
    connect(edit, &QLineEdit::returnPressed, this, [this] {
      // Enter starts a run only when the start button is ready and no run is busy or in progress.
      if (LayoutStart->isReady() && !busy_ && !worker_) LayoutStartClick();
    });
    // The completer's model is owned by the edit and filled by AtualizarRecentes. MatchContains
    // lists every recent path that contains the typed text, ignoring case.
    auto* completer = new QCompleter(new QStringListModel(edit), edit);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    edit->setCompleter(completer);
    // The window filters the edit's keys so that Down can open the recent list (see eventFilter).
    edit->installEventFilter(this);
  }

  // The start area: the start button, or the gauge while busy.
  const int areaLeft = kPanelRect.width() - kStartAreaWidth;
  LayoutStart = new TStartButton(LayoutMain);
  LayoutStart->setObjectName(QStringLiteral("LayoutStart"));
  // The start button is centred in the 137-wide area and in the panel's 164-pixel height.
  LayoutStart->move(areaLeft + (kStartAreaWidth - TStartButton::kSize) / 2,
                    (kPanelRect.height() - TStartButton::kSize) / 2);
  connect(LayoutStart, &QAbstractButton::clicked, this, [this] { LayoutStartClick(); });

  LayoutGauge = new QWidget(LayoutMain);
  LayoutGauge->setObjectName(QStringLiteral("LayoutGauge"));
  // The 116-pixel gauge is centred horizontally, 464 + 10 = 474, with room for Cancel below it.
  LayoutGauge->setGeometry(areaLeft + (kStartAreaWidth - 116) / 2, 14, 116, 116);
  ArcGauge = new TArcGauge(LayoutGauge);
  ArcGauge->setObjectName(QStringLiteral("ArcGauge"));
  ArcGauge->setGeometry(0, 0, 116, 116);
  ArcGauge->setStrokeThickness(8);
  // The label shares the gauge's rectangle, so its percentage is centred on the arc.
  lbGauge = new QLabel(QStringLiteral("100%"), LayoutGauge);
  lbGauge->setObjectName(QStringLiteral("lbGauge"));
  lbGauge->setGeometry(0, 0, 116, 116);
  lbGauge->setAlignment(Qt::AlignCenter);
  QFont gaugeFont = lbGauge->font();
  gaugeFont.setPixelSize(20);
  gaugeFont.setBold(true);
  lbGauge->setFont(gaugeFont);
  lbGauge->setStyleSheet(QStringLiteral("color: rgba(13, 52, 80, 179);"));
  LayoutGauge->setVisible(false);

  btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), LayoutMain);
  btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
  btnCancelar->setToolTip(QStringLiteral("Cancelar a execução: nada do que ela fez é gravado"));
  // Cancel sits under the gauge at y 134, centred at x 464 + 18 = 482.
  btnCancelar->setGeometry(areaLeft + (kStartAreaWidth - 100) / 2, 134, 100, 24);
  btnCancelar->setCursor(Qt::PointingHandCursor);
  btnCancelar->setVisible(false);
  connect(btnCancelar, &QPushButton::clicked, this, [this] { CancelarExecucao(); });
}

run::TRunMode TfrmMain::Mode() const {
  if (rbAcertarBancosFilial->isChecked()) return run::rmAcertarBancosFilial;
  if (rbGerarScripts->isChecked()) return run::rmGerarScripts;
  // Analisar is the result whenever neither of the other radios is checked.
  return run::rmAnalisarBanco;
}

run::IRunFrontEnd& TfrmMain::Interaction() {
  return *interaction_;
}

void TfrmMain::AtualizarTela() {
  const bool merge = rbAcertarBancosFilial->isChecked();
  LayoutBancoVelho->setVisible(merge);
  LayoutSchemaMySQL->setVisible(rbGerarScripts->isChecked());
  lbBancoNovo->setText(merge ? QStringLiteral("Banco NOVO:") : QStringLiteral("Banco:"));
  // Start is ready when the new path is filled and, in merge mode only, the old path too. Analisar
  // with only Banco filled is ready; Acertar with only NOVO filled is not.
  LayoutStart->setReady(!edtBancoNovo->text().isEmpty() &&
                        (!merge || !edtBancoVelho->text().isEmpty()));
}

void TfrmMain::SetStatus(const QString& AText) {
  lbStatus->setText(AText);
  // repaint draws at once, so the text shows even while the window's thread is busy before it
  // returns to its loop.
  lbStatus->repaint();
}

void TfrmMain::ResetGauge(int AMaxSteps) {
  SetGauge(AMaxSteps, 0);
}

void TfrmMain::SetGauge(int AMaxSteps, int AStep) {
  FGaugeMaxSteps = AMaxSteps;
  FGaugeStep = AStep;
  const int percent = TLibFMXArc::SetAngle(*ArcGauge, AMaxSteps, AStep, -90);
  // The label shows whatever percentage SetAngle returns after it sets the arc from max and step.
  lbGauge->setText(QString::number(percent) + u'%');
  // The gauge is repainted only while visible; a hidden gauge just keeps its values.
  if (LayoutGauge->isVisible()) LayoutGauge->repaint();
}

void TfrmMain::IncGauge() {
  SetGauge(FGaugeMaxSteps, FGaugeStep + 1);
}

void TfrmMain::SetProcessando(bool ABusy) {
  ResetGauge(1);
  SetStatus(QString());
  busy_ = ABusy;
  LayoutConfig->setEnabled(!ABusy);
  LayoutStart->setVisible(!ABusy);
  LayoutGauge->setVisible(ABusy);
  // Cancel shows only for busy merge runs. Once a cancel has been requested, it stays disabled and
  // reads "Cancelando...".
  const bool cancellable = ABusy && Mode() == run::rmAcertarBancosFilial;
  btnCancelar->setVisible(cancellable);
  btnCancelar->setEnabled(cancellable && !cancelamento_.Cancelado());
  btnCancelar->setText(cancelamento_.Cancelado() ? QStringLiteral("Cancelando...")
                                                 : QStringLiteral("&Cancelar"));
}

QString TfrmMain::ChooseSaveFile(const QString& AExtension, const QString& ASuggestedName) {
  // After a cancel request, no dialog is shown and the empty name is returned.
  if (cancelamento_.Cancelado()) return {};
  // The folder of the run's new database (before any run, of the one typed).
  QString folder;
  const QString novoPath =
      worker_ ? QString::fromStdString(request_.bancoNovo) : edtBancoNovo->text();
  if (!novoPath.isEmpty()) {
    const QFileInfo novo(novoPath);
    if (novo.absoluteDir().exists()) folder = novo.absolutePath();
  }
  // The folder stays empty when the new database's directory does not exist.
  return ChooseSaveFileName(this, QStringLiteral("Arquivo texto (*.txt)"),
                            AExtension.isEmpty() ? QStringLiteral("txt") : AExtension, folder,
                            ASuggestedName);
}

void TfrmMain::CancelarExecucao() {
  // Without a worker there is nothing to cancel.
  if (!worker_) return;
  cancelamento_.Cancelar();
  btnCancelar->setEnabled(false);
  btnCancelar->setText(QStringLiteral("Cancelando..."));
  SetStatus(QStringLiteral("Cancelando a execução..."));
  // A question of the run that is open gets its way out; the run stops at its next check.
  if (auto* dialog = qobject_cast<TFrameDialogReturn*>(TFrameDialogBasic::CurrentDialog()))
    dialog->PressEscape();
}

void TfrmMain::ConfigurarServidorMySQL() {
  // The server cannot be edited while a run is busy or in progress.
  if (busy_ || worker_) return;
  TServidorMySQL servidor = TPreferencias::ServidorMySQL();
  // The test runs on the dialog's test thread. It makes a new MySQL connection and copies each
  // typed parameter, then applies the fixed parameters after them. It opens and closes the
  // connection, and any exception becomes the dialog's failure message.
  const auto testar = [this](const ConnectionParams& AParams) {
    std::unique_ptr<TConnection> connection = factory_.NewMySQL();
    for (const auto& [name, value] : AParams) connection->Params()[name] = value;
    run::ApplyFixedParams(*connection, run::MySQLFixedParams());
    connection->Open();
    connection->Close();
  };
  // The settings are saved only when the dialog is confirmed.
  if (TFrameServidorMySQL::Editar(servidor, testar)) TPreferencias::GravarServidorMySQL(servidor);
}

void TfrmMain::PreencherUltimos() {
  const run::TRunMode mode = Mode();
  // Only empty fields are filled, so a path already typed survives a change of mode. The old path
  // is filled only in merge mode.
  if (edtBancoNovo->text().isEmpty()) edtBancoNovo->setText(TPreferencias::Ultimo(mode, false));
  if (mode == run::rmAcertarBancosFilial && edtBancoVelho->text().isEmpty())
    edtBancoVelho->setText(TPreferencias::Ultimo(mode, true));
}

void TfrmMain::AtualizarRecentes() {
  for (QLineEdit* edit : {edtBancoNovo, edtBancoVelho}) {
    auto* model = static_cast<QStringListModel*>(edit->completer()->model());
    // The second argument is true only for the old-database field's list.
    model->setStringList(TPreferencias::Recentes(edit == edtBancoVelho));
  }
}

bool TfrmMain::eventFilter(QObject* AWatched, QEvent* AEvent) {
  // Down in a path field lists the recent paths.
  if (AEvent->type() == QEvent::KeyPress &&
      (AWatched == edtBancoNovo || AWatched == edtBancoVelho)) {
    auto* key = static_cast<QKeyEvent*>(AEvent);
    auto* edit = static_cast<QLineEdit*>(AWatched);
    // Down with no modifiers, a closed popup and at least one recent path clears the prefix, so
    // every recent path is listed, and consumes the key. Any other event goes on as usual.
    if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier &&
        !edit->completer()->popup()->isVisible() && edit->completer()->model()->rowCount() > 0) {
      edit->completer()->setCompletionPrefix(QString());
      edit->completer()->complete();
      return true;
    }
  }
  return QWidget::eventFilter(AWatched, AEvent);
}

void TfrmMain::Layout8Click() {
  BrowseDatabase(edtBancoNovo);
}

void TfrmMain::Layout10Click() {
  BrowseDatabase(edtBancoVelho);
}

void TfrmMain::BrowseDatabase(QLineEdit* AEdit) {
  QString folder = openFolder_;
  const QFileInfo typed(AEdit->text());
  // The browser opens in the typed path's folder when that folder exists, even if the file does
  // not. Otherwise it opens in openFolder_, or in the home folder when openFolder_ is missing.
  if (!AEdit->text().isEmpty() && typed.absoluteDir().exists()) {
    folder = typed.absolutePath();
  } else if (!QDir(folder).exists()) {
    folder = QDir::homePath();
  }
  const QString file =
      QFileDialog::getOpenFileName(this, QStringLiteral("Selecionar o banco de dados"), folder,
                                   QStringLiteral("Banco Firebird (*.fdb)"));
  // The chosen path is stored with the platform's separators; a cancelled dialog leaves the field
  // as it was.
  if (!file.isEmpty()) AEdit->setText(QDir::toNativeSeparators(file));
}

void TfrmMain::LayoutStartClick() {
  // Only one run at a time.
  if (worker_) return;
  run::TRunRequest request;
  request.mode = Mode();
  request.bancoNovo = edtBancoNovo->text().toStdString();
  request.bancoVelho = edtBancoVelho->text().toStdString();
  request.schemaMySQL = edtSchemaMySQL->text().toStdString();
  // Simulation applies only in merge mode, even if the box was left checked.
  request.simular = request.mode == run::rmAcertarBancosFilial && cbSimular->isChecked();
  // The MySQL settings are read from the preferences when the run starts, and only for Gerar
  // scripts.
  if (request.mode == run::rmGerarScripts)
    request.mySQLParams = TPreferencias::ServidorMySQL().Params();
  // request_ keeps the request for RunDone and ChooseSaveFile.
  request_ = request;

  failed_ = false;
  cancelled_ = false;
  error_.clear();
  cancelamento_.Limpar();
  // The lambda works on its own copy of request. It writes outcome_, failed_, cancelled_ and
  // error_, and RunDone reads them only after the thread has ended. A TExecucaoCancelada marks the
  // run as cancelled as well as failed.
  worker_ = QThread::create([this, request] {
    run::TRunControl control(factory_, steps_, *interaction_);
    control.setCancelamento(&cancelamento_);
    try {
      outcome_ = control.Run(request);
    } catch (const run::TExecucaoCancelada& error) {
      failed_ = true;
      cancelled_ = true;
      error_ = error.what();
    } catch (const std::exception& error) {
      failed_ = true;
      error_ = error.what();
    } catch (...) {
      failed_ = true;
      error_ = "Erro desconhecido.";
    }
  });
  worker_->setObjectName(QStringLiteral("LunaviaRun"));
  // With this window as the context, RunDone runs queued on the window's thread.
  connect(worker_, &QThread::finished, this, [this] { RunDone(); });
  worker_->start();
}

void TfrmMain::RunDone() {
  // wait makes sure the thread's run has returned before the delete.
  worker_->wait();
  delete worker_;
  worker_ = nullptr;
  btnCancelar->setVisible(false);
  // Paths are remembered after a run that did not fail and did not reject either database. The old
  // path is remembered only for merge mode.
  if (!failed_ && outcome_ != run::roBancoNovoInvalido && outcome_ != run::roBancoVelhoInvalido) {
    TPreferencias::Lembrar(request_.mode, QString::fromStdString(request_.bancoNovo),
                           request_.mode == run::rmAcertarBancosFilial
                               ? QString::fromStdString(request_.bancoVelho)
                               : QString());
    AtualizarRecentes();
  }
  // Any failure other than a cancel made while closing shows error_ over the window.
  if (failed_) {
    // Closing after a cancel: the person asked for it, the window just goes.
    if (!(cancelled_ && closeAfterRun_)) ShowErrorMessage(QString::fromStdString(error_));
  } else if (outcome_ == run::roBancoNovoInvalido) {
    edtBancoNovo->setFocus(Qt::OtherFocusReason);
  } else if (outcome_ == run::roBancoVelhoInvalido) {
    edtBancoVelho->setFocus(Qt::OtherFocusReason);
  }
  emit runFinished();
  // The close is deferred to the event loop so it runs after RunDone returns. By then worker_ is
  // null, so closeEvent no longer refuses for a run.
  if (closeAfterRun_) QTimer::singleShot(0, this, [this] { close(); });
}

void TfrmMain::showEvent(QShowEvent* AEvent) {
  QWidget::showEvent(AEvent);
  if (shown_) return;
  shown_ = true;
  // On the first show, the window becomes TLibMensagem's owner form and is centred on its screen's
  // available area.
  TLibMensagem::setForm(this);
  if (const QScreen* screen = this->screen()) {
    const QRect available = screen->availableGeometry();
    move(available.center() - QPoint(width() / 2, height() / 2));
  }
}

void TfrmMain::closeEvent(QCloseEvent* AEvent) {
  if (worker_) {
    AEvent->ignore();
    // The question is asked once: askingClose_ blocks a second question while the first is open,
    // and closeAfterRun_ stops asking after Yes.
    if (closeAfterRun_ || askingClose_) return;
    askingClose_ = true;
    const TDialogButton answer = TLibMensagem::Execute(
        QStringLiteral("Execução em andamento"),
        QStringLiteral("Há uma execução em andamento.\r\n\r\nDeseja cancelar a execução e "
                       "fechar o programa?"),
        lunavia::tmWarning, {lunavia::btYes, lunavia::btNo});
    askingClose_ = false;
    if (answer != lunavia::btYes) return;
    closeAfterRun_ = true;
    // worker_ is checked again because the run may have ended while the question was open; in that
    // case the close is retried from the loop.
    if (worker_)
      CancelarExecucao();
    else
      QTimer::singleShot(0, this, [this] { close(); });
    return;
  }
  // The close is also refused while a dialog frame is open.
  if (TFrameDialogBasic::CurrentDialog()) {
    AEvent->ignore();
    return;
  }
  QWidget::closeEvent(AEvent);
}

void TfrmMain::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient background(0, 0, 0, height());
  background.setColorAt(0, Qt::white);
  background.setColorAt(1, Argb(0xFFDFE9EA));
  painter.fillRect(rect(), background);

  // The panel's drop shadow.
  painter.setPen(Qt::NoPen);
  // Six rounded rectangles, each one pixel larger and shifted 3 pixels down, are drawn with alpha
  // 9. Their overlaps build up, so the shadow is darkest next to the panel.
  for (int i = 6; i >= 1; --i) {
    painter.setBrush(QColor(20, 60, 90, 9));
    painter.drawRoundedRect(QRectF(kPanelRect).translated(0, 3).adjusted(-i, -i, i, i), 15 + i,
                            15 + i);
  }
}

}  // namespace lunavia::gui

namespace lunavia::gui {

void TfrmMain::SetCaminhos(const QString& ABancoNovo, const QString& ABancoVelho) {
  // An empty argument leaves its field alone. setText fires textChanged, which refreshes the start
  // button.
  if (!ABancoNovo.isEmpty()) edtBancoNovo->setText(ABancoNovo);
  if (!ABancoVelho.isEmpty()) edtBancoVelho->setText(ABancoVelho);
}

}  // namespace lunavia::gui
