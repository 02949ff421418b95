/*
 * Supplies the dialect-neutral literal writers: quoting, hex binary literals, Brazilian date and
 * time texts, float text and the boolean choice. Dialects override the virtual ones, and
 * BooleanStr reaches the dialect's Str through the virtual call.
 */
#include "database/DBBase.h"

#include "database/DayCount.h"
#include "database/ValueConvert.h"
#include "strings/LibStr.h"

namespace lunavia {

// Defaults are booleans as the text S/N and NULL as the bare word, with the dialect unknown until
// a subclass sets FDataBaseType.
TLibDBBase::TLibDBBase()
    : FBooleanTrue(std::string("S")),
      FBooleanFalse(std::string("N")),
      FBooleanType(fdtText),
      FValueNull(std::string("NULL")),
      FValueNullType(fdtNull),
      FDataBaseType(dbtUnknown) {}

std::string TLibDBBase::Quoted(const std::string& AValue) {
  std::string out;
  out.reserve(AValue.size() + 2);
  out += '\'';
  for (char c : AValue) {
    // Doubling is the only escape, so O'Brien becomes 'O''Brien'.
    if (c == '\'') out += '\'';
    out += c;
  }
  out += '\'';
  return out;
}

std::string TLibDBBase::Str(const std::string& AValue) const {
  return Quoted(AValue);
}

std::string TLibDBBase::BytesStr(const Bytes& AValue) const {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "X'";
  for (char c : AValue.data) {
    const auto b = static_cast<unsigned char>(c);
    // Each byte becomes two upper-case hex digits, high nibble first: byte 10 becomes 0A, and
    // empty data gives X''.
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out + "'";
}

std::string TLibDBBase::WriteDate(const Date& AValue) const {
  return daycount::Format("dd/mm/yyyy", Timestamp{AValue, Time{}});
}

std::string TLibDBBase::WriteTime(const Time& AValue) const {
  return daycount::Format("hh:mm:ss", Timestamp{Date{}, AValue});
}

std::string TLibDBBase::WriteDateTime(const Timestamp& AValue) const {
  return daycount::Format("dd/mm/yyyy hh:mm:ss", AValue);
}

Date TLibDBBase::ToDate(double AValue) {
  return daycount::DateOf(AValue);
}

Time TLibDBBase::ToTime(double AValue) {
  return daycount::TimeOf(AValue);
}

Timestamp TLibDBBase::ToTimestamp(double AValue) {
  return daycount::TimestampOf(AValue);
}

std::string TLibDBBase::FloatStr(double AValue) const {
  return value::FloatText(AValue);
}

std::string TLibDBBase::DecimalStr(const Decimal& AValue) const {
  return AValue.text;
}

std::string TLibDBBase::BooleanStr(const Value& AValue) const {
  // -1 means undecided and leads to NULL; 0 and 1 pick the false or the true value.
  int decided = -1;
  if (const auto* i = std::get_if<std::int64_t>(&AValue)) {
    // Only exactly 1 counts as true; 0, 2 and -1 are all false.
    decided = *i == 1;
  } else if (const auto* b = std::get_if<bool>(&AValue)) {
    decided = *b;
  } else if (const auto* s = std::get_if<std::string>(&AValue)) {
    const std::string upper = TLibStr::LetrasAcentuadasParaMaiusculas(*s);
    decided = upper == "TRUE" || upper == "S" || upper == "1";
  }
  if (decided < 0) return "NULL";
  const Value& answer = decided ? FBooleanTrue : FBooleanFalse;
  // A text-typed answer goes through the virtual Str, so each dialect quotes it its own way; with
  // the defaults, true gives 'S'.
  if (FBooleanType == fdtText) return Str(value::Text(answer));
  return value::Text(answer);
}

}  // namespace lunavia
