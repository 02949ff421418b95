/*
 * Writes MySQL literals for the shared TLibDBBase writer. The singleton writes Booleans as the
 * integers 1 and 0. Str picks one of two forms: a quoted, backslash-escaped text, or, when
 * FitsWin1252 rejects the value, a utf8mb4 hexadecimal literal. FloatStr gives the shortest text
 * that reads back as the same double, and Name quotes identifiers with backticks. The date and
 * time writers hand a Timestamp to daycount::Format and wrap the result with Quoted.
 */
#include "database/DBMySQL.h"

#include "database/DayCount.h"
#include "strings/Utf8.h"
#include "strings/Win1252.h"

#include <charconv>
#include <cmath>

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

namespace {

// A text that is all ASCII passes without being decoded. At the first byte of 0x80 or more, the
// whole text is decoded as UTF-8, and it fits only if every code point exists in Windows-1252.
bool FitsWin1252(const std::string& AValue) {
  for (unsigned char c : AValue)
    if (c >= 0x80) {
      for (char32_t cp : utf8::Decode(AValue))
        if (!Win1252::Representable(cp)) return false;
      return true;
    }
  return true;
}

}  // namespace

std::string TLibDBMySQL::Str(const std::string& AValue) const {
  // Each byte becomes two upper-case hex digits, high nibble first. The bytes C3 A9 give _utf8mb4
  // X'C3A9'.
  if (!FitsWin1252(AValue)) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "_utf8mb4 X'";
    for (unsigned char c : AValue) {
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
    return out + "'";
  }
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

std::string TLibDBMySQL::FloatStr(double AValue) const {
  // NaN and the infinities have no MySQL numeric literal of this form, so the base class writes
  // them.
  if (!std::isfinite(AValue)) return TLibDBBase::FloatStr(AValue);
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, AValue);
  // When to_chars reports an error, end is replaced by buf and the result is the empty text.
  return std::string(buf, ec == std::errc() ? end : buf);
}

std::string TLibDBMySQL::Name(const std::string& AName) {
  std::string out = "`";
  for (char c : AName) {
    // Each backtick is doubled, so a`b becomes `a``b`.
    if (c == '`') out += '`';
    out += c;
  }
  return out + "`";
}

std::string TLibDBMySQL::WriteDate(const Date& AValue) const {
  // The date is paired with an empty Time only so that it can pass through the Timestamp
  // formatter.
  return Quoted(daycount::Format("yyyy.mm.dd", Timestamp{AValue, Time{}}));
}

std::string TLibDBMySQL::WriteTime(const Time& AValue) const {
  // A MySQL TIME is a duration and may be negative: its parts then all carry the sign.
  if (AValue.hour < 0 || AValue.minute < 0 || AValue.second < 0) {
    // All four parts are negated, so an hour of -1 and a minute of -30 give the magnitude
    // 01:30:00, which is written as '-01:30:00'.
    const Time magnitude{-AValue.hour, -AValue.minute, -AValue.second, -AValue.fraction};
    return Quoted("-" + daycount::Format("hh:mm:ss", Timestamp{Date{}, magnitude}));
  }
  return Quoted(daycount::Format("hh:mm:ss", Timestamp{Date{}, AValue}));
}

std::string TLibDBMySQL::WriteDateTime(const Timestamp& AValue) const {
  return Quoted(daycount::Format("yyyy-mm-dd hh:mm:ss", AValue));
}

}  // namespace lunavia
