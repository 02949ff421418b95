/*
 * Builds and runs the database analysis panel: three rows of captions and values with icon
 * buttons, and a hint line, all inside the white box of the dialog base classes. Analyze creates
 * the panel over the owner form, hands it the analysis object and waits in the modal loop. Every
 * redraw (Refresh) and every button click reads or calls that object. Copying runs at once on the
 * user-interface thread. Viewing and preparing go through RunDatabaseWork, which runs the call on
 * a worker thread while events keep being served, so the methods guard with working_ and QPointer
 * checks against clicks and deletion during the wait.
 */
#include "FrameAnalisarBanco.h"

#include "Colors.h"
#include "DataSetData.h"
#include "IconButton.h"
#include "LibMensagem.h"
#include "LibSOWindows.h"
#include "PathData.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>

#include <exception>
#include <stdexcept>
#include <utility>

namespace lunavia::gui {

using analisar::TBotaoAnalise;
using analisar::TListagemClientes;

namespace {

/// Passes the pointer entering and leaving the icon buttons on to the panel.
class THoverWatch : public QObject {
public:
  THoverWatch(QObject* AParent, std::function<void(QObject*, bool)> AHover)
      : QObject(AParent), hover_(std::move(AHover)) {}

protected:
  // Returning false lets the button still receive Enter and Leave for its own hover drawing; the
  // panel is only told about them.
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::Enter || AEvent->type() == QEvent::Leave)
      hover_(AWatched, AEvent->type() == QEvent::Enter);
    return false;
  }

private:
  std::function<void(QObject*, bool)> hover_;
};

constexpr int kMargin = 10;
constexpr int kValueWidth = 116;

/// A row of the panel; the middle one has a light grey background (Rectangle1).
class TRow : public QWidget {
public:
  TRow(QWidget* AParent, bool AFilled) : QWidget(AParent), filled_(AFilled) {}

protected:
  void paintEvent(QPaintEvent*) override {
    if (!filled_) return;
    QPainter painter(this);
    painter.fillRect(rect(), Argb(analisar::kCorFundoLinha));
  }

private:
  bool filled_;
};

// The caption starts at the row's left margin and is AWidth wide; the constructor places the
// matching value label at kMargin plus the same width, right after it.
QLabel* CaptionLabel(const char* AName, const char* AText, int AWidth, QWidget* AParent) {
  auto* label = new QLabel(QString::fromUtf8(AText), AParent);
  label->setObjectName(QString::fromLatin1(AName));
  label->setGeometry(kMargin, 0, AWidth, TFrameAnalisarBanco::kRowHeight);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QFont font = label->font();
  font.setPixelSize(13);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(0x22, 0x2B, 0x33));
  label->setPalette(palette);
  return label;
}

QLabel* ValueLabel(const char* AName, const char* AText, int ALeft, QWidget* AParent) {
  auto* label = new QLabel(QString::fromUtf8(AText), AParent);
  label->setObjectName(QString::fromLatin1(AName));
  label->setGeometry(ALeft, 0, kValueWidth, TFrameAnalisarBanco::kRowHeight);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QFont font = label->font();
  font.setPixelSize(15);
  label->setFont(font);
  return label;
}

/// Gives the captions one font size: the largest, up to 13 pixels, at which each of them fits
/// its column.
void FitCaptions(std::initializer_list<QLabel*> ACaptions) {
  // size carries over from one caption to the next and only shrinks, so every caption ends up at
  // the smallest size any of them needed. For example, if Label1 fits at 13 but Label5 needs 11,
  // all three get 11.
  int size = 13;
  for (QLabel* caption : ACaptions) {
    QFont font = caption->font();
    font.setPixelSize(size);
    // Six pixels of each caption's width are kept free, and the size never goes below 9 pixels,
    // even if a caption still overflows at 9.
    while (size > 9 && QFontMetrics(font).horizontalAdvance(caption->text()) > caption->width() - 6)
      font.setPixelSize(--size);
  }
  // Second pass: applies the common size found above to every caption.
  for (QLabel* caption : ACaptions) {
    QFont font = caption->font();
    font.setPixelSize(size);
    caption->setFont(font);
  }
}

void SetTextColor(QLabel* ALabel, std::uint32_t AColor) {
  QPalette palette = ALabel->palette();
  palette.setColor(QPalette::WindowText, Argb(AColor));
  ALabel->setPalette(palette);
}

QWidget* OwnerForm() {
  // Prefers the dialog form kept by TLibMensagem, then the active window; with neither, Analyze
  // throws before any panel is created.
  QWidget* owner = TLibMensagem::Form();
  if (!owner) owner = QApplication::activeWindow();
  if (!owner) throw std::runtime_error("Não há uma janela aberta para exibir a análise.");
  return owner;
}

/// The rows of a data set read from its first record, as the viewer takes them.
std::vector<Row> RowsOf(TLibDataSet& ADataSet) {
  // Walks from First until Eof, giving one Row per record that holds every field as a variant, in
  // field order. An empty data set gives no rows. The data set is left at its end.
  std::vector<Row> rows;
  const std::size_t columns = ADataSet.FieldCount();
  for (ADataSet.First(); !ADataSet.Eof(); ADataSet.Next()) {
    Row row;
    row.reserve(columns);
    for (std::size_t i = 0; i < columns; ++i) row.push_back(ADataSet.FieldByIndex(i).AsVariant());
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

TFrameAnalisarBanco::TFrameAnalisarBanco(QWidget* AOwner, QWidget* AParent)
    : TFrameDialogReturn(AOwner, AParent) {
  NameFrame();

  Layout1 = new TRow(recBackground, false);
  Layout1->setObjectName(QStringLiteral("Layout1"));
  // Only the middle row, P, is painted with the light background.
  P = new TRow(recBackground, true);
  P->setObjectName(QStringLiteral("P"));
  Layout3 = new TRow(recBackground, false);
  Layout3->setObjectName(QStringLiteral("Layout3"));

  Label1 = CaptionLabel("Label1", analisar::kRotuloClientesSemCPF, 160, Layout1);
  lbClientesSemCPF = ValueLabel("lbClientesSemCPF", "0", kMargin + 160, Layout1);
  Label3 = CaptionLabel("Label3", analisar::kRotuloClientesComCPFRepetido, 160, P);
  lbClientesComCPFRepetido = ValueLabel("lbClientesComCPFRepetido", "0", kMargin + 160, P);
  Label5 = CaptionLabel("Label5", analisar::kRotuloBancoComCargaInicial, 199, Layout3);
  lbBancoComCargaInicial = ValueLabel("lbBancoComCargaInicial", "Não", kMargin + 199, Layout3);
  // Runs after all three captions exist, because their common size depends on every one of them.
  FitCaptions({Label1, Label3, Label5});
  for (QLabel* value : {lbClientesSemCPF, lbClientesComCPFRepetido, lbBancoComCargaInicial})
    SetTextColor(value, analisar::kCorAzul);

  struct ButtonDesign {
    TBotaoAnalise role;
    const char* name;
    QWidget* row;
    int slot;  // 0 is the rightmost place of the row
    QString icon;
  };
  // Each customer row gets a copy-statement button at slot 1 and a view button at slot 0; the
  // third row has only the prepare button, at its rightmost place.
  const ButtonDesign designs[] = {
      {analisar::baSQLSemCPF, "LayoutSQLSemCPF", Layout1, 1, TLibPathData::Window::Sql()},
      {analisar::baViewSemCPF, "LayoutViewSemCPF", Layout1, 0, TLibPathData::Window::View()},
      {analisar::baSQLComCPFRepetido, "LayoutSQLComCPFRepetido", P, 1, TLibPathData::Window::Sql()},
      {analisar::baViewComCPFRepetido, "LayoutViewComCPFRepetido", P, 0,
       TLibPathData::Window::View()},
      {analisar::baPrepareDatabase, "LayoutPrepareDatabase", Layout3, 0,
       TLibPathData::Window::Prepare()},
  };
  auto* hover =
      new THoverWatch(this, [this](QObject* AButton, bool AEntered) { Hover(AButton, AEntered); });
  for (const ButtonDesign& design : designs) {
    auto* area = new TIconButton(kRowHeight, 24, design.row);
    area->setObjectName(QString::fromLatin1(design.name));
    // Square buttons, one row high, placed from the right. Slot 0 is at 434 - 10 - 35 = 389 and
    // slot 1 is at 354.
    area->move(kRowWidth - kMargin - (design.slot + 1) * kRowHeight, 0);
    // The first six characters, "Layout", become "Path", so "LayoutSQLSemCPF" names its icon
    // "PathSQLSemCPF".
    area->icon()->setObjectName(QString::fromLatin1(design.name).replace(0, 6, "Path"));
    area->icon()->setData(design.icon);
    area->icon()->setFillColor(Qt::black);
    area->icon()->setOpacity(0.7);
    area->installEventFilter(hover);
    // buttons_ is indexed by role; Refresh and Hover loop over indices 0 to 4 and cast each one
    // back to a role.
    buttons_[design.role] = area;
  }
  LayoutSQLSemCPF = buttons_[analisar::baSQLSemCPF];
  LayoutViewSemCPF = buttons_[analisar::baViewSemCPF];
  LayoutSQLComCPFRepetido = buttons_[analisar::baSQLComCPFRepetido];
  LayoutViewComCPFRepetido = buttons_[analisar::baViewComCPFRepetido];
  LayoutPrepareDatabase = buttons_[analisar::baPrepareDatabase];
  connect(LayoutSQLSemCPF, &QAbstractButton::clicked, this, [this] { LayoutSQLSemCPFClick(); });
  connect(LayoutSQLComCPFRepetido, &QAbstractButton::clicked, this,
          [this] { LayoutSQLComCPFRepetidoClick(); });
  connect(LayoutViewSemCPF, &QAbstractButton::clicked, this, [this] { LayoutViewSemCPFClick(); });
  connect(LayoutViewComCPFRepetido, &QAbstractButton::clicked, this,
          [this] { LayoutViewComCPFRepetidoClick(); });
  connect(LayoutPrepareDatabase, &QAbstractButton::clicked, this,
          [this] { LayoutPrepareDatabaseClick(); });

  lbHint = new QLabel(recBackground);
  lbHint->setObjectName(QStringLiteral("lbHint"));
  lbHint->setAlignment(Qt::AlignCenter);
  lbHint->setTextFormat(Qt::PlainText);
  QFont hintFont = lbHint->font();
  hintFont.setPixelSize(12);
  lbHint->setFont(hintFont);
  QColor hintColor = Argb(analisar::kCorHint);
  hintColor.setAlphaF(static_cast<float>(analisar::kOpacidadeHint));
  QPalette hintPalette = lbHint->palette();
  hintPalette.setColor(QPalette::WindowText, hintColor);
  lbHint->setPalette(hintPalette);
  lbHint->clear();

  // The content area is 565 × 301 and the white box is 435 × 203 (kBoxWidth × kBoxHeight).
  ResizeContent(565, 301);
  SetBoxSize(kBoxWidth, kBoxHeight);
}

TReturnAnalyze TFrameAnalisarBanco::Analyze(analisar::TAnaliseBanco& AAnalise,
                                            const QString& ATitle) {
  QWidget* owner = OwnerForm();
  // The frame is a child of owner and could be deleted with it while the modal loop runs, hence
  // the QPointer. The guard deletes the frame when Analyze returns or throws; if the frame is
  // already gone it deletes null, which does nothing.
  QPointer<TFrameAnalisarBanco> frame = new TFrameAnalisarBanco(owner, owner);
  const auto release = qScopeGuard([&frame] { delete frame.data(); });
  frame->setAnalise(&AAnalise);
  frame->setButtons({lunavia::btClose});
  frame->setTitle(ATitle);
  // Caps the box 20 pixels below the owner's size, which leaves 10 pixels on each side once it is
  // centred.
  frame->setMaxHeight(owner->height() - 20);
  frame->setMaxWidth(owner->width() - 20);
  frame->ShowFrameModal();
  // Read after the modal loop ends, so the verdict reflects any preparation done meanwhile.
  return AAnalise.Verdict();
}

void TFrameAnalisarBanco::setAnalise(analisar::TAnaliseBanco* AAnalise) {
  analise_ = AAnalise;
  Refresh();
}

TIconButton* TFrameAnalisarBanco::Button(TBotaoAnalise ABotao) const {
  return buttons_[ABotao];
}

void TFrameAnalisarBanco::Refresh() {
  // Without an analysis the panel keeps what it shows. Called by setAnalise and again after each
  // preparation.
  if (!analise_) return;
  lbClientesSemCPF->setText(QString::fromStdString(analise_->TextoClientesSemCPF()));
  lbClientesComCPFRepetido->setText(
      QString::fromStdString(analise_->TextoClientesComCPFRepetido()));
  lbBancoComCargaInicial->setText(QString::fromStdString(analise_->TextoBancoComCargaInicial()));
  SetTextColor(lbBancoComCargaInicial, analise_->CorBancoComCargaInicial());
  for (int b = 0; b < 5; ++b)
    buttons_[b]->setVisible(analise_->Visible(static_cast<TBotaoAnalise>(b)));
  // The analysis's value is cast to the dialog box's colour enum; a value outside its five cases
  // leaves the colours unchanged.
  ChangeTitleColor(static_cast<TDialogBoxTitleColor>(analise_->TitleColor()));
  lbHint->setText(QString::fromStdString(analise_->Hint()));
}

void TFrameAnalisarBanco::LayoutBox() {
  TFrameDialogReturn::LayoutBox();
  if (!Layout3) return;
  // Rows, then the hint strip, between the title bar and the button bar.
  const int free = recBackground->height() - kTitleHeight - kButtonBarHeight;
  // The block of rows and hint is 3 × 35 + 22 = 127 pixels tall. With 150 free pixels it starts 11
  // pixels below the title bar; with fewer than 127 it starts right under it.
  const int top = kTitleHeight + std::max(0, (free - 3 * kRowHeight - kHintHeight) / 2);
  // Centres the 434-wide rows; in the 435-wide box this gives left = 0.
  const int left = std::max(0, (recBackground->width() - kRowWidth) / 2);
  Layout1->setGeometry(left, top, kRowWidth, kRowHeight);
  P->setGeometry(left, top + kRowHeight, kRowWidth, kRowHeight);
  Layout3->setGeometry(left, top + 2 * kRowHeight, kRowWidth, kRowHeight);
  lbHint->setGeometry(0, top + 3 * kRowHeight, recBackground->width(), kHintHeight);
}

void TFrameAnalisarBanco::Hover(QObject* AButton, bool AEntered) {
  // Ignored while work runs, so the progress text set by the preparation stays on the hint line
  // until Refresh.
  if (!analise_ || working_) return;
  for (int b = 0; b < 5; ++b) {
    if (AButton != buttons_[b]) continue;
    if (AEntered)
      analise_->MouseEnter(static_cast<TBotaoAnalise>(b));
    else
      analise_->MouseLeave(static_cast<TBotaoAnalise>(b));
    // The analysis decides the hint from the enter or leave it was just told about, so the text is
    // read back after that call.
    lbHint->setText(QString::fromStdString(analise_->Hint()));
    break;
  }
}

void TFrameAnalisarBanco::LayoutSQLSemCPFClick() {
  CopiarSQL(analisar::lcSemCPF);
}

void TFrameAnalisarBanco::LayoutSQLComCPFRepetidoClick() {
  CopiarSQL(analisar::lcComCPFRepetido);
}

void TFrameAnalisarBanco::LayoutViewSemCPFClick() {
  Visualizar(analisar::lcSemCPF);
}

void TFrameAnalisarBanco::LayoutViewComCPFRepetidoClick() {
  Visualizar(analisar::lcComCPFRepetido);
}

void TFrameAnalisarBanco::CopiarSQL(TListagemClientes AListagem) {
  // Runs directly on the user-interface thread; the hint is read back afterwards so it can confirm
  // the copy.
  if (!analise_ || working_) return;
  TLibSOWindows::CopiarTextoParaClipboard(QString::fromStdString(analise_->CopiarSQL(AListagem)));
  lbHint->setText(QString::fromStdString(analise_->Hint()));
}

void TFrameAnalisarBanco::Visualizar(TListagemClientes AListagem) {
  if (!analise_ || working_) return;
  // The frame may be deleted while RunDatabaseWork serves events, so every later member access
  // checks alive.
  QPointer<TFrameAnalisarBanco> alive(this);
  try {
    std::vector<Column> columns;
    std::vector<Row> rows;
    int width = 0;
    std::string caption;
    // The listing is queried and read in full into columns and rows on the worker thread; only
    // these plain values return to the user-interface thread, where the viewer is built.
    RunDatabaseWork([&] {
      analisar::TVisualizacaoClientes visualizacao = analise_->Visualizar(AListagem);
      // Without a data set the caption stays empty and no viewer is opened.
      if (!visualizacao.dataSet) return;
      columns = visualizacao.dataSet->ResultColumns();
      rows = RowsOf(*visualizacao.dataSet);
      width = visualizacao.width;
      caption = visualizacao.caption;
    });
    if (alive && !caption.empty()) {
      auto viewer = TLibDataSetData::New(std::move(columns), std::move(rows));
      viewer->setWidth(width).setCaption(QString::fromStdString(caption));
      viewer->Show();
    }
  } catch (const std::exception& error) {
    ShowErrorMessage(QString::fromUtf8(error.what()));
  }
  // Emitted after success and after a shown error alike, but only while the frame exists.
  if (alive) emit workFinished();
}

void TFrameAnalisarBanco::LayoutPrepareDatabaseClick() {
  if (!analise_ || working_) return;
  QPointer<TFrameAnalisarBanco> alive(this);
  // The preparation rewrites the database: it is done only when asked for, by name.
  const QString banco = QString::fromStdString(analise_->Connection().Param("Database"));
  const TDialogButton answer = TLibMensagem::Execute(
      QStringLiteral("Preparar o banco para nova carga inicial"),
      QStringLiteral("O banco\r\n%1\r\nserá preparado para uma nova carga inicial: as colunas, "
                     "triggers e registros da sincronização de filiais serão removidos e as "
                     "triggers de auditoria, recriadas.\r\n\r\nDeseja continuar?")
          .arg(banco),
      lunavia::tmWarning, {lunavia::btYes, lunavia::btNo});
  // The question waits modally, so the frame may have been deleted before it returns.
  if (!alive || answer != lunavia::btYes) return;
  try {
    lbHint->setText(QStringLiteral("Preparando o banco para nova carga inicial..."));
    RunDatabaseWork([this] { analise_->PrepararBanco(); });
    // Refresh runs after success and after failure, so the rows show the database as it now is.
    if (alive) Refresh();
  } catch (const std::exception& error) {
    if (alive) Refresh();
    ShowErrorMessage(QString::fromUtf8(error.what()));
  }
  if (alive) emit workFinished();
}

void TFrameAnalisarBanco::RunDatabaseWork(const std::function<void()>& AWork) {
  // Written only by the worker before it finishes, and read only after wait, so the two threads
  // never touch it at the same time.
  std::exception_ptr failure;
  // Captures by reference, which holds because this function does not return before the thread has
  // ended. Every exception is caught and carried back to be rethrown on the calling thread.
  QThread* thread = QThread::create([&AWork, &failure] {
    try {
      AWork();
    } catch (...) {
      failure = std::current_exception();
    }
  });
  thread->setObjectName(QStringLiteral("LunaviaAnalise"));
  QEventLoop loop;
  // The nested loop keeps the panel painting and serving events, and ends when the thread
  // finishes.
  connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
  QPointer<TFrameAnalisarBanco> alive(this);
  // Set before the thread starts, so any click served by the loop is refused by the guards above.
  working_ = true;
  SetButtonsHeld(true);
  thread->start();
  loop.exec();
  // finished can arrive before the thread has fully stopped; wait makes the delete that follows
  // happen after the thread has stopped.
  thread->wait();
  delete thread;
  // If the panel was deleted during the loop, its members are not touched; the failure is still
  // rethrown.
  if (alive) {
    working_ = false;
    SetButtonsHeld(false);
  }
  if (failure) std::rethrow_exception(failure);
}

void TFrameAnalisarBanco::SetButtonsHeld(bool AHeld) {
  // Holds the five icon buttons and the dialog's button bar together, and shows the busy cursor
  // while held.
  for (TIconButton* area : buttons_) area->setEnabled(!AHeld);
  LayoutButtons->setEnabled(!AHeld);
  if (AHeld)
    setCursor(Qt::BusyCursor);
  else
    unsetCursor();
}

}  // namespace lunavia::gui
