#pragma once

namespace lunavia {

/// SQL dialect of a connection.
enum TDataBaseType { dbtUnknown, dbtFirebird, dbtMySQL };

/// Declared value kind: the category a result column falls into, and the kind under which a
/// value is written as a literal.
enum TFieldDataType {
  fdtNull,
  fdtText,
  fdtFloat,
  fdtDate,
  fdtTime,
  fdtDateTime,
  fdtBoolean,
  fdtInteger
};

} // namespace lunavia
