/*
 * Keeps one result as copied rows and shows it through two lists of row numbers: order_ holds
 * every row in sort order, and visible_ holds the rows of order_ that pass the filter. Ordenar
 * rewrites order_ and Filtrar changes the filter; both finish in Rebuild, which refills visible_,
 * and At maps a display row through visible_ into rows_.
 */
#include "view/RowCache.h"

#include "strings/LibStr.h"
#include "view/ValueText.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace lunavia::view {

TRowCache::TRowCache(std::vector<Column> AColumns, std::vector<Row> ARows)
    : columns_(std::move(AColumns)), rows_(std::move(ARows)) {
  // Fits every row to the column count, so any column index checked against columns_ is valid in
  // any row.
  for (auto& row : rows_) row.resize(columns_.size());
  order_.resize(rows_.size());
  std::iota(order_.begin(), order_.end(), std::size_t{0});
  Rebuild();
}

const Value& TRowCache::At(std::size_t ARow, std::size_t AColumn) const {
  if (AColumn >= columns_.size()) throw std::out_of_range("column outside the result");
  return rows_[visible_.at(ARow)][AColumn];
}

std::string TRowCache::Text(std::size_t ARow, std::size_t AColumn) const {
  return ValueText(At(ARow, AColumn));
}

int TRowCache::FieldIndex(const std::string& AName) const {
  const std::string wanted = TLibStr::LetrasAcentuadasParaMaiusculas(AName);
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (TLibStr::LetrasAcentuadasParaMaiusculas(columns_[i].name) == wanted)
      return static_cast<int>(i);
  return -1;
}

void TRowCache::Ordenar(std::size_t AColumn) {
  if (AColumn >= columns_.size()) throw std::out_of_range("column outside the result");
  const std::string& field = columns_[AColumn].name;
  // Descending only when this exact column is sorted ascending: clicks on A give A_ASC, then
  // A_DESC, then A_ASC again, and a click on B after A_ASC gives B_ASC.
  descending_ = indexName_ == field + "_ASC";
  indexName_ = field + (descending_ ? "_DESC" : "_ASC");
  sortColumn_ = AColumn;

  // Restarting from result order makes rows with equal keys keep their result order, in either
  // direction.
  std::iota(order_.begin(), order_.end(), std::size_t{0});
  std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
    const int c = CompareValues(rows_[a][AColumn], rows_[b][AColumn]);
    return descending_ ? c > 0 : c < 0;
  });
  Rebuild();
}

void TRowCache::Filtrar(const std::string& AFieldName, const std::string& ATyped) {
  if (ATyped.empty()) {
    filterColumn_.reset();
    filterPattern_.clear();
    Rebuild();
    return;
  }
  const int column = FieldIndex(AFieldName);
  if (column < 0)
    throw std::invalid_argument("Campo \"" + AFieldName + "\" não encontrado para o filtro.");
  filterColumn_ = static_cast<std::size_t>(column);
  filterPattern_ = TLibStr::LetrasAcentuadasParaMaiusculas(ATyped) + "%";
  Rebuild();
}

void TRowCache::Rebuild() {
  visible_.clear();
  visible_.reserve(order_.size());
  for (std::size_t row : order_) {
    if (filterColumn_) {
      const Value& value = rows_[row][*filterColumn_];
      if (IsNull(value)) continue;
      if (!MatchesLike(TLibStr::LetrasAcentuadasParaMaiusculas(ValueText(value)), filterPattern_))
        continue;
    }
    visible_.push_back(row);
  }
}

}  // namespace lunavia::view
