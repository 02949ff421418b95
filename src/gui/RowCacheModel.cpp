/*
 * Exposes a TRowCache as a flat, read-only Qt table model. Counts, texts and column types are read
 * from the cache on each call. Sorting and filtering go through the cache inside a model reset, so
 * attached views reload every row.
 */
#include "RowCacheModel.h"

namespace lunavia::gui {

namespace {

// Column types listed here are right-aligned in the grid, and all others align left.
bool IsNumeric(SqlType AType) {
  switch (AType) {
    case SqlType::SmallInt:
    case SqlType::Integer:
    case SqlType::BigInt:
    case SqlType::Float:
    case SqlType::Double:
    case SqlType::Numeric:
      return true;
    default:
      return false;
  }
}

}  // namespace

TRowCacheModel::TRowCacheModel(view::TRowCache& ACache, QObject* AParent)
    : QAbstractTableModel(AParent), cache_(ACache) {}

void TRowCacheModel::setRowColors(const QColor& AOdd, const QColor& AEven) {
  odd_ = AOdd;
  even_ = AEven;
  // Marks every cell changed so views repaint with the new background colours. An empty table has
  // no valid index, so it is skipped.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TRowCacheModel::Ordenar(int AColumn) {
  beginResetModel();
  cache_.Ordenar(static_cast<std::size_t>(AColumn));
  endResetModel();
}

void TRowCacheModel::Filtrar(const QString& AFieldName, const QString& ATyped) {
  beginResetModel();
  try {
    cache_.Filtrar(AFieldName.toStdString(), ATyped.toStdString());
  } catch (...) {
    endResetModel();
    throw;
  }
  endResetModel();
}

int TRowCacheModel::rowCount(const QModelIndex& AParent) const {
  // A valid parent asks for a child level, which a flat table does not have.
  return AParent.isValid() ? 0 : static_cast<int>(cache_.RowCount());
}

int TRowCacheModel::columnCount(const QModelIndex& AParent) const {
  return AParent.isValid() ? 0 : static_cast<int>(cache_.Columns().size());
}

QVariant TRowCacheModel::data(const QModelIndex& AIndex, int ARole) const {
  if (!AIndex.isValid()) return {};
  const auto row = static_cast<std::size_t>(AIndex.row());
  const auto column = static_cast<std::size_t>(AIndex.column());
  switch (ARole) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return QString::fromStdString(cache_.Text(row, column));
    case Qt::BackgroundRole:
      // Row 0 is record 1 and takes the odd colour, and row 1 takes the even one.
      return (AIndex.row() + 1) % 2 == 1 ? odd_ : even_;
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::Alignment(
          (IsNumeric(cache_.Columns()[column].type) ? Qt::AlignRight : Qt::AlignLeft) |
          Qt::AlignVCenter));
    default:
      return {};
  }
}

QVariant TRowCacheModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const {
  if (AOrientation != Qt::Horizontal) return {};
  if (ASection < 0 || ASection >= columnCount()) return {};
  if (ARole == Qt::DisplayRole)
    return QString::fromStdString(cache_.Columns()[static_cast<std::size_t>(ASection)].name);
  if (ARole == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  return {};
}

}  // namespace lunavia::gui
