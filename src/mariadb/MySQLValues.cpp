/*
 * Maps the connector's field metadata to a Column plus the Decoding that says how each value of
 * that column becomes a Value. DescribeField chooses the SqlType, size and Decoding once per
 * column. DecodeText then parses each text-protocol cell according to that Decoding, while
 * FromUnsigned, FromFloat, FromBytes and FromTemporal also serve callers that already hold binary
 * values. Malformed text throws a DatabaseError naming the column's kind and quoting the value.
 */
#include "mariadb/MySQLValues.h"

#include "database/DatabaseError.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

namespace lunavia::mysql {

namespace {

// Columns with this character set number are treated as bytes rather than text.
constexpr unsigned kBinaryCharset = 63;

DatabaseError BadValue(Decoding decoding, std::string_view text) {
  // The array is indexed by the Decoding value, so its order must follow Decoding's enumerators.
  static const char* const names[] = {
      "NULL",    "inteiro", "inteiro sem sinal", "booleano", "bits", "float",      "double",
      "decimal", "texto",   "binário",           "data",     "hora", "data e hora"};
  return DatabaseError("Valor inválido recebido do servidor MySQL para uma coluna do tipo " +
                       std::string(names[static_cast<int>(decoding)]) + ": \"" + std::string(text) +
                       "\"");
}

// Sizes saturate at INT_MAX, so a field length of 4294967295 becomes INT_MAX.
int ClampToInt(unsigned long value) {
  return value > static_cast<unsigned long>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

unsigned CharMaxLen(unsigned charset) {
  const MARIADB_CHARSET_INFO* info = mariadb_get_charset_by_nr(charset);
  // An unknown charset or a zero maximum counts as one byte per character, which keeps the
  // division in textSize from dividing by zero.
  return info && info->char_maxlen > 0 ? info->char_maxlen : 1;
}

/// Big-endian bits of a BIT value.
std::uint64_t BitsValue(std::string_view bytes) {
  std::uint64_t value = 0;
  // Bytes 0x01 0x02, for example, give 258.
  for (unsigned char byte : bytes) value = (value << 8) | byte;
  return value;
}

template <typename T>
T ParseNumber(Decoding decoding, std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so "12a" and an empty text both fail.
  if (error != std::errc() || end != text.data() + text.size()) throw BadValue(decoding, text);
  return value;
}

/// Reads the text forms "YYYY-MM-DD", "[-]H:MM:SS[.ffffff]" and
/// "YYYY-MM-DD HH:MM:SS[.ffffff]" into a MYSQL_TIME.
MYSQL_TIME ParseTemporal(Decoding decoding, std::string_view text) {
  MYSQL_TIME time{};
  std::size_t pos = 0;
  if (!text.empty() && text[0] == '-') {
    time.neg = 1;
    pos = 1;
  }
  std::vector<unsigned> parts;
  unsigned long fraction = 0;
  bool inFraction = false;
  int fractionDigits = 0;
  // Hyphens, colons and spaces all just separate numbers, so only the count of numbers tells the
  // three forms apart.
  while (pos < text.size()) {
    const char c = text[pos];
    if (c >= '0' && c <= '9') {
      if (inFraction) {
        // Digits past the sixth are counted but dropped, which truncates the fraction to
        // microseconds.
        if (fractionDigits < 6) fraction = fraction * 10 + static_cast<unsigned>(c - '0');
        ++fractionDigits;
        ++pos;
        continue;
      }
      std::size_t end = pos;
      while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
      parts.push_back(ParseNumber<unsigned>(decoding, text.substr(pos, end - pos)));
      pos = end;
    } else if (c == '.' && !inFraction) {
      inFraction = true;
      ++pos;
    } else if (c == '-' || c == ':' || c == ' ') {
      // A separator after the point is rejected; a second point falls through to the else branch
      // and is rejected too.
      if (inFraction) throw BadValue(decoding, text);
      ++pos;
    } else {
      throw BadValue(decoding, text);
    }
  }
  // Scales the fraction to six digits, so ".5" gives 500000.
  for (int d = fractionDigits; d < 6; ++d) fraction *= 10;
  time.second_part = fraction;

  // Date and Time need three numbers and DateTime needs six; for example, "-838:59:59.5" gives neg
  // 1, parts 838, 59 and 59, and a fraction of 500000.
  const std::size_t expected = decoding == Decoding::Date ? 3 : decoding == Decoding::Time ? 3 : 6;
  if (parts.size() != expected) throw BadValue(decoding, text);
  if (decoding == Decoding::Time) {
    time.hour = parts[0];
    time.minute = parts[1];
    time.second = parts[2];
  } else {
    time.year = parts[0];
    time.month = parts[1];
    time.day = parts[2];
    if (decoding == Decoding::DateTime) {
      time.hour = parts[3];
      time.minute = parts[4];
      time.second = parts[5];
    }
  }
  return time;
}

}  // namespace

ResultColumn DescribeField(const MYSQL_FIELD& field) {
  ResultColumn result;
  Column& column = result.column;
  // The name is trimmed of leading and trailing spaces; a null name becomes empty.
  std::string_view name(field.name ? field.name : "", field.name_length);
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  column.name = std::string(name);
  column.nullable = (field.flags & NOT_NULL_FLAG) == 0;
  const bool isUnsigned = (field.flags & UNSIGNED_FLAG) != 0;
  const bool isBinary = field.charsetnr == kBinaryCharset;
  const Decoding integer = isUnsigned ? Decoding::Unsigned : Decoding::Signed;
  auto set = [&](SqlType type, Decoding decoding, int size) {
    column.type = type;
    result.decoding = decoding;
    column.size = size;
  };
  // Text sizes are in characters: the byte length is divided by the charset's maximum bytes per
  // character, so 40 bytes in a four-byte charset give 10.
  auto textSize = [&] { return ClampToInt(field.length / CharMaxLen(field.charsetnr)); };
  const int length = ClampToInt(field.length);

  switch (field.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_YEAR:
      set(SqlType::SmallInt, integer, length);
      break;
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONG:
      set(SqlType::Integer, integer, length);
      break;
    case MYSQL_TYPE_LONGLONG:
      set(SqlType::BigInt, integer, length);
      break;
    case MYSQL_TYPE_BIT:
      // Only a one-bit BIT becomes a Boolean; wider ones are read as a big-endian unsigned number.
      if (field.length == 1)
        set(SqlType::Boolean, Decoding::Boolean, 1);
      else
        set(SqlType::BigInt, Decoding::Bits, length);
      break;
    case MYSQL_TYPE_FLOAT:
      set(SqlType::Float, Decoding::Float, length);
      break;
    case MYSQL_TYPE_DOUBLE:
      set(SqlType::Double, Decoding::Double, length);
      break;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL: {
      // The display width counts the sign and the point besides the digits.
      int precision = length - (field.decimals > 0 ? 1 : 0) - (isUnsigned ? 0 : 1);
      set(SqlType::Numeric, Decoding::Decimal, precision < 1 ? length : precision);
      column.scale = static_cast<int>(field.decimals);
      break;
    }
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
      set(SqlType::Date, Decoding::Date, length);
      break;
    case MYSQL_TYPE_TIME:
      set(SqlType::Time, Decoding::Time, length);
      break;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
      set(SqlType::Timestamp, Decoding::DateTime, length);
      break;
    case MYSQL_TYPE_NULL:
      set(SqlType::Other, Decoding::Null, 0);
      break;
    case MYSQL_TYPE_STRING:
      if (isBinary)
        set(SqlType::Binary, Decoding::Bytes, length);
      else if (field.flags & (ENUM_FLAG | SET_FLAG))
        set(SqlType::VarChar, Decoding::Text, textSize());
      else
        set(SqlType::Char, Decoding::Text, textSize());
      break;
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_ENUM:
    case MYSQL_TYPE_SET:
      if (isBinary)
        set(SqlType::Binary, Decoding::Bytes, length);
      else
        set(SqlType::VarChar, Decoding::Text, textSize());
      break;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_JSON:
      if (isBinary)
        set(SqlType::BinaryBlob, Decoding::Bytes, length);
      else
        set(SqlType::TextBlob, Decoding::Text, textSize());
      break;
    default:  // GEOMETRY and anything newer: raw bytes
      set(SqlType::Other, isBinary ? Decoding::Bytes : Decoding::Text, length);
      break;
  }
  return result;
}

Value FromUnsigned(std::uint64_t value) {
  // Values above the int64 range, such as 9223372036854775808, come back as a Decimal with the
  // exact digits.
  if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return static_cast<std::int64_t>(value);
  return lunavia::Decimal{std::to_string(value)};
}

Value FromFloat(float value) {
  char text[32];
  // Printing with six significant digits keeps only the digits a float holds, so 0.1f yields the
  // double 0.1 rather than 0.100000001490116.
  std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
  return std::strtod(text, nullptr);
}

std::string CanonicalDecimal(std::string text) {
  // A leading zero is added, so ".5" becomes "0.5" and "-.5" becomes "-0.5".
  if (!text.empty() && text[0] == '.') text.insert(0, "0");
  if (text.size() > 1 && text[0] == '-' && text[1] == '.') text.insert(1, "0");
  return text;
}

Value FromBytes(Decoding decoding, std::string bytes) {
  switch (decoding) {
    case Decoding::Boolean:
      // Any non-zero bit pattern is true.
      return BitsValue(bytes) != 0;
    case Decoding::Bits:
      return FromUnsigned(BitsValue(bytes));
    case Decoding::Decimal:
      return lunavia::Decimal{CanonicalDecimal(std::move(bytes))};
    case Decoding::Bytes:
      return lunavia::Bytes{std::move(bytes)};
    case Decoding::Null:
      return std::monostate{};
    default:
      // Text, and any other decoding not listed, keeps the bytes as a string.
      return bytes;
  }
}

Value FromTemporal(Decoding decoding, const MYSQL_TIME& time) {
  // Microseconds are turned back into 1/10000 s, so 250000 becomes 2500 and the last two digits
  // are dropped.
  const int fraction = static_cast<int>(time.second_part / 100);
  lunavia::Date date{static_cast<int>(time.year), static_cast<int>(time.month),
                     static_cast<int>(time.day)};
  if (decoding == Decoding::Date) return date;
  if (decoding == Decoding::Time) {
    const int sign = time.neg ? -1 : 1;
    // The binary protocol may carry whole days apart from the hours.
    const int hours = static_cast<int>(time.day * 24 + time.hour);
    return lunavia::Time{sign * hours, sign * static_cast<int>(time.minute),
                         sign * static_cast<int>(time.second), sign * fraction};
  }
  return lunavia::Timestamp{
      date, lunavia::Time{static_cast<int>(time.hour), static_cast<int>(time.minute),
                          static_cast<int>(time.second), fraction}};
}

Value DecodeText(Decoding decoding, const char* data, unsigned long length) {
  const std::string_view text(data, length);
  switch (decoding) {
    case Decoding::Null:
      return std::monostate{};
    case Decoding::Signed:
      // Text-protocol numbers are decimal strings; unsigned ones go through FromUnsigned so that
      // values past the int64 range are kept.
      return ParseNumber<std::int64_t>(decoding, text);
    case Decoding::Unsigned:
      return FromUnsigned(ParseNumber<std::uint64_t>(decoding, text));
    case Decoding::Float:
    case Decoding::Double:
      return ParseNumber<double>(decoding, text);
    case Decoding::Date:
    case Decoding::Time:
    case Decoding::DateTime:
      return FromTemporal(decoding, ParseTemporal(decoding, text));
    default:
      // The remaining decodings need the raw text, copied into a string for FromBytes.
      return FromBytes(decoding, std::string(text));
  }
}

}  // namespace lunavia::mysql
