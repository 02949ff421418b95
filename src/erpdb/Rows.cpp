/*
 * Builds parameterised INSERT and UPDATE OR INSERT statements from ordered column/value lists, and
 * reads single values back. Column names are pasted into the SQL text, while values travel as "?"
 * parameters in the same order. ColumnList, Markers and ValuesOf must therefore walk the same
 * Fields in step. Every write goes through Run, which adds the table name and the SQL to any
 * DatabaseError.
 */
#include "erpdb/Rows.h"

#include "database/Connection.h"
#include "database/DatabaseError.h"

#include <algorithm>
#include <cctype>

namespace lunavia::erpdb {

namespace {

bool SameName(const std::string& a, const std::string& b) {
  // Four-iterator std::equal returns false when the lengths differ, so "CODIGO" matches "codigo"
  // but not "CODIGOS".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

std::string ColumnList(const Fields& fields) {
  std::string list;
  for (const auto& [name, value] : fields) list += (list.empty() ? "" : ", ") + name;
  return list;
}

std::string Markers(std::size_t count) {
  std::string markers;
  // Markers(3) gives "?, ?, ?", one marker per column in ColumnList.
  for (std::size_t i = 0; i < count; ++i) markers += i == 0 ? "?" : ", ?";
  return markers;
}

std::vector<Value> ValuesOf(const Fields& fields) {
  std::vector<Value> values;
  values.reserve(fields.size());
  for (const auto& field : fields) values.push_back(field.second);
  return values;
}

void Run(TConnection& connection, const std::string& sql, const std::vector<Value>& params,
         const std::string& table) {
  try {
    connection.Execute(sql, params);
  } catch (const DatabaseError& e) {
    throw e.WithContext("Tabela " + table + ": " + sql);
  }
}

}  // namespace

Fields Merge(Fields base, const Fields& overrides) {
  for (const auto& [name, value] : overrides) {
    // Example: base {CODIGO 5, NOME x} with overrides {codigo 9, FONE y} gives {CODIGO 9, NOME x,
    // FONE y}. A replaced column keeps base's spelling and position, and when an override name
    // repeats, the last one wins.
    const auto it = std::find_if(base.begin(), base.end(),
                                 [&](const auto& field) { return SameName(field.first, name); });
    if (it != base.end())
      it->second = value;
    else
      base.emplace_back(name, value);
  }
  return base;
}

void InsertRow(TConnection& connection, const std::string& table, const Fields& fields) {
  // An empty list would build empty "()" column and value lists, so it is refused before any SQL
  // is sent.
  if (fields.empty()) throw UsageError("InsertRow sem colunas para a tabela " + table);
  Run(connection,
      "INSERT INTO " + table + " (" + ColumnList(fields) + ") VALUES (" + Markers(fields.size()) +
          ")",
      ValuesOf(fields), table);
}

void UpdateOrInsertRow(TConnection& connection, const std::string& table,
                       const std::string& keyColumn, const Value& keyValue, const Fields& fields) {
  // The key goes first and any key column inside fields is dropped, so the column is listed once
  // and keyValue wins.
  Fields all{{keyColumn, keyValue}};
  for (const auto& field : fields)
    if (!SameName(field.first, keyColumn)) all.push_back(field);
  Run(connection,
      "UPDATE OR INSERT INTO " + table + " (" + ColumnList(all) + ") VALUES (" +
          Markers(all.size()) + ") MATCHING (" + keyColumn + ")",
      ValuesOf(all), table);
}

std::int64_t NextValue(TConnection& connection, const std::string& sequence) {
  // RDB$DATABASE has exactly one row, so the query yields one advanced value.
  return QueryInt(connection, "SELECT GEN_ID(" + sequence + ", 1) FROM RDB$DATABASE");
}

void RestartSequence(TConnection& connection, const std::string& sequence, std::int64_t lastValue) {
  // Firebird 3 gives lastValue + 1 as the first value after RESTART WITH lastValue.
  connection.Execute("ALTER SEQUENCE " + sequence + " RESTART WITH " + std::to_string(lastValue));
}

Value QueryValue(TConnection& connection, const std::string& sql,
                 const std::vector<Value>& params) {
  const auto cursor = connection.OpenCursor(sql, params);
  Row row;
  // No row, or a row without columns, reads as NULL.
  if (!cursor->Fetch(row) || row.empty()) return std::monostate{};
  return row[0];
}

std::int64_t QueryInt(TConnection& connection, const std::string& sql,
                      const std::vector<Value>& params) {
  const Value value = QueryValue(connection, sql, params);
  // Only a 64-bit integer passes. NULL, as from an empty result, or a decimal throws UsageError.
  if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
  throw UsageError("Valor não inteiro em: " + sql);
}

}  // namespace lunavia::erpdb
