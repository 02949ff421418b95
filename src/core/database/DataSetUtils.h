#pragma once

#include "database/Connection.h"
#include "database/Value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lunavia {

/// One-shot helpers over a temporary TLibDataSet on the given connection, released on every
/// path. Database errors propagate unchanged.
class TLibDataSetUtils {
public:
  TLibDataSetUtils() = delete;

  /// Rows affected.
  static std::int32_t ExecuteSQL(TConnection& AConnection, const std::string& ASQL);
  static std::int32_t ExecuteSQL(TConnection& AConnection, const std::string& ASQL,
                                 const std::vector<Value>& AParams);
  /// Runs the text exactly as written; always 0.
  static std::int32_t ExecuteDirect(TConnection& AConnection, const std::string& ASQL);

  /// Rows of ATableName matching AFilter (a condition without "where"; empty counts all).
  static std::int32_t Count(TConnection& AConnection, const std::string& ATableName,
                            const std::string& AFilter);
  static double Sum(TConnection& AConnection, const std::string& AFieldName,
                    const std::string& ATableName, const std::string& AFilter);
  static Value Max(TConnection& AConnection, const std::string& AFieldName,
                   const std::string& ATableName, const std::string& AFilter);
  static Value Min(TConnection& AConnection, const std::string& AFieldName,
                   const std::string& ATableName, const std::string& AFilter);

  /// See TLibDataSet::FindValue.
  static Value FindValue(TConnection& AConnection, const std::string& AFieldResult,
                         const std::string& ATable, const std::string& AFilter,
                         const Value& AResultDefault);
  static Value FindValue(TConnection& AConnection, const std::string& AFieldKey,
                         const std::string& AFieldResult, const std::string& ATable,
                         const std::string& AValueKey, const Value& AResultDefault);

  /// "field = value" pairs joined by ", " from two comma-separated lists, starting after the
  /// first AOffset items and stopping at the first missing field or value. Field names lose
  /// their double quotes; values keep their single quotes (commas inside them do not cut).
  /// Empty when either list is empty.
  static std::string ConcatenateFieldsAndValues(const std::string& AFields,
                                                const std::string& AValues, int AOffset);
};

}  // namespace lunavia
