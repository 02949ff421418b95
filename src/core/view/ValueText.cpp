/*
 * Formats, orders and matches cell values for the grid and its row cache. ValueText turns each
 * Value alternative into display text through small per-type helpers. CompareValues puts NULL
 * first, compares integers, decimals and Booleans exactly as decimal texts, brings doubles in by
 * converting to double, and otherwise orders by alternative and then per type. Texts are decoded
 * from UTF-8 before they are compared or matched, so an accented letter counts as one character.
 */
#include "view/ValueText.h"

#include "strings/Utf8.h"

#include <charconv>
#include <cstdio>
#include <tuple>

namespace lunavia::view {

namespace {

// Combines the lambdas given to std::visit in ValueText into one overload set.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

std::string DateText(const Date& ADate) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", ADate.day, ADate.month, ADate.year);
  return text;
}

std::string TimeText(const Time& ATime) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", ATime.hour, ATime.minute, ATime.second);
  return text;
}

std::string DoubleText(double AValue) {
  char text[64];
  // std::to_chars without a format writes the shortest text that reads back to the same double, so
  // 1.5 becomes "1.5" and then "1,5".
  const auto result = std::to_chars(text, text + sizeof text, AValue);
  std::string out(text, result.ptr);
  for (char& c : out)
    if (c == '.') c = ',';
  return out;
}

/// The base letter of the accented Latin letters, upper-cased; other characters upper-cased
/// when they are a..z.
char32_t FoldLetter(char32_t c) {
  // ASCII a..z lose 32 to become A..Z; code points outside U+00C0..U+00FF pass through unchanged.
  if (c >= U'a' && c <= U'z') return c - 32;
  if (c < 0xC0 || c > 0xFF) return c;
  static const char32_t* const kFold =
      U"AAAAAAACEEEEIIIIDNOOOOO\u00D7OUUUUYTS"   // U+00C0 .. U+00DF
      U"AAAAAAACEEEEIIIIDNOOOOO\u00F7OUUUUYTY";  // U+00E0 .. U+00FF
  // Indexes the table by the offset from U+00C0: U+00E7 (ç) is offset 39 and folds to 'C'.
  return kFold[c - 0xC0];
}

int CompareTexts(const std::string& ALeft, const std::string& ARight) {
  const std::u32string left = utf8::Decode(ALeft);
  const std::u32string right = utf8::Decode(ARight);
  const std::size_t n = std::min(left.size(), right.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t a = FoldLetter(left[i]);
    const char32_t b = FoldLetter(right[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  // Folded texts that differ only in length put the shorter first. When the folded texts are
  // equal, the raw byte comparison decides, so "Ação" and "ACAO" are never reported equal.
  if (left.size() != right.size()) return left.size() < right.size() ? -1 : 1;
  const int raw = ALeft.compare(ARight);
  return raw < 0 ? -1 : (raw > 0 ? 1 : 0);
}

/// An exact decimal text split into sign, integer digits without leading zeros and fraction
/// digits without trailing zeros.
struct DecimalParts {
  bool negative = false;
  std::string integer;
  std::string fraction;
};

// Example: "-007.50" gives negative, integer "7" and fraction "5". "+0.0" and "-0.00" both give
// empty parts and a cleared sign, so minus zero equals zero.
DecimalParts SplitDecimal(const std::string& AText) {
  DecimalParts parts;
  std::string text = AText;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    parts.negative = text[0] == '-';
    text.erase(0, 1);
  }
  const auto point = text.find('.');
  parts.integer = text.substr(0, point);
  if (point != std::string::npos) parts.fraction = text.substr(point + 1);
  parts.integer.erase(0, parts.integer.find_first_not_of('0') == std::string::npos
                             ? parts.integer.size()
                             : parts.integer.find_first_not_of('0'));
  while (!parts.fraction.empty() && parts.fraction.back() == '0') parts.fraction.pop_back();
  if (parts.integer.empty() && parts.fraction.empty()) parts.negative = false;
  return parts;
}

int CompareMagnitude(const DecimalParts& a, const DecimalParts& b) {
  // With leading zeros gone, more integer digits mean a larger magnitude, and equal lengths
  // compare digit by digit. Fractions compare as text because their digits line up from the point:
  // "5" (0.5) beats "25" (0.25).
  if (a.integer.size() != b.integer.size()) return a.integer.size() < b.integer.size() ? -1 : 1;
  if (int c = a.integer.compare(b.integer); c != 0) return c < 0 ? -1 : 1;
  const int c = a.fraction.compare(b.fraction);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CompareDecimalTexts(const std::string& ALeft, const std::string& ARight) {
  const DecimalParts a = SplitDecimal(ALeft);
  const DecimalParts b = SplitDecimal(ARight);
  if (a.negative != b.negative) return a.negative ? -1 : 1;
  const int magnitude = CompareMagnitude(a, b);
  // When both sides are negative the magnitude order is reversed: -3 against -10 gives magnitude
  // -1, which is returned as 1.
  return a.negative ? -magnitude : magnitude;
}

/// The value as an exact decimal text when it is a number.
bool NumberText(const Value& AValue, std::string& AText) {
  // Booleans count as the numbers 1 and 0, so they sort among integers and decimals. double is not
  // handled here; CompareValues compares it as a double.
  if (const auto* i = std::get_if<std::int64_t>(&AValue)) {
    AText = std::to_string(*i);
    return true;
  }
  if (const auto* d = std::get_if<Decimal>(&AValue)) {
    AText = d->text;
    return true;
  }
  if (const auto* b = std::get_if<bool>(&AValue)) {
    AText = *b ? "1" : "0";
    return true;
  }
  return false;
}

/// Locale-independent reading of a decimal text.
double ParseDouble(const std::string& AText) {
  double value = 0;
  const char* first = AText.data();
  // std::from_chars does not accept a leading '+', so it is skipped; text it cannot read leaves
  // the value at 0.
  if (!AText.empty() && AText[0] == '+') ++first;
  std::from_chars(first, AText.data() + AText.size(), value);
  return value;
}

template <class T>
int Order(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareDates(const Date& a, const Date& b) {
  return Order(std::tie(a.year, a.month, a.day), std::tie(b.year, b.month, b.day));
}

int CompareTimes(const Time& a, const Time& b) {
  return Order(std::tie(a.hour, a.minute, a.second, a.fraction),
               std::tie(b.hour, b.minute, b.second, b.fraction));
}

}  // namespace

std::string ValueText(const Value& AValue) {
  return std::visit(Overloaded{
                        [](std::monostate) { return std::string(); },
                        [](bool b) { return std::string(b ? "True" : "False"); },
                        [](std::int64_t i) { return std::to_string(i); },
                        [](double d) { return DoubleText(d); },
                        [](const Decimal& d) {
                          // The stored digits are kept and only the point becomes a comma:
                          // "-12.3400" shows as "-12,3400".
                          std::string text = d.text;
                          for (char& c : text)
                            if (c == '.') c = ',';
                          return text;
                        },
                        [](const std::string& s) { return s; },
                        [](const Bytes&) { return std::string("(BLOB)"); },
                        [](const Date& d) { return DateText(d); },
                        [](const Time& t) { return TimeText(t); },
                        [](const Timestamp& t) {
                          // A time equal to Time{} shows the date alone.
                          if (t.time == Time{}) return DateText(t.date);
                          return DateText(t.date) + " " + TimeText(t.time);
                        },
                    },
                    AValue);
}

int CompareValues(const Value& ALeft, const Value& ARight) {
  const bool leftNull = IsNull(ALeft);
  const bool rightNull = IsNull(ARight);
  // NULL sorts before any value and equals another NULL.
  if (leftNull || rightNull) return leftNull == rightNull ? 0 : (leftNull ? -1 : 1);

  // Numbers of any kind compare by value.
  const double* leftDouble = std::get_if<double>(&ALeft);
  const double* rightDouble = std::get_if<double>(&ARight);
  std::string leftNumber, rightNumber;
  const bool leftExact = NumberText(ALeft, leftNumber);
  const bool rightExact = NumberText(ARight, rightNumber);
  // Two exact numbers compare as decimal texts, which keeps int64 values beyond double precision
  // and long decimals apart: int64 10 against Decimal "9.99" gives 1.
  if (leftExact && rightExact) return CompareDecimalTexts(leftNumber, rightNumber);
  // A double on either side brings both sides to double: 1.5 against int64 2 reads "2" as 2.0 and
  // gives -1.
  if ((leftDouble || leftExact) && (rightDouble || rightExact)) {
    const double a = leftDouble ? *leftDouble : ParseDouble(leftNumber);
    const double b = rightDouble ? *rightDouble : ParseDouble(rightNumber);
    return Order(a, b);
  }

  // Values of different non-numeric kinds order by their position in the Value variant, so each
  // kind forms one block.
  if (ALeft.index() != ARight.index()) return Order(ALeft.index(), ARight.index());
  return std::visit(
      [&ARight](const auto& a) -> int {
        using T = std::decay_t<decltype(a)>;
        // Cannot throw, because the index check above makes both sides the same alternative.
        const T& b = std::get<T>(ARight);
        if constexpr (std::is_same_v<T, std::string>) {
          return CompareTexts(a, b);
        } else if constexpr (std::is_same_v<T, Bytes>) {
          return Order(a.data, b.data);
        } else if constexpr (std::is_same_v<T, Date>) {
          return CompareDates(a, b);
        } else if constexpr (std::is_same_v<T, Time>) {
          return CompareTimes(a, b);
        } else if constexpr (std::is_same_v<T, Timestamp>) {
          // Compares the date first, then the time including its fraction.
          if (int c = CompareDates(a.date, b.date); c != 0) return c;
          return CompareTimes(a.time, b.time);
        } else {
          return 0;  // numbers and NULL were handled above
        }
      },
      ALeft);
}

bool MatchesLike(const std::string& AText, const std::string& APattern) {
  const std::u32string text = utf8::Decode(AText);
  const std::u32string pattern = utf8::Decode(APattern);
  // Greedy matching with backtracking to the last "%".
  std::size_t t = 0, p = 0;
  // starP and starT remember the last "%" and the text position it was tried at. On a mismatch,
  // matching restarts just after that "%", with the "%" taking one more character.
  std::size_t starP = std::u32string::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == U'%') {
      starP = p++;
      starT = t;
    } else if (p < pattern.size() && (pattern[p] == U'_' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (starP != std::u32string::npos) {
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'%') ++p;
  // Trailing "%" were skipped above because they may match an empty rest; the match holds only if
  // the whole pattern is used, so "ABC" matches "ABC%".
  return p == pattern.size();
}

}  // namespace lunavia::view
