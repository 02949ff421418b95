/*
 * Builds the context of a database error: the table and row given by the caller and, when the
 * server refused a transliteration, the columns whose text holds characters outside Windows-1252.
 */
#include "filial/Transliteracao.h"

#include "strings/Utf8.h"
#include "strings/Win1252.h"

namespace lunavia::filial {

std::string ColunasForaDoWin1252(const std::vector<std::string>& AColumns,
                                 const std::vector<Value>& AValues) {
  std::string colunas;
  // Pairs names and values up to the shorter vector. Values that are not text are skipped.
  for (std::size_t i = 0; i < AColumns.size() && i < AValues.size(); ++i) {
    const auto* texto = std::get_if<std::string>(&AValues[i]);
    if (!texto) continue;
    for (char32_t cp : utf8::Decode(*texto)) {
      if (Win1252::Representable(cp)) continue;
      colunas += (colunas.empty() ? "" : ", ") + AColumns[i];
      // Stops at the first bad character, so each column is named at most once.
      break;
    }
  }
  return colunas;
}

DatabaseError ComLocal(const DatabaseError& AError, const std::string& AWhere,
                       const std::vector<std::string>& AColumns,
                       const std::vector<Value>& AValues) {
  std::string local = AWhere;
  if (AError.SqlState() == kSqlStateTransliteracao) {
    const std::string colunas = ColunasForaDoWin1252(AColumns, AValues);
    if (!colunas.empty()) local += ", coluna " + colunas;
  }
  return AError.WithContext(local);
}

}  // namespace lunavia::filial
