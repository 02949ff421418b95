/*
 * The dataset viewer. TLibDataSetData keeps the rows in a view::TRowCache along with chained
 * options. Show builds a TFrmDataSetDataVCL on the stack, wraps the cache in a TRowCacheModel,
 * applies the options, sizes and centres the window and runs it modally. The window routes filter
 * typing, title clicks, buttons and key presses to the model, partly through TLibDBGrid, a
 * throwaway helper that finds the grid's model by cast. A function-static pointer holds the window
 * while Show runs, and RetornarCodigo carries the confirm answer back out.
 */
#include "DataSetData.h"

#include "IconButton.h"
#include "LibSOWindows.h"
#include "PathData.h"
#include "RowCacheModel.h"
#include "view/RowCache.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace lunavia::gui {

namespace {

// paintEvent fills the whole dialog with this colour. It shows through the 2-pixel layout margins
// as a border and behind the title strip, and it also tints the search icon.
const QColor kWindowColor(10, 59, 99);
const QColor kFocusedCell(191, 180, 178);
constexpr int kRowHeight = 18;
// The header takes 20 pixels of this (see the header height) and the grid frame the other 2;
// Show's auto-resize formula uses both constants.
constexpr int kTitleRowAndFrame = 22;

// A single pointer shared by every viewer, set and cleared only by Show. A Show nested inside
// another viewer's modal loop overwrites it and sets it to null when it returns.
TFrmDataSetDataVCL*& Current() {
  static TFrmDataSetDataVCL* current = nullptr;
  return current;
}

// Bar buttons are never autoDefault, so only the one marked default answers Enter, whichever
// button has focus.
QPushButton* BarButton(const QString& AName, const QString& ACaption, const QString& AHint,
                       QWidget* AParent) {
  auto* button = new QPushButton(ACaption, AParent);
  button->setObjectName(AName);
  button->setToolTip(AHint);
  button->setFixedSize(130, 35);
  button->setCursor(Qt::PointingHandCursor);
  button->setAutoDefault(false);
  return button;
}

const char* const kViewerStyle =
    "QWidget#PnFiltro { background: white; }"
    "QWidget#PnBotoes { background: #E8EEF3; }"
    "QLabel#LbFiltro { font-weight: bold; color: #0A3B63; }"
    "QLineEdit#EdtFiltro { border: 1px solid #B7C6D2; border-radius: 4px; padding: 2px 6px;"
    "  font-size: 13px; }"
    "QLineEdit#EdtFiltro:focus { border: 1px solid #0F7DBD; }"
    "QPushButton { font-size: 12px; font-weight: bold; color: #0A3B63; background: white;"
    "  border: 1px solid #9FB4C5; border-radius: 5px; }"
    "QPushButton:hover { background: #F1F8FC; border-color: #0F7DBD; }"
    "QPushButton:pressed { background: #DCEFF8; }"
    "QPushButton:default { border: 2px solid #0F7DBD; }"
    "QTableView { border: 1px solid #6F8AA0; gridline-color: #C3CFD9; font-size: 12px;"
    "  color: black; }"
    "QHeaderView::section { background: #DCE6EE; color: #0A3B63; font-weight: bold;"
    "  font-size: 12px; border: none; border-right: 1px solid #B7C6D2;"
    "  border-bottom: 1px solid #9FB4C5; padding: 0 4px; }";

}  // namespace

TFrmDataSetDataVCL::TFrmDataSetDataVCL(QWidget* AParent)
    : QDialog(AParent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("FrmDataSetDataVCL"));
  setWindowTitle(QStringLiteral("Pesquisa."));
  setModal(true);
  setStyleSheet(QString::fromLatin1(kViewerStyle));
  resize(688, 463);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(0);

  PnTitulo = new QWidget(this);
  PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
  PnTitulo->setFixedHeight(30);
  PnTitulo->setCursor(Qt::SizeAllCursor);
  PnTitulo->installEventFilter(this);
  auto* title = new QHBoxLayout(PnTitulo);
  title->setContentsMargins(30, 0, 0, 0);
  title->setSpacing(0);
  LbTitulo = new QLabel(QStringLiteral("Pesquisa"), PnTitulo);
  LbTitulo->setObjectName(QStringLiteral("LbTitulo"));
  LbTitulo->setAlignment(Qt::AlignCenter);
  LbTitulo->setTextFormat(Qt::PlainText);
  LbTitulo->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 16px;"));
  title->addWidget(LbTitulo, 1);
  auto* close = new TIconButton(30, 16, PnTitulo);
  close->setObjectName(QStringLiteral("BtnFechar"));
  close->setToolTip(QStringLiteral("Fechar (Esc)"));
  close->setHoverColor(QColor(255, 255, 255, 40));
  close->setFocusPolicy(Qt::NoFocus);
  close->icon()->setData(TLibPathData::Button::No());
  close->icon()->setFillColor(Qt::white);
  close->icon()->setOpacity(0.85);
  // The close icon takes the same path as Cancel, leaving RetornarCodigo false.
  connect(close, &QAbstractButton::clicked, this, [this] { BtnCancelarClick(); });
  title->addWidget(close);
  layout->addWidget(PnTitulo);

  PnFiltro = new QWidget(this);
  PnFiltro->setObjectName(QStringLiteral("PnFiltro"));
  PnFiltro->setAttribute(Qt::WA_StyledBackground);
  PnFiltro->setFixedHeight(48);
  auto* filter = new QHBoxLayout(PnFiltro);
  filter->setContentsMargins(4, 4, 8, 4);
  filter->setSpacing(6);
  auto* icon = new TPathIcon(PnFiltro);
  icon->setObjectName(QStringLiteral("Image1"));
  icon->setFixedSize(34, 36);
  icon->setData(TLibPathData::Window::Search());
  icon->setFillColor(kWindowColor);
  icon->setOpacity(0.8);
  filter->addWidget(icon);
  auto* filterFields = new QVBoxLayout;
  filterFields->setSpacing(1);
  LbFiltro = new QLabel(QStringLiteral("Filtro:"), PnFiltro);
  LbFiltro->setObjectName(QStringLiteral("LbFiltro"));
  EdtFiltro = new QLineEdit(PnFiltro);
  EdtFiltro->setObjectName(QStringLiteral("EdtFiltro"));
  filterFields->addWidget(LbFiltro);
  filterFields->addWidget(EdtFiltro);
  filter->addLayout(filterFields, 1);
  // Stays hidden unless Show turns filtering on.
  PnFiltro->setVisible(false);
  layout->addWidget(PnFiltro);
  connect(EdtFiltro, &QLineEdit::textChanged, this,
          [this](const QString& AText) { EdtFiltroChange(AText); });

  DBGridDados = new QTableView(this);
  DBGridDados->setObjectName(QStringLiteral("DBGridDados"));
  DBGridDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridDados->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridDados->setSelectionBehavior(QAbstractItemView::SelectItems);
  DBGridDados->verticalHeader()->setVisible(false);
  DBGridDados->verticalHeader()->setMinimumSectionSize(kRowHeight);
  DBGridDados->verticalHeader()->setDefaultSectionSize(kRowHeight);
  DBGridDados->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // 20 pixels, so the header plus frame equals kTitleRowAndFrame as assumed by the auto-resize in
  // Show.
  DBGridDados->horizontalHeader()->setFixedHeight(kTitleRowAndFrame - 2);
  DBGridDados->horizontalHeader()->setSectionsClickable(true);
  DBGridDados->horizontalHeader()->setHighlightSections(false);
  DBGridDados->horizontalHeader()->setStretchLastSection(true);
  DBGridDados->setWordWrap(false);
  QPalette grid = DBGridDados->palette();
  grid.setColor(QPalette::Highlight, kFocusedCell);
  grid.setColor(QPalette::HighlightedText, Qt::black);
  grid.setColor(QPalette::Base, Qt::white);
  DBGridDados->setPalette(grid);
  // Lets eventFilter see Enter on the grid before the view handles it.
  DBGridDados->installEventFilter(this);
  layout->addWidget(DBGridDados, 1);
  connect(DBGridDados->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int AColumn) { DBGridDadosTitleClick(AColumn); });
  // A double click confirms whether or not the grid is read-only.
  connect(DBGridDados, &QAbstractItemView::doubleClicked, this, [this] { BtnConfirmarClick(); });

  PnBotoes = new QWidget(this);
  PnBotoes->setObjectName(QStringLiteral("PnBotoes"));
  PnBotoes->setAttribute(Qt::WA_StyledBackground);
  PnBotoes->setFixedHeight(45);
  auto* buttons = new QHBoxLayout(PnBotoes);
  buttons->setContentsMargins(5, 5, 5, 5);
  buttons->setSpacing(5);
  buttons->addStretch(1);
  btnSQL = BarButton(QStringLiteral("btnSQL"), QStringLiteral("&SQL"),
                     QStringLiteral("Copiar o SQL da pesquisa"), PnBotoes);
  BtnConfirmar = BarButton(QStringLiteral("BtnConfirmar"), QStringLiteral("&Confirmar"),
                           QStringLiteral("Confirmar Pesquisa"), PnBotoes);
  BtnCancelar = BarButton(QStringLiteral("BtnCancelar"), QStringLiteral("Ca&ncelar"),
                          QStringLiteral("Cancelar Pesquisa"), PnBotoes);
  BtnConfirmar->setDefault(true);
  buttons->addWidget(btnSQL);
  buttons->addWidget(BtnConfirmar);
  buttons->addWidget(BtnCancelar);
  // Shown only when Show is asked to copy SQL.
  btnSQL->setVisible(false);
  layout->addWidget(PnBotoes);
  connect(BtnConfirmar, &QPushButton::clicked, this, [this] { BtnConfirmarClick(); });
  connect(BtnCancelar, &QPushButton::clicked, this, [this] { BtnCancelarClick(); });
  connect(btnSQL, &QPushButton::clicked, this, [this] { btnSQLClick(); });
}

void TFrmDataSetDataVCL::Bind(TRowCacheModel* AModel) {
  model_ = AModel;
  // The model must be set first, because TLibDBGrid finds it through the grid; Zebrar then applies
  // the helper's default white and light-blue row colours.
  DBGridDados->setModel(AModel);
  TLibDBGrid::New(*DBGridDados).Zebrar();
  DBGridDados->resizeColumnsToContents();
  // No sort arrow is shown until the first title click.
  DBGridDados->horizontalHeader()->setSortIndicatorShown(false);
}

void TFrmDataSetDataVCL::EdtFiltroChange(const QString& AText) {
  // Before Bind there is no model and typing does nothing. Any std::exception from filtering is
  // shown in a message box instead of leaving the slot.
  if (!model_) return;
  try {
    model_->Filtrar(CampoFiltro, AText);
  } catch (const std::exception& error) {
    QMessageBox::critical(this, QStringLiteral("Lunavia"), QString::fromStdString(error.what()));
  }
}

void TFrmDataSetDataVCL::BtnConfirmarClick() {
  // Show returns this flag rather than the exec() result, so setting it before close() is what
  // reports a confirmation.
  RetornarCodigo = true;
  close();
}

void TFrmDataSetDataVCL::BtnCancelarClick() {
  close();
}

void TFrmDataSetDataVCL::btnSQLClick() {
  // Show always passes FSQL, which stays empty unless setSQL was called, so the button copies
  // nothing in that case.
  if (sql_) TLibSOWindows::CopiarTextoParaClipboard(*sql_);
}

void TFrmDataSetDataVCL::DBGridDadosTitleClick(int AColumn) {
  if (!model_) return;
  try {
    // Out-of-range columns are ignored inside Ordenar; errors from sorting are reported the same
    // way as filter errors.
    TLibDBGrid::New(*DBGridDados).Ordenar(AColumn);
  } catch (const std::exception& error) {
    QMessageBox::critical(this, QStringLiteral("Lunavia"), QString::fromStdString(error.what()));
  }
}

bool TFrmDataSetDataVCL::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == DBGridDados && AEvent->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(AEvent);
    // Enter confirms only in read-only mode; otherwise it falls through to the grid's normal
    // handling.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && readOnly_) {
      BtnConfirmarClick();
      return true;
    }
  }
  if (AWatched == PnTitulo) {
    if (AEvent->type() == QEvent::MouseButtonPress) {
      const auto* mouse = static_cast<QMouseEvent*>(AEvent);
      if (mouse->button() == Qt::LeftButton) {
        dragging_ = true;
        // Stores the cursor's offset from the frame's top-left so the grab point stays under the
        // cursor. Cursor (500,300) with the frame at (400,250) gives (100,50); moving to (600,320)
        // then puts the window at (500,270).
        dragOffset_ = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
      }
    } else if (AEvent->type() == QEvent::MouseMove && dragging_) {
      move(static_cast<QMouseEvent*>(AEvent)->globalPosition().toPoint() - dragOffset_);
    } else if (AEvent->type() == QEvent::MouseButtonRelease) {
      // Any button release ends the drag.
      dragging_ = false;
    }
  }
  // Events not consumed above go on to the base handling.
  return QDialog::eventFilter(AWatched, AEvent);
}

void TFrmDataSetDataVCL::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kWindowColor);
}

TLibDBGrid& TLibDBGrid::SetCorLinhaImpar(const QColor& AColor) {
  odd_ = AColor;
  return *this;
}

TLibDBGrid& TLibDBGrid::SetCorLinhaPar(const QColor& AColor) {
  even_ = AColor;
  return *this;
}

TRowCacheModel* TLibDBGrid::Model() const {
  return qobject_cast<TRowCacheModel*>(grid_.model());
}

TLibDBGrid& TLibDBGrid::Zebrar() {
  // Without a TRowCacheModel on the grid, this does nothing.
  if (TRowCacheModel* model = Model()) model->setRowColors(odd_, even_);
  return *this;
}

TLibDBGrid& TLibDBGrid::Ordenar(int AColumn) {
  TRowCacheModel* model = Model();
  // A missing model or a column outside 0..columnCount-1 leaves both the order and the header
  // unchanged.
  if (!model || AColumn < 0 || AColumn >= model->columnCount()) return *this;
  model->Ordenar(AColumn);
  QHeaderView* header = grid_.horizontalHeader();
  header->setSortIndicatorShown(true);
  // The direction is read back from the cache after sorting, so the arrow matches the order just
  // applied.
  header->setSortIndicator(AColumn,
                           model->Cache().Descending() ? Qt::DescendingOrder : Qt::AscendingOrder);
  return *this;
}

int TLibDBGrid::FieldIndex(const QString& AFieldName) const {
  // Returns -1 when the grid has no TRowCacheModel; otherwise it uses the cache's lookup with the
  // name converted to a std::string.
  if (TRowCacheModel* model = Model()) return model->Cache().FieldIndex(AFieldName.toStdString());
  return -1;
}

TLibDataSetData::TLibDataSetData(std::vector<Column> AColumns, std::vector<Row> ARows)
    : FDataSet(std::make_unique<view::TRowCache>(std::move(AColumns), std::move(ARows))) {}

TLibDataSetData::~TLibDataSetData() = default;

std::unique_ptr<TLibDataSetData> TLibDataSetData::New(std::vector<Column> AColumns,
                                                      std::vector<Row> ARows) {
  return std::make_unique<TLibDataSetData>(std::move(AColumns), std::move(ARows));
}

TLibDataSetData& TLibDataSetData::setCaption(const QString& ACaption) {
  FCaption = ACaption;
  return *this;
}

TLibDataSetData& TLibDataSetData::setWidth(int AWidth) {
  FWidth = AWidth;
  return *this;
}

TLibDataSetData& TLibDataSetData::setHeigth(int AHeigth) {
  FHeigth = AHeigth;
  return *this;
}

TLibDataSetData& TLibDataSetData::setAutomaticallyResizeUpToSoManyRecords(int ANumberRecords) {
  FAutomaticallyResizeUpToSoManyRecords = ANumberRecords;
  return *this;
}

TLibDataSetData& TLibDataSetData::setHideButtons(bool AValue) {
  FHideButtons = AValue;
  return *this;
}

TLibDataSetData& TLibDataSetData::setHideCaption(bool AValue) {
  FHideCaption = AValue;
  return *this;
}

TLibDataSetData& TLibDataSetData::setReadOnly(bool AValue) {
  FReadOnly = AValue;
  return *this;
}

TLibDataSetData& TLibDataSetData::setEnableFilter(bool AValue) {
  FEnableFilter = AValue;
  return *this;
}

TLibDataSetData& TLibDataSetData::setCaptionFilter(const QString& AValue) {
  FCaptionFilter = AValue;
  return *this;
}

TLibDataSetData& TLibDataSetData::setDefaultFilter(const QString& AValue) {
  FDefaultFilter = AValue;
  return *this;
}

TLibDataSetData& TLibDataSetData::setFieldFilter(const QString& AValue) {
  FFieldFilter = AValue;
  return *this;
}

TLibDataSetData& TLibDataSetData::setCopySQL(bool AValue) {
  FCopySQL = AValue;
  return *this;
}

TLibDataSetData& TLibDataSetData::setSQL(const QString& AValue) {
  FSQL = AValue;
  return *this;
}

TFrmDataSetDataVCL* TLibDataSetData::CurrentWindow() {
  return Current();
}

bool TLibDataSetData::Show() {
  // The window lives on the stack only for the length of this call.
  TFrmDataSetDataVCL window;
  Current() = &window;
  struct Forget {
    // Runs on every exit from Show, exceptions included, so CurrentWindow never returns this
    // window after it is destroyed.
    ~Forget() { Current() = nullptr; }
  } forget;
  // The model wraps FDataSet for this one showing; Bind is given its address.
  TRowCacheModel model(*FDataSet);

  // Only positive sizes apply, each keeping the other dimension.
  if (FHeigth > 0) window.resize(window.width(), FHeigth);
  if (FWidth > 0) window.resize(FWidth, window.height());
  window.setWindowTitle(FCaption);
  window.LbTitulo->setText(FCaption);
  window.Bind(&model);
  // Read-only mode only decides whether Enter on the grid confirms.
  window.SetReadOnly(FReadOnly);
  window.SetSQL(FSQL);

  if (FEnableFilter) {
    window.PnFiltro->setVisible(true);
    window.LbFiltro->setText(FCaptionFilter);
    // The field is set before the text because setText can emit textChanged, which filters by
    // CampoFiltro straight away, so the default filter is applied on opening.
    window.CampoFiltro = FFieldFilter;
    window.EdtFiltro->setText(FDefaultFilter);
    window.EdtFiltro->setFocus(Qt::OtherFocusReason);
    // Selecting all lets the first keystroke replace the default filter.
    window.EdtFiltro->selectAll();
  } else {
    window.DBGridDados->setFocus(Qt::OtherFocusReason);
  }

  // The bar shows unless buttons are hidden, and copy-SQL mode forces it on with only the SQL
  // button visible. The defaults (hidden buttons, no copy) give no bar at all.
  const bool buttonBar = !FHideButtons || FCopySQL;
  window.PnBotoes->setVisible(buttonBar);
  if (buttonBar) {
    window.btnSQL->setVisible(FCopySQL);
    window.BtnConfirmar->setVisible(!FCopySQL);
    window.BtnCancelar->setVisible(!FCopySQL);
  }

  if (FAutomaticallyResizeUpToSoManyRecords > 0) {
    const int rows = static_cast<int>(FDataSet->RowCount());
    // The cap is written back into the option, so later calls to Show or
    // AutomaticallyResizeUpToSoManyRecords() see the smaller number.
    if (rows < FAutomaticallyResizeUpToSoManyRecords) FAutomaticallyResizeUpToSoManyRecords = rows;
    // The layout is activated so the grid's height reflects the current window size before it is
    // measured.
    window.layout()->activate();
    const int gridHeight = window.DBGridDados->height();
    const int wanted = kRowHeight * FAutomaticallyResizeUpToSoManyRecords + kTitleRowAndFrame;
    // For 10 rows, wanted is 18*10+22=202. A grid that was 300 pixels tall in a 463-pixel window
    // shrinks the window to 365, and the grid is then fixed at 202.
    window.resize(window.width(), window.height() + wanted - gridHeight);
    window.DBGridDados->setFixedHeight(wanted);
  }

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    // Centres the window in the primary screen's usable area; with no screen it stays where it is.
    window.move(available.center() - QPoint(window.width() / 2, window.height() / 2));
  }
  window.exec();
  // The exec() result is ignored; only BtnConfirmarClick makes this true.
  return window.RetornarCodigo;
}

TLibDataSetData& TLibDataSetData::View() {
  Show();
  return *this;
}

}  // namespace lunavia::gui
