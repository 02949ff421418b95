#pragma once

#include "database/Column.h"
#include "database/Value.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lunavia {

/// The rows of one result, held column by column in compact typed arrays: integers in 32 bits
/// while they fit, exact decimals as scaled 64-bit integers, dates, times and timestamps as
/// packed counts, texts and bytes in one buffer per column, NULLs in a bit set. A value that
/// does not fit its column's packing moves that column to a more general one, so every value
/// reads back exactly as it was appended.
///
/// Filled once by `Append`, then read only; row and column numbers count from 0.
class RowStore {
public:
  explicit RowStore(std::vector<Column> columns);

  /// Adds a row; its values are moved out. `row` must have one value per column.
  void Append(Row& row);
  /// Gives back the spare capacity left by growth; call when the last row is in.
  void ShrinkToFit();

  std::size_t RowCount() const { return rows_; }
  std::size_t ColumnCount() const { return columns_.size(); }
  const std::vector<Column>& Columns() const { return columns_; }

  bool IsNull(std::size_t row, std::size_t column) const;
  Value Get(std::size_t row, std::size_t column) const;
  /// The text (or raw bytes) of a text or binary cell without a copy; nothing for NULL and for
  /// cells of other kinds. Valid while the store lives.
  std::optional<std::string_view> TextView(std::size_t row, std::size_t column) const;
  /// Orders two rows by one column: NULL first, numbers by value, texts by their bytes, dates and
  /// times by time. Negative, 0 or positive.
  int Compare(std::size_t column, std::size_t a, std::size_t b) const;

  /// Bytes held on the heap by the stored values (capacity included).
  std::size_t HeapBytes() const;

private:
  enum class Kind : std::uint8_t {
    Empty,
    Bool,
    Int32,
    Int64,
    Double,
    Decimal,      ///< unscaled 64-bit integer with the column's scale
    DecimalText,  ///< decimals that do not fit 18 digits or one scale
    Text,
    Bytes,
    Date,       ///< day number
    Time,       ///< ticks of 1/10000 s
    Timestamp,  ///< day number * ticks per day + ticks
    Generic     ///< anything else, one Value per cell
  };

  struct ColumnData {
    Kind kind = Kind::Empty;
    int scale = 0;
    std::vector<std::uint64_t> nulls;
    std::vector<std::uint8_t> u8;
    std::vector<std::int32_t> i32;
    std::vector<std::int64_t> i64;
    std::vector<double> f64;
    std::string arena;
    std::vector<std::uint32_t> ends;
    std::vector<Value> generic;
  };

  void AppendValue(ColumnData& data, Value&& value);
  void AppendPlaceholder(ColumnData& data);
  bool TryAppendPacked(ColumnData& data, Value& value);
  void Start(ColumnData& data, const Value& value);
  void Convert(ColumnData& data, Kind to);
  Value GetPacked(const ColumnData& data, std::size_t row) const;
  std::string_view ArenaView(const ColumnData& data, std::size_t row) const;

  std::vector<Column> columns_;
  std::vector<ColumnData> data_;
  std::size_t rows_ = 0;
};

}  // namespace lunavia
