/*
 * Stores a result column by column. Each column picks a packed kind from its first non-NULL value
 * (Start), and each append tries that packing (TryAppendPacked). A value that does not fit makes
 * Convert rewrite the column into a wider kind before the value goes in. NULLs take one bit per
 * row plus a placeholder slot in the packed array, so row r is always at index r of whichever
 * array the kind uses. Readers rebuild a Value through GetPacked, while Compare and TextView read
 * the packed arrays directly. rows_ is the row count shared by all columns and grows only after
 * every column of a row is in.
 */
#include "database/RowStore.h"

#include "database/DatabaseError.h"
#include "database/DayCount.h"
#include "database/ValueConvert.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace lunavia {

namespace {

// Text ends are uint32 offsets, so one column's buffer may not pass 2^32-1 bytes; a text that
// would pass it pushes the column to Generic.
constexpr std::size_t kMaxArena = std::numeric_limits<std::uint32_t>::max();

/// Splits a canonical decimal text ("-12.3400") into an unscaled integer and its scale. False
/// for texts that are not canonical, for more than 18 digits and for a negative zero.
bool PackDecimal(const std::string& text, std::int64_t& unscaled, int& scale) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  const std::size_t point = text.find('.', i);
  const std::size_t intEnd = point == std::string::npos ? text.size() : point;
  const std::size_t intLen = intEnd - i;
  // Rejects an empty integer part ("-" or ".5") and leading zeros ("012"), but keeps a lone "0" as
  // in "0.5".
  if (intLen == 0 || (intLen > 1 && text[i] == '0')) return false;
  const std::size_t fracLen = point == std::string::npos ? 0 : text.size() - point - 1;
  // A trailing point ("12.") is not canonical.
  if (point != std::string::npos && fracLen == 0) return false;
  // At most 18 digits stay below 10^18, inside int64, so the loop below cannot overflow.
  if (intLen + fracLen > 18) return false;
  // Example: for "-12.3400", i=1, point=3, intLen=2, fracLen=4, so magnitude is 123400, unscaled
  // -123400 and scale 4.
  std::int64_t magnitude = 0;
  for (std::size_t k = i; k < text.size(); ++k) {
    if (k == point) continue;
    const char c = text[k];
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
  }
  // "-0" and "-0.00" would unpack without their sign, so they are refused and stay as text.
  if (negative && magnitude == 0) return false;
  unscaled = negative ? -magnitude : magnitude;
  scale = static_cast<int>(fracLen);
  return true;
}

// Example: unscaled -5 with scale 2 gives digits "5", padded to width 3 as "005", then "0.05",
// then "-0.05".
std::string UnpackDecimal(std::int64_t unscaled, int scale) {
  const bool negative = unscaled < 0;
  std::string digits = std::to_string(negative ? -unscaled : unscaled);
  const auto width = static_cast<std::size_t>(scale) + 1;
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  if (scale > 0) digits.insert(digits.size() - static_cast<std::size_t>(scale), ".");
  return negative ? "-" + digits : digits;
}

// Rounds toward negative infinity: FloorDiv(-1, 864000000) is -1 where / gives 0, so a time before
// day 0 still decodes to a positive time of day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

/// Makes room for `extra` more elements, growing by a quarter instead of doubling: a large
/// result then carries at most a quarter of spare capacity while it loads.
template <typename Container>
void Room(Container& c, std::size_t extra = 1) {
  const std::size_t needed = c.size() + extra;
  if (needed <= c.capacity()) return;
  // The extra 64 keeps small vectors from reallocating at nearly every append.
  c.reserve(std::max(needed, c.capacity() + c.capacity() / 4 + 64));
}

template <typename T>
int Order(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

bool IsNumber(const Value& v) {
  return std::holds_alternative<bool>(v) || std::holds_alternative<std::int64_t>(v) ||
         std::holds_alternative<double>(v) || std::holds_alternative<Decimal>(v);
}

bool IsMoment(const Value& v) {
  return std::holds_alternative<Date>(v) || std::holds_alternative<Time>(v) ||
         std::holds_alternative<Timestamp>(v);
}

// Fallback comparison for DecimalText and Generic cells. Numbers of any kind compare as doubles,
// or exactly when both are integers; dates and times compare by day count; strings by their bytes;
// any other mix by its text form.
int CompareValues(const Value& a, const Value& b) {
  if (IsNumber(a) && IsNumber(b)) {
    if (std::holds_alternative<std::int64_t>(a) && std::holds_alternative<std::int64_t>(b))
      return Order(std::get<std::int64_t>(a), std::get<std::int64_t>(b));
    return Order(value::ToDouble(a), value::ToDouble(b));
  }
  if (IsMoment(a) && IsMoment(b)) return Order(value::ToDayCount(a), value::ToDayCount(b));
  if (const auto* sa = std::get_if<std::string>(&a))
    if (const auto* sb = std::get_if<std::string>(&b)) return Order(*sa, *sb);
  return Order(value::Text(a), value::Text(b));
}

}  // namespace

// One ColumnData per column, each starting Empty.
RowStore::RowStore(std::vector<Column> columns)
    : columns_(std::move(columns)), data_(columns_.size()) {}

void RowStore::Append(Row& row) {
  if (row.size() != columns_.size())
    throw UsageError("A linha tem " + std::to_string(row.size()) + " valores para " +
                     std::to_string(columns_.size()) + " colunas");
  // rows_ goes up only after every column has taken its value, because AppendValue uses it as the
  // index of the row being added.
  for (std::size_t c = 0; c < columns_.size(); ++c) AppendValue(data_[c], std::move(row[c]));
  ++rows_;
}

void RowStore::ShrinkToFit() {
  for (auto& d : data_) {
    d.nulls.shrink_to_fit();
    d.u8.shrink_to_fit();
    d.i32.shrink_to_fit();
    d.i64.shrink_to_fit();
    d.f64.shrink_to_fit();
    d.arena.shrink_to_fit();
    d.ends.shrink_to_fit();
    d.generic.shrink_to_fit();
  }
}

void RowStore::AppendValue(ColumnData& data, Value&& value) {
  // Every 64 rows share one null word; a new word is added when rows_ first enters it.
  const std::size_t word = rows_ / 64;
  if (data.nulls.size() <= word) {
    Room(data.nulls);
    data.nulls.push_back(0);
  }
  if (lunavia::IsNull(value)) {
    // The packed array still gets a placeholder, so indexes stay aligned with row numbers.
    data.nulls[word] |= std::uint64_t{1} << (rows_ % 64);
    AppendPlaceholder(data);
    return;
  }
  // A column still Empty (every earlier row NULL) takes its kind from this first value.
  if (data.kind == Kind::Empty) Start(data, value);
  if (TryAppendPacked(data, value)) return;
  // Only two widenings are targeted: an out-of-range integer moves Int32 to Int64, and a decimal
  // with another scale or more than 18 digits moves Decimal to DecimalText. Any other mismatch
  // goes straight to Generic. Example: 1, 2, then 3000000000 turns the column into Int64.
  Kind wider = Kind::Generic;
  if (data.kind == Kind::Int32 && std::holds_alternative<std::int64_t>(value)) wider = Kind::Int64;
  if (data.kind == Kind::Decimal && std::holds_alternative<Decimal>(value))
    wider = Kind::DecimalText;
  Convert(data, wider);
  // A second miss, such as a decimal text that would pass the buffer limit, ends in Generic, which
  // takes every value.
  if (!TryAppendPacked(data, value)) {
    Convert(data, Kind::Generic);
    TryAppendPacked(data, value);
  }
}

void RowStore::Start(ColumnData& data, const Value& value) {
  struct Pick {
    int& scale;
    Kind operator()(std::monostate) const { return Kind::Generic; }
    Kind operator()(bool) const { return Kind::Bool; }
    // Integers start in 32 bits whatever their size; a first value out of range is then widened by
    // AppendValue.
    Kind operator()(std::int64_t) const { return Kind::Int32; }
    Kind operator()(double) const { return Kind::Double; }
    // Decimal is chosen only when the text packs, and data.scale records that first value's scale;
    // later decimals must match it.
    Kind operator()(const Decimal& d) const {
      std::int64_t unscaled = 0;
      return PackDecimal(d.text, unscaled, scale) ? Kind::Decimal : Kind::DecimalText;
    }
    Kind operator()(const std::string&) const { return Kind::Text; }
    Kind operator()(const Bytes&) const { return Kind::Bytes; }
    Kind operator()(const Date&) const { return Kind::Date; }
    Kind operator()(const Time&) const { return Kind::Time; }
    Kind operator()(const Timestamp&) const { return Kind::Timestamp; }
  };
  data.kind = std::visit(Pick{data.scale}, value);
  // Earlier rows were all NULL and got no slot while the column was Empty, so they get
  // placeholders now.
  for (std::size_t r = 0; r < rows_; ++r) AppendPlaceholder(data);
}

// A NULL's slot holds 0, or for text kinds an end equal to the previous end, which is an empty
// span.
void RowStore::AppendPlaceholder(ColumnData& data) {
  switch (data.kind) {
    case Kind::Empty:
      break;
    case Kind::Bool:
      Room(data.u8);
      data.u8.push_back(0);
      break;
    case Kind::Int32:
    case Kind::Date:
    case Kind::Time:
      Room(data.i32);
      data.i32.push_back(0);
      break;
    case Kind::Int64:
    case Kind::Decimal:
    case Kind::Timestamp:
      Room(data.i64);
      data.i64.push_back(0);
      break;
    case Kind::Double:
      Room(data.f64);
      data.f64.push_back(0);
      break;
    case Kind::DecimalText:
    case Kind::Text:
    case Kind::Bytes:
      Room(data.ends);
      data.ends.push_back(static_cast<std::uint32_t>(data.arena.size()));
      break;
    case Kind::Generic:
      data.generic.emplace_back();
      break;
  }
}

bool RowStore::TryAppendPacked(ColumnData& data, Value& value) {
  const auto appendText = [&data](const std::string& text) {
    if (data.arena.size() + text.size() > kMaxArena) return false;
    Room(data.arena, text.size());
    data.arena += text;
    Room(data.ends);
    data.ends.push_back(static_cast<std::uint32_t>(data.arena.size()));
    return true;
  };
  switch (data.kind) {
    case Kind::Empty:
      return false;
    case Kind::Bool:
      if (const auto* b = std::get_if<bool>(&value)) {
        Room(data.u8);
        data.u8.push_back(*b ? 1 : 0);
        return true;
      }
      return false;
    case Kind::Int32:
      if (const auto* i = std::get_if<std::int64_t>(&value)) {
        if (*i < std::numeric_limits<std::int32_t>::min() ||
            *i > std::numeric_limits<std::int32_t>::max())
          return false;
        Room(data.i32);
        data.i32.push_back(static_cast<std::int32_t>(*i));
        return true;
      }
      return false;
    case Kind::Int64:
      if (const auto* i = std::get_if<std::int64_t>(&value)) {
        Room(data.i64);
        data.i64.push_back(*i);
        return true;
      }
      return false;
    case Kind::Double:
      if (const auto* d = std::get_if<double>(&value)) {
        Room(data.f64);
        data.f64.push_back(*d);
        return true;
      }
      return false;
    case Kind::Decimal:
      if (const auto* d = std::get_if<Decimal>(&value)) {
        std::int64_t unscaled = 0;
        int scale = 0;
        // A different scale is not rescaled but refused. Example: with scale 2, "1.5" (scale 1)
        // moves the column to DecimalText.
        if (!PackDecimal(d->text, unscaled, scale) || scale != data.scale) return false;
        Room(data.i64);
        data.i64.push_back(unscaled);
        return true;
      }
      return false;
    case Kind::DecimalText:
      if (const auto* d = std::get_if<Decimal>(&value)) return appendText(d->text);
      return false;
    case Kind::Text:
      if (const auto* s = std::get_if<std::string>(&value)) return appendText(*s);
      return false;
    case Kind::Bytes:
      if (const auto* b = std::get_if<Bytes>(&value)) return appendText(b->data);
      return false;
    case Kind::Date:
      if (const auto* d = std::get_if<Date>(&value)) {
        // Dates the day count refuses go to Generic and read back unchanged.
        if (!daycount::Valid(*d)) return false;
        Room(data.i32);
        data.i32.push_back(static_cast<std::int32_t>(daycount::DaysFrom(*d)));
        return true;
      }
      return false;
    case Kind::Time:
      if (const auto* t = std::get_if<Time>(&value)) {
        if (!daycount::Valid(*t)) return false;
        Room(data.i32);
        data.i32.push_back(static_cast<std::int32_t>(daycount::TicksFrom(*t)));
        return true;
      }
      return false;
    case Kind::Timestamp:
      if (const auto* t = std::get_if<Timestamp>(&value)) {
        if (!daycount::Valid(t->date) || !daycount::Valid(t->time)) return false;
        Room(data.i64);
        // Example: day 1 at 06:00 packs as 1*864000000 + 216000000 = 1080000000.
        data.i64.push_back(daycount::DaysFrom(t->date) * daycount::kTicksPerDay +
                           daycount::TicksFrom(t->time));
        return true;
      }
      return false;
    case Kind::Generic:
      data.generic.push_back(std::move(value));
      return true;
  }
  return false;
}

// Rebuilds the column in kind `to` by reading each stored row back as a Value and packing it
// again, with placeholders for NULL rows. The null bits carry over untouched, and so does the
// scale, which Decimal packing still checks.
void RowStore::Convert(ColumnData& data, Kind to) {
  ColumnData fresh;
  fresh.kind = to;
  fresh.scale = data.scale;
  for (std::size_t r = 0; r < rows_; ++r) {
    if (data.nulls[r / 64] >> (r % 64) & 1u) {
      AppendPlaceholder(fresh);
    } else {
      Value v = GetPacked(data, r);
      TryAppendPacked(fresh, v);
    }
  }
  fresh.nulls = std::move(data.nulls);
  data = std::move(fresh);
}

bool RowStore::IsNull(std::size_t row, std::size_t column) const {
  return data_[column].nulls[row / 64] >> (row % 64) & 1u;
}

std::string_view RowStore::ArenaView(const ColumnData& data, std::size_t row) const {
  // ends[r] is where row r's text stops, and row r starts where row r-1 stopped, or at 0. Example:
  // ends {3, 3, 8} give row 1 an empty view and row 2 bytes 3 to 8.
  const std::size_t begin = row == 0 ? 0 : data.ends[row - 1];
  return std::string_view(data.arena).substr(begin, data.ends[row] - begin);
}

Value RowStore::GetPacked(const ColumnData& data, std::size_t row) const {
  switch (data.kind) {
    case Kind::Empty:
      return {};
    case Kind::Bool:
      return data.u8[row] != 0;
    case Kind::Int32:
      return static_cast<std::int64_t>(data.i32[row]);
    case Kind::Int64:
      return data.i64[row];
    case Kind::Double:
      return data.f64[row];
    case Kind::Decimal:
      return Decimal{UnpackDecimal(data.i64[row], data.scale)};
    case Kind::DecimalText:
      return Decimal{std::string(ArenaView(data, row))};
    case Kind::Text:
      return std::string(ArenaView(data, row));
    case Kind::Bytes:
      return Bytes{std::string(ArenaView(data, row))};
    case Kind::Date:
      return daycount::DateFromDays(data.i32[row]);
    case Kind::Time:
      return daycount::TimeFromTicks(data.i32[row]);
    case Kind::Timestamp: {
      const std::int64_t packed = data.i64[row];
      // The floor keeps the tick remainder in 0..kTicksPerDay-1 for negative values: -216000000
      // gives day -1 and 648000000 ticks, which is 18:00.
      const std::int64_t days = FloorDiv(packed, daycount::kTicksPerDay);
      return Timestamp{daycount::DateFromDays(days),
                       daycount::TimeFromTicks(packed - days * daycount::kTicksPerDay)};
    }
    case Kind::Generic:
      return data.generic[row];
  }
  return {};
}

Value RowStore::Get(std::size_t row, std::size_t column) const {
  if (IsNull(row, column)) return {};
  return GetPacked(data_[column], row);
}

// Text and Bytes columns give a view into the arena, and Generic cells a view into their stored
// Value. DecimalText and every other kind give nothing, even though DecimalText holds text.
std::optional<std::string_view> RowStore::TextView(std::size_t row, std::size_t column) const {
  const ColumnData& data = data_[column];
  if (IsNull(row, column)) return std::nullopt;
  if (data.kind == Kind::Text || data.kind == Kind::Bytes) return ArenaView(data, row);
  if (data.kind == Kind::Generic) {
    if (const auto* s = std::get_if<std::string>(&data.generic[row])) return std::string_view(*s);
    if (const auto* b = std::get_if<Bytes>(&data.generic[row])) return std::string_view(b->data);
  }
  return std::nullopt;
}

int RowStore::Compare(std::size_t column, std::size_t a, std::size_t b) const {
  const bool nullA = IsNull(a, column);
  const bool nullB = IsNull(b, column);
  // NULL sorts before every value; two NULLs are equal.
  if (nullA || nullB) return nullA == nullB ? 0 : (nullA ? -1 : 1);
  const ColumnData& data = data_[column];
  switch (data.kind) {
    case Kind::Bool:
      // Packed kinds compare their stored numbers directly. Day numbers and tick counts sort by
      // time, and Decimal's unscaled integers sort by value because the whole column shares one
      // scale.
      return Order(data.u8[a], data.u8[b]);
    case Kind::Int32:
    case Kind::Date:
    case Kind::Time:
      return Order(data.i32[a], data.i32[b]);
    case Kind::Int64:
    case Kind::Decimal:
    case Kind::Timestamp:
      return Order(data.i64[a], data.i64[b]);
    case Kind::Double:
      return Order(data.f64[a], data.f64[b]);
    case Kind::Text:
    case Kind::Bytes:
      // string_view comparison uses char_traits, which orders bytes as unsigned values.
      return Order(ArenaView(data, a), ArenaView(data, b));
    default:
      // DecimalText and Generic cells are rebuilt as Values and go through CompareValues.
      return CompareValues(GetPacked(data, a), GetPacked(data, b));
  }
}

// Sums the capacity of every array, plus the buffers owned by strings, bytes and decimals held in
// Generic cells.
std::size_t RowStore::HeapBytes() const {
  std::size_t total = data_.capacity() * sizeof(ColumnData);
  for (const auto& d : data_) {
    total += d.nulls.capacity() * sizeof(std::uint64_t) + d.u8.capacity() +
             d.i32.capacity() * sizeof(std::int32_t) + d.i64.capacity() * sizeof(std::int64_t) +
             d.f64.capacity() * sizeof(double) + d.arena.capacity() +
             d.ends.capacity() * sizeof(std::uint32_t) + d.generic.capacity() * sizeof(Value);
    for (const auto& v : d.generic) {
      if (const auto* s = std::get_if<std::string>(&v)) total += s->capacity();
      if (const auto* b = std::get_if<Bytes>(&v)) total += b->data.capacity();
      if (const auto* x = std::get_if<Decimal>(&v)) total += x->text.capacity();
    }
  }
  return total;
}

}  // namespace lunavia
