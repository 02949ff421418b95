/*
 * Loads the names of user relations, their fields and user generators in one pass, and answers
 * lookups from this in-memory copy. Every name is upper-cased by UpperName when it is stored and
 * again on each query, so lookups ignore ASCII case.
 */
#include "database/FirebirdSchema.h"

namespace lunavia {

namespace {

// A value that is not text, such as NULL, reads as the empty string.
std::string Text(const Value& AValue) {
  if (const auto* text = std::get_if<std::string>(&AValue)) return *text;
  return {};
}

}  // namespace

std::string UpperName(std::string AName) {
  for (char& ch : AName)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return AName;
}

TFirebirdSchema TFirebirdSchema::Read(TConnection& AConnection) {
  TFirebirdSchema schema;
  Row row;
  {
    // The left join keeps a relation without fields as one row with a NULL field name, so it still
    // gets an entry with an empty column set and HasTable finds it.
    const auto cursor = AConnection.OpenCursor(
        "select trim(r.rdb$relation_name), trim(f.rdb$field_name) from rdb$relations r "
        "left join rdb$relation_fields f on f.rdb$relation_name = r.rdb$relation_name "
        "where coalesce(r.rdb$system_flag, 0) = 0");
    while (cursor->Fetch(row)) {
      // operator[] creates the table's entry on its first row; later rows for that table add to
      // the same set.
      auto& columns = schema.columns_[UpperName(Text(row.at(0)))];
      if (!IsNull(row.at(1))) columns.insert(UpperName(Text(row.at(1))));
    }
  }
  // The first cursor's scope has already closed when this one opens; the Row is reused for both.
  const auto cursor = AConnection.OpenCursor(
      "select trim(rdb$generator_name) from rdb$generators where coalesce(rdb$system_flag, 0) = 0");
  while (cursor->Fetch(row)) schema.sequences_.insert(UpperName(Text(row.at(0))));
  return schema;
}

bool TFirebirdSchema::HasTable(const std::string& ATable) const {
  return columns_.count(UpperName(ATable)) > 0;
}

bool TFirebirdSchema::HasColumn(const std::string& ATable, const std::string& AColumn) const {
  const auto table = columns_.find(UpperName(ATable));
  return table != columns_.end() && table->second.count(UpperName(AColumn)) > 0;
}

bool TFirebirdSchema::HasSequence(const std::string& ASequence) const {
  return sequences_.count(UpperName(ASequence)) > 0;
}

}  // namespace lunavia
