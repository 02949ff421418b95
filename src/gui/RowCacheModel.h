#pragma once

#include "view/RowCache.h"

#include <QAbstractTableModel>
#include <QColor>

namespace lunavia::gui {

/// The rows of a TRowCache as a read-only table for a grid: the column names as titles
/// (centred), the values as the grid shows them, numbers right-aligned, and rows painted in
/// alternating colours (record 1, 3, ... odd colour; 2, 4, ... even colour).
class TRowCacheModel : public QAbstractTableModel {
  Q_OBJECT

public:
  /// The cache is not owned and must outlive the model.
  TRowCacheModel(view::TRowCache& ACache, QObject* AParent = nullptr);

  view::TRowCache& Cache() { return cache_; }

  void setRowColors(const QColor& AOdd, const QColor& AEven);
  QColor oddRowColor() const { return odd_; }
  QColor evenRowColor() const { return even_; }

  /// A title click: sorts by the column (ascending, or descending when it was ascending).
  void Ordenar(int AColumn);
  /// Filters the rows by a field (see TRowCache::Filtrar).
  void Filtrar(const QString& AFieldName, const QString& ATyped);

  int rowCount(const QModelIndex& AParent = {}) const override;
  int columnCount(const QModelIndex& AParent = {}) const override;
  QVariant data(const QModelIndex& AIndex, int ARole) const override;
  QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole) const override;

private:
  view::TRowCache& cache_;
  QColor odd_ = Qt::white;
  QColor even_{166, 202, 240};
};

}  // namespace lunavia::gui
