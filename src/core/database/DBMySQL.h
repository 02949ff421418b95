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
  ///
  /// A text holding a character that Windows-1252 lacks is written instead as its UTF-8 bytes
  /// in a hexadecimal literal read as utf8mb4 (_utf8mb4 X'...'), so a script saved in
  /// Windows-1252 still brings every character to the server unchanged.
  std::string Str(const std::string& AValue) const override;
  /// The shortest text that reads back as the same double (2.718281828459045, 1e+300).
  std::string FloatStr(double AValue) const override;
  /// A table or column name quoted with backticks (inner backticks doubled), so names that
  /// are reserved words (order, key, desc) are read as names.
  static std::string Name(const std::string& AName);

private:
  TLibDBMySQL();

  std::string WriteDate(const Date& AValue) const override;
  std::string WriteTime(const Time& AValue) const override;
  std::string WriteDateTime(const Timestamp& AValue) const override;
};

}  // namespace lunavia
