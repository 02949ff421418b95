#pragma once

#include "database/Column.h"
#include "database/Value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lunavia::view {

/// The rows a dataset viewer shows: a fixed copy of a result (its columns and rows), seen
/// through a sort order and an optional filter. Row numbers given to and returned by the
/// accessors count the visible rows, in display order, from 0.
///
/// Sorting follows the title clicks of a grid: the first click on a column sorts ascending,
/// a click on the column sorted ascending sorts it descending, any other click ascending
/// again. Rows with equal keys keep the order they had in the result. The filter keeps the
/// rows whose field, upper-cased, is LIKE the typed text upper-cased followed by "%" (the
/// rows that start with the text, whatever the letter case); NULL never matches.
class TRowCache {
public:
  TRowCache(std::vector<Column> AColumns, std::vector<Row> ARows);

  const std::vector<Column>& Columns() const { return columns_; }
  /// Visible rows.
  std::size_t RowCount() const { return visible_.size(); }
  /// All rows of the result, filtered or not.
  std::size_t TotalRowCount() const { return rows_.size(); }

  /// The value of a visible row. Throws std::out_of_range for a row or column outside.
  const Value& At(std::size_t ARow, std::size_t AColumn) const;
  /// The value as the grid shows it (ValueText).
  std::string Text(std::size_t ARow, std::size_t AColumn) const;

  /// The index of the column named `AName` ignoring letter case, or -1.
  int FieldIndex(const std::string& AName) const;

  /// A title click on column `AColumn`. Throws std::out_of_range for a column outside.
  void Ordenar(std::size_t AColumn);
  /// The current sort as a name: the field name followed by "_ASC" or "_DESC"; empty while
  /// the rows are in the order of the result.
  const std::string& IndexName() const { return indexName_; }
  /// The column sorted by, if any.
  std::optional<std::size_t> SortColumn() const { return sortColumn_; }
  bool Descending() const { return descending_; }

  /// Typing in the filter box: an empty `ATyped` switches the filter off; otherwise keeps the
  /// rows whose field `AFieldName` (found ignoring case) starts with the typed text.
  /// Throws std::invalid_argument, naming the field, when there is no such column.
  void Filtrar(const std::string& AFieldName, const std::string& ATyped);
  bool Filtered() const { return filterColumn_.has_value(); }

private:
  void Rebuild();

  std::vector<Column> columns_;
  std::vector<Row> rows_;
  std::vector<std::size_t> order_;    // every row, in sort order
  std::vector<std::size_t> visible_;  // the rows of order_ that pass the filter
  std::string indexName_;
  std::optional<std::size_t> sortColumn_;
  bool descending_ = false;
  std::optional<std::size_t> filterColumn_;
  std::string filterPattern_;
};

}  // namespace lunavia::view
