/*
 * Runs one-shot statements and aggregate queries, each through a TLibDataSet created on the stack
 * and destroyed when the helper returns. The aggregates share one path: an expression aliased
 * TOTAL is selected from the table under the optional filter, and that single column is read at
 * the first record before the data set goes away. The pair builder at the end works on plain text
 * and uses no connection.
 */
#include "database/DataSetUtils.h"

#include "database/DataSet.h"
#include "strings/LibStr.h"

namespace lunavia {

namespace {

// Strips every byte up to and including the space (control characters too) from both ends; an
// all-blank text becomes empty.
std::string Trim(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}

// The returned handle reads through dataSet, so the caller must take its value while dataSet is
// still alive. AddWhere drops an empty AFilter, so every row is aggregated.
TField Aggregate(TLibDataSet& dataSet, const std::string& AExpression,
                 const std::string& ATableName, const std::string& AFilter) {
  dataSet.AddField(AExpression).AddTable(ATableName).AddWhere(AFilter).ExecuteSelect();
  return dataSet.FieldByName("TOTAL");
}

}  // namespace

std::int32_t TLibDataSetUtils::ExecuteSQL(TConnection& AConnection, const std::string& ASQL) {
  return ExecuteSQL(AConnection, ASQL, {});
}

std::int32_t TLibDataSetUtils::ExecuteSQL(TConnection& AConnection, const std::string& ASQL,
                                          const std::vector<Value>& AParams) {
  TLibDataSet dataSet(AConnection);
  return dataSet.ExecuteSQL(ASQL, AParams);
}

std::int32_t TLibDataSetUtils::ExecuteDirect(TConnection& AConnection, const std::string& ASQL) {
  TLibDataSet dataSet(AConnection);
  return dataSet.ExecuteDirect(ASQL);
}

std::int32_t TLibDataSetUtils::Count(TConnection& AConnection, const std::string& ATableName,
                                     const std::string& AFilter) {
  TLibDataSet dataSet(AConnection);
  // AsInteger reads a NULL count as 0 and throws ConversionError when the count does not fit 32
  // bits.
  return Aggregate(dataSet, "count(*) as TOTAL", ATableName, AFilter).AsInteger();
}

double TLibDataSetUtils::Sum(TConnection& AConnection, const std::string& AFieldName,
                             const std::string& ATableName, const std::string& AFilter) {
  TLibDataSet dataSet(AConnection);
  // A SQL sum over no rows is NULL, which AsFloat turns into 0.
  return Aggregate(dataSet, "sum(" + AFieldName + ") as TOTAL", ATableName, AFilter).AsFloat();
}

Value TLibDataSetUtils::Max(TConnection& AConnection, const std::string& AFieldName,
                            const std::string& ATableName, const std::string& AFilter) {
  TLibDataSet dataSet(AConnection);
  // AsVariant keeps NULL as std::monostate, so an empty table can be told apart from a real value.
  return Aggregate(dataSet, "max(" + AFieldName + ") as TOTAL", ATableName, AFilter).AsVariant();
}

Value TLibDataSetUtils::Min(TConnection& AConnection, const std::string& AFieldName,
                            const std::string& ATableName, const std::string& AFilter) {
  TLibDataSet dataSet(AConnection);
  return Aggregate(dataSet, "min(" + AFieldName + ") as TOTAL", ATableName, AFilter).AsVariant();
}

Value TLibDataSetUtils::FindValue(TConnection& AConnection, const std::string& AFieldResult,
                                  const std::string& ATable, const std::string& AFilter,
                                  const Value& AResultDefault) {
  TLibDataSet dataSet(AConnection);
  return dataSet.FindValue(AFieldResult, ATable, AFilter, AResultDefault);
}

Value TLibDataSetUtils::FindValue(TConnection& AConnection, const std::string& AFieldKey,
                                  const std::string& AFieldResult, const std::string& ATable,
                                  const std::string& AValueKey, const Value& AResultDefault) {
  TLibDataSet dataSet(AConnection);
  return dataSet.FindValue(AFieldKey, AFieldResult, ATable, AValueKey, AResultDefault);
}

std::string TLibDataSetUtils::ConcatenateFieldsAndValues(const std::string& AFields,
                                                         const std::string& AValues, int AOffset) {
  std::string result;
  if (AFields.empty() || AValues.empty()) return result;
  // Items are numbered from 1, so AOffset 0 starts at the first; fields "a, b, c" with values "1,
  // 'x,y', 3" and AOffset 1 give "b = 'x,y', c = 3".
  int position = AOffset + 1;
  // The first pair is always written; the loop then stops as soon as the next field or value is
  // empty, so extra items in the longer list are ignored.
  while (true) {
    const std::string field = Trim(TLibStr::Split(AFields, ",", position, false, U'"', true));
    const std::string value = Trim(TLibStr::Split(AValues, ",", position, false, U'\'', false));
    result = TLibStr::Concatenate(result, field + " = " + value, ", ");
    ++position;
    if (TLibStr::Split(AFields, ",", position, false, U'"', true).empty() ||
        TLibStr::Split(AValues, ",", position, false, U'"', false).empty())
      break;
  }
  return Trim(result);
}

}  // namespace lunavia
