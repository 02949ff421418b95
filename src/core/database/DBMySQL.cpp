#include "database/DBMySQL.h"

#include "database/DayCount.h"

namespace lunavia {

TLibDBMySQL& TLibDBMySQL::getInstance() {
  static TLibDBMySQL instance;
  return instance;
}

TLibDBMySQL::TLibDBMySQL() {
  FBooleanTrue = std::int64_t{1};
  FBooleanFalse = std::int64_t{0};
  FBooleanType = fdtInteger;
  FDataBaseType = dbtMySQL;
}

std::string TLibDBMySQL::Str(const std::string& AValue) const {
  std::string out;
  out.reserve(AValue.size() + 2);
  out += '\'';
  for (char c : AValue) {
    switch (c) {
      case '\'':
        out += "''";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\0':
        out += "\\0";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\x1A':
        out += "\\Z";
        break;
      default:
        out += c;
    }
  }
  out += '\'';
  return out;
}

std::string TLibDBMySQL::WriteDate(const Date& AValue) const {
  return Quoted(daycount::Format("yyyy.mm.dd", Timestamp{AValue, Time{}}));
}

std::string TLibDBMySQL::WriteTime(const Time& AValue) const {
  // A MySQL TIME is a duration and may be negative: its parts then all carry the sign.
  if (AValue.hour < 0 || AValue.minute < 0 || AValue.second < 0) {
    const Time magnitude{-AValue.hour, -AValue.minute, -AValue.second, -AValue.fraction};
    return Quoted("-" + daycount::Format("hh:mm:ss", Timestamp{Date{}, magnitude}));
  }
  return Quoted(daycount::Format("hh:mm:ss", Timestamp{Date{}, AValue}));
}

std::string TLibDBMySQL::WriteDateTime(const Timestamp& AValue) const {
  return Quoted(daycount::Format("yyyy-mm-dd hh:mm:ss", AValue));
}

}  // namespace lunavia
