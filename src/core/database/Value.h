#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace lunavia {

/// An exact decimal number (NUMERIC/DECIMAL), held as its canonical text: an optional "-",
/// at least one digit, and when the scale is above 0 a "." followed by exactly `scale`
/// digits ("-12.3400", "0.05", "7"). Never rounded through a double.
struct Decimal {
  std::string text;
  bool operator==(const Decimal&) const = default;
};

struct Date {
  int year = 1899, month = 12, day = 30;
  bool operator==(const Date&) const = default;
};

/// Time of day; `fraction` counts 1/10000 of a second (Firebird's resolution).
struct Time {
  int hour = 0, minute = 0, second = 0, fraction = 0;
  bool operator==(const Time&) const = default;
};

struct Timestamp {
  Date date;
  Time time;
  bool operator==(const Timestamp&) const = default;
};

/// Raw bytes of a binary column (BLOB SUB_TYPE 0, MySQL BLOB/BINARY).
struct Bytes {
  std::string data;
  bool operator==(const Bytes&) const = default;
};

/// One value read from or sent to a database. std::monostate is SQL NULL; text is UTF-8.
using Value = std::variant<std::monostate, bool, std::int64_t, double, Decimal, std::string, Bytes,
                           Date, Time, Timestamp>;

inline bool IsNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }

/// A row of values in column order.
using Row = std::vector<Value>;

} // namespace lunavia
