#pragma once

#include "database/Connection.h"

#include <map>
#include <set>
#include <string>

namespace lunavia {

/// The user tables (and views) of a Firebird database with their columns, and its user
/// sequences, read at once with two catalogue queries. Names are kept and compared in upper
/// case (ASCII letters), without the blanks the catalogue pads them with.
class TFirebirdSchema {
public:
  /// Reads the catalogue of the open Firebird connection. Database errors propagate.
  static TFirebirdSchema Read(TConnection& AConnection);

  bool HasTable(const std::string& ATable) const;
  bool HasColumn(const std::string& ATable, const std::string& AColumn) const;
  bool HasSequence(const std::string& ASequence) const;

private:
  std::map<std::string, std::set<std::string>> columns_;
  std::set<std::string> sequences_;
};

/// AName in upper case (ASCII letters only; other bytes unchanged).
std::string UpperName(std::string AName);

}  // namespace lunavia
