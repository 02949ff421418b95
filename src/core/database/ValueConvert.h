#pragma once

#include "database/Value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace lunavia {

/// Readers of a Value as another kind, shared by the result set's field readers and the
/// literal writers. The ones that can fail throw ConversionError naming the value.
namespace value {

/// Shortest general decimal text of `v` with up to 15 significant digits and "." as the
/// decimal point: plain notation for decimal exponents from -4 to 14 ("0.0001", "1.5",
/// "123456789012345"), scientific otherwise ("1E-5", "1.5E20"). Non-finite values give "NAN",
/// "INF" and "-INF".
std::string FloatText(double v);

/// The value as text: NULL is empty, Booleans "True"/"False", numbers in decimal (doubles as
/// FloatText, exact decimals as their text), bytes read as Windows-1252, dates "dd/mm/yyyy",
/// times "hh:mm:ss", timestamps "dd/mm/yyyy hh:mm:ss".
std::string Text(const Value& v);

/// The value as a double: NULL is 0, Booleans 1/0, dates and times their day count, texts
/// parsed as a number ("," or "." as the decimal point). Throws ConversionError otherwise.
double ToDouble(const Value& v);

/// The value as a 64-bit integer: NULL is 0, Booleans 1/0, doubles and decimals rounded half
/// to even, dates their day number, texts parsed. Throws ConversionError when the value is not
/// a number or does not fit.
std::int64_t ToInt64(const Value& v);

/// ToInt64 narrowed to 32 bits; throws ConversionError when it does not fit.
std::int32_t ToInt32(const Value& v);

/// The value as a day count: numbers as they are, dates and times by their parts, texts parsed
/// as a regional date and time. Throws ConversionError for anything else (NULL included).
double ToDayCount(const Value& v);

/// Parses a decimal number in plain or scientific notation, "." or "," as the point, with
/// surrounding blanks allowed.
std::optional<double> ParseDouble(const std::string& text);

}  // namespace value
}  // namespace lunavia
