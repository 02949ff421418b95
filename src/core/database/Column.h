#pragma once

#include "database/Enumerators.h"

#include <string>

namespace lunavia {

/// The database's own type of a result column, as far as the program distinguishes them.
enum class SqlType {
  SmallInt,
  Integer,
  BigInt,
  Float,    ///< single precision
  Double,
  Numeric,  ///< NUMERIC/DECIMAL of any scale, values are Decimal
  Char,     ///< fixed length; values are delivered without trailing pad blanks
  VarChar,
  TextBlob,
  BinaryBlob,
  Binary,   ///< fixed or variable binary string (MySQL BINARY/VARBINARY, Firebird OCTETS)
  Date,
  Time,
  Timestamp,
  Boolean,
  Other
};

/// Description of one result column.
struct Column {
  std::string name;       ///< alias or column name as the database reports it, trimmed
  SqlType type = SqlType::Other;
  int size = 0;           ///< declared length in characters for text, bytes for binary
  int scale = 0;          ///< digits after the point for Numeric
  bool nullable = true;

  /// The category used to write a value of this column as a literal: text (character
  /// strings, text and binary blobs), float (floating point and exact decimals), date, time,
  /// date-time, boolean, and integer for everything else.
  TFieldDataType Category() const;
};

} // namespace lunavia
