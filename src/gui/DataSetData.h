#pragma once

#include "database/Column.h"
#include "database/Value.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace lunavia::view {
class TRowCache;
}

namespace lunavia::gui {

class TRowCacheModel;

/// The grid window of the dataset viewer: a borderless window with a title strip, an
/// optional filter bar, the grid and an optional button bar. Escape closes it; Confirm, a
/// double click on the grid, or Enter in a read-only grid confirm and close it.
class TFrmDataSetDataVCL : public QDialog {
  Q_OBJECT

public:
  explicit TFrmDataSetDataVCL(QWidget* AParent = nullptr);

  /// True when the user confirmed.
  bool RetornarCodigo = false;
  /// The field the filter box searches.
  QString CampoFiltro;

  /// Puts the rows into the grid (not owned; must outlive the window).
  void Bind(TRowCacheModel* AModel);
  /// The statement the SQL button copies, if any.
  void SetSQL(std::optional<QString> ASQL) { sql_ = std::move(ASQL); }
  void SetReadOnly(bool AValue) { readOnly_ = AValue; }
  bool ReadOnly() const { return readOnly_; }

  QWidget* PnTitulo = nullptr;
  QLabel* LbTitulo = nullptr;
  QWidget* PnFiltro = nullptr;
  QLabel* LbFiltro = nullptr;
  QLineEdit* EdtFiltro = nullptr;
  QTableView* DBGridDados = nullptr;
  QWidget* PnBotoes = nullptr;
  QPushButton* BtnCancelar = nullptr;
  QPushButton* BtnConfirmar = nullptr;
  QPushButton* btnSQL = nullptr;

protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  void paintEvent(QPaintEvent* AEvent) override;

private:
  void EdtFiltroChange(const QString& AText);
  void BtnConfirmarClick();
  void BtnCancelarClick();
  void btnSQLClick();
  void DBGridDadosTitleClick(int AColumn);

  TRowCacheModel* model_ = nullptr;
  std::optional<QString> sql_;
  bool readOnly_ = true;
  QPoint dragOffset_;
  bool dragging_ = false;
};

/// The per-event helper of the viewer's grid: row colours, sorting by a column, and field
/// lookup. Made for one use and dropped afterwards.
class TLibDBGrid {
public:
  explicit TLibDBGrid(QTableView& ADBGrid) : grid_(ADBGrid) {}
  static TLibDBGrid New(QTableView& ADBGrid) { return TLibDBGrid(ADBGrid); }

  TLibDBGrid& SetCorLinhaImpar(const QColor& AColor);
  TLibDBGrid& SetCorLinhaPar(const QColor& AColor);
  /// Paints the rows in the odd and even colours.
  TLibDBGrid& Zebrar();
  /// Sorts by a column the way a title click does and shows the direction in the title.
  TLibDBGrid& Ordenar(int AColumn);
  /// The index of the column named `AFieldName` ignoring case, or -1.
  int FieldIndex(const QString& AFieldName) const;

private:
  TRowCacheModel* Model() const;

  QTableView& grid_;
  QColor odd_ = Qt::white;
  QColor even_{166, 202, 240};
};

/// The dataset viewer: wraps the rows of a result, takes a few options in a chain, and
/// shows them in a modal TFrmDataSetDataVCL.
///
///   auto viewer = TLibDataSetData::New(columns, rows);
///   viewer->setWidth(350).setCaption("3 clientes sem CPF");
///   bool confirmed = viewer->Show();
class TLibDataSetData {
public:
  TLibDataSetData(std::vector<Column> AColumns, std::vector<Row> ARows);
  ~TLibDataSetData();
  static std::unique_ptr<TLibDataSetData> New(std::vector<Column> AColumns, std::vector<Row> ARows);

  TLibDataSetData& setCaption(const QString& ACaption);
  TLibDataSetData& setWidth(int AWidth);
  TLibDataSetData& setHeigth(int AHeigth);
  TLibDataSetData& setAutomaticallyResizeUpToSoManyRecords(int ANumberRecords);
  TLibDataSetData& setHideButtons(bool AValue);
  TLibDataSetData& setHideCaption(bool AValue);
  TLibDataSetData& setReadOnly(bool AValue);
  TLibDataSetData& setEnableFilter(bool AValue);
  TLibDataSetData& setCaptionFilter(const QString& AValue);
  TLibDataSetData& setDefaultFilter(const QString& AValue);
  TLibDataSetData& setFieldFilter(const QString& AValue);
  TLibDataSetData& setCopySQL(bool AValue);
  /// The statement that produced the rows; the SQL button copies it.
  TLibDataSetData& setSQL(const QString& AValue);

  /// Opens the window modally; true when the user confirmed.
  bool Show();
  /// Show, dropping its result.
  TLibDataSetData& View();

  int AutomaticallyResizeUpToSoManyRecords() const { return FAutomaticallyResizeUpToSoManyRecords; }

  /// The viewer window while one is shown, else null.
  static TFrmDataSetDataVCL* CurrentWindow();

private:
  std::unique_ptr<view::TRowCache> FDataSet;
  QString FCaption = QStringLiteral("Dados Encontrados");
  int FWidth = 0;
  int FHeigth = 0;
  int FAutomaticallyResizeUpToSoManyRecords = 0;
  bool FHideButtons = true;
  bool FHideCaption = false;
  bool FReadOnly = true;
  bool FEnableFilter = false;
  bool FCopySQL = false;
  QString FCaptionFilter = QStringLiteral("Filtro:");
  QString FDefaultFilter;
  QString FFieldFilter;
  std::optional<QString> FSQL;
};

}  // namespace lunavia::gui
