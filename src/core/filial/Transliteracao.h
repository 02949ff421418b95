#pragma once

#include "database/DatabaseError.h"
#include "database/Value.h"

#include <string>
#include <vector>

namespace lunavia::filial {

/// The SQLSTATE of a text that the destination's character set cannot hold, raised by the
/// server and by the connection alike.
inline constexpr const char* kSqlStateTransliteracao = "22018";

/// The names among AColumns whose value (at the same position of AValues) is a text holding a
/// character that Windows-1252 lacks, the usual cause of a refused transliteration; separated
/// by ", ", empty when there is none.
std::string ColunasForaDoWin1252(const std::vector<std::string>& AColumns,
                                 const std::vector<Value>& AValues);

/// AError with the context AWhere (the table and the row) and, for a refused
/// transliteration, the columns that ColunasForaDoWin1252 finds: "<AWhere>, coluna <names>".
DatabaseError ComLocal(const DatabaseError& AError, const std::string& AWhere,
                       const std::vector<std::string>& AColumns, const std::vector<Value>& AValues);

}  // namespace lunavia::filial
