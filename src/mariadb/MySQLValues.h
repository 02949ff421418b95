#pragma once

#include "database/Column.h"
#include "database/Value.h"

#include <mysql.h>

#include <cstdint>
#include <string>

namespace lunavia::mysql {

/// How the values of one result column are turned into Values.
///
/// Integers of every width arrive as std::int64_t; an unsigned value above the int64 range
/// (BIGINT UNSIGNED, BIT(64)) arrives as a Decimal of scale 0 holding its exact digits.
/// TINYINT(1) is an integer like any other; only BIT(1) is a Boolean. Character strings are
/// UTF-8 text; only strings of the binary character set (BINARY, VARBINARY, BLOB, and
/// expressions the server types as binary) are Bytes: text with a "_bin" collation is text.
enum class Decoding {
  Null,      ///< the NULL type: every value is NULL
  Signed,    ///< std::int64_t
  Unsigned,  ///< std::int64_t, or Decimal above the int64 range
  Boolean,   ///< BIT(1): bool
  Bits,      ///< BIT(n>1): its bits as an unsigned number
  Float,     ///< FLOAT: double holding the value the server shows (6 significant digits)
  Double,    ///< DOUBLE: double
  Decimal,   ///< DECIMAL: exact Decimal text
  Text,      ///< std::string (UTF-8)
  Bytes,     ///< Bytes
  Date,      ///< Date; the zero date '0000-00-00' is Date{0, 0, 0}
  Time,      ///< Time; see TimeFrom
  DateTime   ///< Timestamp; zero parts stay zero as for Date
};

struct ResultColumn {
  Column column;
  Decoding decoding = Decoding::Null;
};

/// The description and decoding of a result column from the connector's field metadata.
ResultColumn DescribeField(const MYSQL_FIELD& field);

/// A non-NULL value as the text protocol sends it (`length` bytes at `data`). Throws
/// DatabaseError when the text does not read as the column's kind.
Value DecodeText(Decoding decoding, const char* data, unsigned long length);

/// An unsigned integer: std::int64_t when it fits, else Decimal with its exact digits.
Value FromUnsigned(std::uint64_t value);

/// A single precision number as the server writes it in text: 6 significant digits.
Value FromFloat(float value);

/// Bytes of a string-like value read through the binary protocol (DECIMAL, BIT, text, binary).
Value FromBytes(Decoding decoding, std::string bytes);

/// A temporal value read through the binary protocol.
///
/// Fractions of a second are delivered in 1/10000 s: the last two of the server's six
/// microsecond digits are dropped (truncated, never rounded). A TIME is a signed duration
/// of up to 838:59:59: `hour` carries all its hours (100:30:00 is Time{100, 30, 0, 0}) and a
/// negative duration has every non-zero part negative (-01:30:00.5 is Time{-1, -30, 0, -5000}).
Value FromTemporal(Decoding decoding, const MYSQL_TIME& time);

/// Decimal text in its canonical form: a leading "0" is added before a bare ".".
std::string CanonicalDecimal(std::string text);

}  // namespace lunavia::mysql
