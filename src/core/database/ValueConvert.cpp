/*
 * Reads a Value variant as text, double, 64- or 32-bit integer, or day count. Each public reader
 * tests the held alternative in turn. Text goes through the local parsers and rounding helpers,
 * and dates and times go to the daycount functions. Every failure goes through Fail, which builds
 * the message from Text of the same value, so the error shows the value as it would be displayed.
 */
#include "database/ValueConvert.h"

#include "database/DatabaseError.h"
#include "database/DayCount.h"
#include "strings/Win1252.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace lunavia::value {

namespace {

// Strips only spaces, tabs, CR and LF from both ends. Text made only of these gives an empty
// string.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

[[noreturn]] void Fail(const Value& v, const char* kind) {
  throw ConversionError("'" + Text(v) + "' não é um valor " + kind + " válido");
}

// Skips one leading '+', because from_chars does not accept it. Empty text, trailing characters
// and values outside int64 all give nullopt.
std::optional<std::int64_t> ParseInt64(const std::string& text) {
  const std::string t = Trimmed(text);
  std::int64_t out = 0;
  const char* begin = t.data();
  if (!t.empty() && t[0] == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, t.data() + t.size(), out);
  if (ec != std::errc() || ptr != t.data() + t.size() || begin == ptr) return std::nullopt;
  return out;
}

// nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5 gives
// 4. The upper bound 2^63 is exclusive because it does not fit in int64, while -2^63 does.
std::optional<std::int64_t> RoundToInt64(double d) {
  if (!std::isfinite(d)) return std::nullopt;
  const double r = std::nearbyint(d);
  if (r < -9223372036854775808.0 || r >= 9223372036854775808.0) return std::nullopt;
  return static_cast<std::int64_t>(r);
}

// Exact half-to-even rounding of a decimal text.
std::optional<std::int64_t> RoundDecimal(const std::string& text) {
  // The text before the point goes through ParseInt64, so its sign, blank and range checks apply.
  // Text with no point is returned as that integer.
  const auto point = text.find('.');
  auto whole = ParseInt64(text.substr(0, point));
  if (!whole) return std::nullopt;
  if (point == std::string::npos) return whole;
  const std::string fraction = text.substr(point + 1);
  // A first fraction digit below 5 keeps the truncated whole part, which is already the nearest
  // value for either sign: "-2.4" gives -2.
  if (fraction.empty() || fraction[0] < '5') return whole;
  // Only a 5 followed by nothing but zeros is a tie. "2.50" with an even whole part stays 2, "3.5"
  // becomes 4, and "2.51" becomes 3.
  const bool exactHalf =
      fraction[0] == '5' && fraction.find_first_not_of('0', 1) == std::string::npos;
  if (exactHalf && *whole % 2 == 0) return whole;
  // The sign comes from the text, not the whole part, so "-0.7" (whole 0) rounds to -1, and "-3.5"
  // (whole -3, odd) rounds to -4.
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) {
    if (*whole == std::numeric_limits<std::int64_t>::min()) return std::nullopt;
    return *whole - 1;
  }
  if (*whole == std::numeric_limits<std::int64_t>::max()) return std::nullopt;
  return *whole + 1;
}

}  // namespace

// to_chars with precision 14 gives 15 significant digits. The mantissa digits have trailing zeros
// removed, and the exponent decides the layout. Example: 1.5 gives "1.50000000000000e+00", digits
// "15", exponent 0, one integer digit, so "1.5". For 123000 the digits are "123" and exponent 5,
// so it is padded to "123000".
std::string FloatText(double v) {
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
  // Also catches -0.0, because it compares equal to 0, so no "-0" is produced.
  if (v == 0) return "0";
  char buf[40];
  // Same text as printf's "%.14e" (correctly rounded), without its cost.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
  // buf: [-]d.dddddddddddddde[+-]xx
  std::string s(buf, ec == std::errc() ? end : buf);
  std::string sign;
  if (s[0] == '-') {
    sign = "-";
    s.erase(0, 1);
  }
  const auto e = s.find('e');
  const int exponent = std::stoi(s.substr(e + 1));
  std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  // Exponents outside -4 to 14 use scientific form, for example 1e-5 gives "1E-5" and 1.5e20 gives
  // "1.5E20".
  if (exponent < -4 || exponent > 14) {
    std::string out = sign + digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    return out + "E" + std::to_string(exponent);
  }
  // Example: 0.0001 has exponent -4, so the result is "0." plus three zeros plus "1".
  if (exponent < 0)
    return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  const auto intDigits = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= intDigits)
    return sign + digits + std::string(intDigits - digits.size(), '0');
  return sign + digits.substr(0, intDigits) + "." + digits.substr(intDigits);
}

// Commas become points before parsing, so "1,5" gives 1.5. Text with both separators, like
// "1.234,5", becomes "1.234.5" and fails on the leftover characters.
std::optional<double> ParseDouble(const std::string& text) {
  std::string t = Trimmed(text);
  for (char& c : t)
    if (c == ',') c = '.';
  if (t.empty()) return std::nullopt;
  const char* begin = t.data();
  if (t[0] == '+') ++begin;
  double out = 0;
  const auto [ptr, ec] = std::from_chars(begin, t.data() + t.size(), out);
  if (ec != std::errc() || ptr != t.data() + t.size()) return std::nullopt;
  return out;
}

// A Date is formatted with a zero Time and a Time with the default Date, so each format string
// only shows its own parts.
std::string Text(const Value& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return FloatText(d); }
    std::string operator()(const Decimal& d) const { return d.text; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const Bytes& b) const { return Win1252::ToUtf8(b.data); }
    std::string operator()(const Date& d) const {
      return daycount::Format("dd/mm/yyyy", Timestamp{d, Time{}});
    }
    std::string operator()(const Time& t) const {
      return daycount::Format("hh:nn:ss", Timestamp{Date{}, t});
    }
    std::string operator()(const Timestamp& t) const {
      return daycount::Format("dd/mm/yyyy hh:nn:ss", t);
    }
  };
  return std::visit(Visitor{}, v);
}

// Decimals go through ParseDouble, so digits beyond double precision are lost here. Dates and
// times take the same path as ToDayCount.
double ToDouble(const Value& v) {
  if (IsNull(v)) return 0;
  if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* d = std::get_if<Decimal>(&v)) {
    if (auto parsed = ParseDouble(d->text)) return *parsed;
    Fail(v, "numérico");
  }
  if (const auto* s = std::get_if<std::string>(&v)) {
    if (auto parsed = ParseDouble(*s)) return *parsed;
    Fail(v, "numérico");
  }
  if (std::holds_alternative<Date>(v) || std::holds_alternative<Time>(v) ||
      std::holds_alternative<Timestamp>(v))
    return ToDayCount(v);
  Fail(v, "numérico");
}

// Each branch that cannot convert falls through to the single Fail at the end.
std::int64_t ToInt64(const Value& v) {
  if (IsNull(v)) return 0;
  if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* d = std::get_if<double>(&v)) {
    if (auto r = RoundToInt64(*d)) return *r;
  } else if (const auto* d = std::get_if<Decimal>(&v)) {
    if (auto r = RoundDecimal(d->text)) return *r;
  } else if (const auto* s = std::get_if<std::string>(&v)) {
    // Text is first tried as an exact integer, which keeps large values like "9007199254740993"
    // intact. Only then is it parsed as a double and rounded, so "2,5" gives 2.
    if (auto parsed = ParseInt64(*s)) return *parsed;
    if (auto parsed = ParseDouble(*s))
      if (auto r = RoundToInt64(*parsed)) return *r;
  } else if (const auto* d = std::get_if<Date>(&v)) {
    return daycount::DaysFrom(*d);
  } else if (const auto* t = std::get_if<Timestamp>(&v)) {
    // The time of day is dropped. A bare Time has no whole days and gives 0.
    return daycount::DaysFrom(t->date);
  } else if (std::holds_alternative<Time>(v)) {
    return 0;
  }
  Fail(v, "inteiro");
}

// The 64-bit conversion may itself throw. Its result is then range-checked, so "3000000000" fails
// here with the 32-bit message.
std::int32_t ToInt32(const Value& v) {
  const std::int64_t i = ToInt64(v);
  if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
    Fail(v, "inteiro de 32 bits");
  return static_cast<std::int32_t>(i);
}

double ToDayCount(const Value& v) {
  if (const auto* d = std::get_if<Date>(&v)) return daycount::ToDayCount(*d);
  if (const auto* t = std::get_if<Time>(&v)) return daycount::ToDayCount(*t);
  if (const auto* t = std::get_if<Timestamp>(&v)) return daycount::ToDayCount(*t);
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* d = std::get_if<Decimal>(&v)) return ToDouble(*d);
  if (const auto* s = std::get_if<std::string>(&v)) {
    if (auto stamp = daycount::Parse(*s)) return daycount::ToDayCount(*stamp);
  }
  Fail(v, "de data e hora");
}

}  // namespace lunavia::value
