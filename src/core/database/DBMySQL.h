#pragma once

#include "database/DBBase.h"

namespace lunavia {

/// MySQL literals. One instance per program, reached through getInstance.
class TLibDBMySQL : public TLibDBBase {
public:
  static TLibDBMySQL& getInstance();

  /// Quoted with single quotes doubled; backslash, NUL, LF, CR and Ctrl-Z are written as \\,
  /// \0, \n, \r and \Z, so every value reads back byte for byte and stays on one line (with
  /// the server's default SQL mode, which reads backslash escapes).
  std::string Str(const std::string& AValue) const override;

private:
  TLibDBMySQL();

  std::string WriteDate(const Date& AValue) const override;
  std::string WriteTime(const Time& AValue) const override;
  std::string WriteDateTime(const Timestamp& AValue) const override;
};

}  // namespace lunavia
