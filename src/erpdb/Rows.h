#pragma once

#include "database/Value.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace lunavia {
class TConnection;
}

namespace lunavia::erpdb {

/// Column values of one row, in the order they are written: (column name, value).
using Fields = std::vector<std::pair<std::string, Value>>;

/// `base` with every entry of `overrides` applied: a column already in `base` (names compared
/// without regard to case) takes the new value in place, any other is appended.
Fields Merge(Fields base, const Fields& overrides);

/// Inserts one row into `table` with bound parameters. `fields` must not be empty.
void InsertRow(TConnection& connection, const std::string& table, const Fields& fields);

/// Updates the row whose `keyColumn` equals `keyValue`, or inserts it, setting `fields` only:
/// columns left out keep their values.
void UpdateOrInsertRow(TConnection& connection, const std::string& table,
                       const std::string& keyColumn, const Value& keyValue, const Fields& fields);

/// The next value of a sequence (GEN_ID with increment 1).
std::int64_t NextValue(TConnection& connection, const std::string& sequence);

/// Makes the next NextValue of `sequence` return `lastValue` + 1.
void RestartSequence(TConnection& connection, const std::string& sequence, std::int64_t lastValue);

/// The first column of the first row of `sql` (NULL when there is no row).
Value QueryValue(TConnection& connection, const std::string& sql,
                 const std::vector<Value>& params = {});

/// QueryValue read as an integer; throws UsageError when it is not one.
std::int64_t QueryInt(TConnection& connection, const std::string& sql,
                      const std::vector<Value>& params = {});

/// A money or quantity value for a NUMERIC column, given as decimal text ("12.50", "-3").
inline Value Dec(std::string text) {
  return Decimal{std::move(text)};
}

/// A text value (keeps string literals from turning into anything else).
inline Value Txt(std::string text) {
  return Value(std::move(text));
}

}  // namespace lunavia::erpdb
