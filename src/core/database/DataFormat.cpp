/*
 * Turns values into SQL literals for the dialect's writer singleton. The private helpers first
 * look at the value's actual alternative (Bytes, Decimal, Date, Timestamp, Time) and use the
 * writer's exact method for it. Any other value is converted through value:: to a text, double,
 * day count or int64, and then goes to the public FormatField*SQL functions. FormatColumnValueSQL
 * picks a helper from the column's category and treats only a real NULL as NULL.
 * FormatFieldVariantSQL picks one from the caller's type and also accepts the text "NULL".
 */
#include "database/DataFormat.h"

#include "database/DBFirebird.h"
#include "database/DBMySQL.h"
#include "database/DataSet.h"
#include "database/DayCount.h"
#include "database/ValueConvert.h"
#include "strings/LibStr.h"

namespace lunavia {

namespace {

// An unknown dialect gives nullptr, and every caller then returns the empty text instead of a
// literal.
const TLibDBBase* Writer(TDataBaseType type) {
  switch (type) {
    case dbtFirebird:
      return &TLibDBFirebird::getInstance();
    case dbtMySQL:
      return &TLibDBMySQL::getInstance();
    default:
      return nullptr;
  }
}

// The text is upper-cased and trimmed of spaces, tabs, CR and LF before it is compared, so "
// null\r\n" counts as NULL. An empty or all-blank text leaves first at npos and is not NULL.
bool IsNullText(const Value& v) {
  if (IsNull(v)) return true;
  const auto* s = std::get_if<std::string>(&v);
  if (!s) return false;
  std::string t = TLibStr::LetrasAcentuadasParaMaiusculas(*s);
  const auto first = t.find_first_not_of(" \t\r\n");
  const auto last = t.find_last_not_of(" \t\r\n");
  return first != std::string::npos && t.substr(first, last - first + 1) == "NULL";
}

std::string TextLiteral(const Value& v, TDataBaseType type) {
  const TLibDBBase* writer = Writer(type);
  // Raw bytes become the dialect's binary literal. Every other alternative is converted to text
  // and quoted through Str.
  if (const auto* b = std::get_if<Bytes>(&v)) return writer ? writer->BytesStr(*b) : std::string();
  return TLibDataFormat::FormatFieldStringSQL(value::Text(v), type);
}

std::string FloatLiteral(const Value& v, TDataBaseType type) {
  // A Decimal goes to DecimalStr without passing through a double.
  if (const auto* d = std::get_if<Decimal>(&v)) {
    const TLibDBBase* writer = Writer(type);
    return writer ? writer->DecimalStr(*d) : std::string();
  }
  return TLibDataFormat::FormatFieldFloatSQL(value::ToDouble(v), type);
}

/// "No date": day 0 itself (30 December 1899) and MySQL's zero dates (a zero month or day, as
/// in 0000-00-00). Every other date is a real date, those before 1899 included.
bool NoDate(const Date& d) {
  return d.month == 0 || d.day == 0 || daycount::DaysFrom(d) == 0;
}

// A zero month or day means "no date" whatever the time. Day 0 means "no date" only at midnight,
// so 1899-12-30 12:00 is still written.
bool NoDate(const Timestamp& t) {
  if (t.date.month == 0 || t.date.day == 0) return true;
  return daycount::DaysFrom(t.date) == 0 && t.time == Time{};
}

/// Dates keep the sentinel: day 0 (30 December 1899) is "NULL", earlier dates are written.
std::string DateLiteral(const Value& v, TDataBaseType type) {
  if (const auto* d = std::get_if<Date>(&v)) {
    if (NoDate(*d)) return "NULL";
    const TLibDBBase* writer = Writer(type);
    return writer ? writer->DateStr(*d) : std::string();
  }
  // A non-Date value becomes a day count, and FormatFieldDateSQL turns only an exact 0 into
  // "NULL".
  return TLibDataFormat::FormatFieldDateSQL(value::ToDayCount(v), type, "NULL");
}

std::string DateTimeLiteral(const Value& v, TDataBaseType type) {
  const Timestamp* stamp = std::get_if<Timestamp>(&v);
  Timestamp fromDate;
  // A Date in a date-time column is widened to midnight, so the Timestamp rule above and
  // DateTimeStr apply to it. fromDate lives in this scope so that stamp stays valid.
  if (const auto* d = std::get_if<Date>(&v)) {
    fromDate = Timestamp{*d, Time{}};
    stamp = &fromDate;
  }
  if (stamp) {
    if (NoDate(*stamp)) return "NULL";
    const TLibDBBase* writer = Writer(type);
    return writer ? writer->DateTimeStr(*stamp) : std::string();
  }
  // Any other value is read as a day count, and only exactly 0 gives "NULL".
  return TLibDataFormat::FormatFieldDateTimeSQL(value::ToDayCount(v), type, "NULL");
}

/// A time of day is a value of its own: midnight is written, not taken for a missing value.
std::string TimeLiteral(const Value& v, TDataBaseType type) {
  const TLibDBBase* writer = Writer(type);
  // The check comes before any conversion, so an unknown dialect never raises a conversion error
  // here.
  if (!writer) return {};
  if (const auto* t = std::get_if<Time>(&v)) return writer->TimeStr(*t);
  // Non-Time values become a day count with no NULL check, so 0 is written as midnight.
  return writer->TimeStr(value::ToDayCount(v));
}

/// Integers in full; a whole number beyond 64 bits (an unsigned BIGINT) keeps its digits.
std::string IntegerLiteral(const Value& v, TDataBaseType type) {
  // A Decimal whose text has no '.' is returned digit for digit, so 18446744073709551615 survives
  // even though it does not fit an int64. A Decimal with a fraction is cut to an int64.
  if (const auto* d = std::get_if<Decimal>(&v); d && d->text.find('.') == std::string::npos)
    return d->text;
  return TLibDataFormat::FormatFieldIntegerSQL(value::ToInt64(v), type);
}

}  // namespace

std::string TLibDataFormat::FormatFieldValueSQL(const TField& Field, TDataBaseType DataBaseType) {
  // The column description and the value at the data set's current record. The call throws when
  // the data set is closed or empty.
  return FormatColumnValueSQL(Field.Info(), Field.AsVariant(), DataBaseType);
}

std::string TLibDataFormat::FormatColumnValueSQL(const Column& AColumn, const Value& AValue,
                                                 TDataBaseType DataBaseType) {
  // Only a real NULL is checked here. A text "NULL" in a text column is therefore written as a
  // quoted string, unlike FormatFieldVariantSQL.
  if (IsNull(AValue)) return "NULL";
  switch (AColumn.Category()) {
    case fdtText:
      return TextLiteral(AValue, DataBaseType);
    case fdtFloat:
      return FloatLiteral(AValue, DataBaseType);
    case fdtDate:
      return DateLiteral(AValue, DataBaseType);
    case fdtTime:
      return TimeLiteral(AValue, DataBaseType);
    case fdtDateTime:
      return DateTimeLiteral(AValue, DataBaseType);
    case fdtBoolean:
      return FormatFieldBooleanSQL(AValue, DataBaseType, "NULL");
    default:
      // fdtInteger, fdtNull and any category not listed above are written as integers.
      return IntegerLiteral(AValue, DataBaseType);
  }
}

std::string TLibDataFormat::FormatFieldVariantSQL(const Value& AValue, TFieldDataType FieldType,
                                                  TDataBaseType DataBaseType,
                                                  const std::string& ReturnNull) {
  // ReturnNull is returned as it is, so a caller can ask for "NULL", an empty text or anything
  // else.
  if (IsNullText(AValue)) return ReturnNull;
  switch (FieldType) {
    case fdtText:
      return TextLiteral(AValue, DataBaseType);
    case fdtFloat:
      return FloatLiteral(AValue, DataBaseType);
    case fdtDate:
      return DateLiteral(AValue, DataBaseType);
    case fdtTime:
      if (std::holds_alternative<Time>(AValue)) return TimeLiteral(AValue, DataBaseType);
      // A value that is not a Time goes through FormatFieldTimeSQL, where a day count of 0 or less
      // gives the fixed text "NULL", not ReturnNull.
      return FormatFieldTimeSQL(value::ToDayCount(AValue), DataBaseType, "NULL");
    case fdtDateTime:
      return DateTimeLiteral(AValue, DataBaseType);
    case fdtBoolean:
      // ReturnNull is passed on but ignored by FormatFieldBooleanSQL.
      return FormatFieldBooleanSQL(AValue, DataBaseType, ReturnNull);
    default:
      return IntegerLiteral(AValue, DataBaseType);
  }
}

std::string TLibDataFormat::FormatFieldStringSQL(const std::string& AValue,
                                                 TDataBaseType DataBaseType) {
  const TLibDBBase* writer = Writer(DataBaseType);
  return writer ? writer->Str(AValue) : std::string();
}

std::string TLibDataFormat::FormatFieldFloatSQL(double AValue, TDataBaseType DataBaseType) {
  const TLibDBBase* writer = Writer(DataBaseType);
  return writer ? writer->FloatStr(AValue) : std::string();
}

std::string TLibDataFormat::FormatFieldIntegerSQL(std::int64_t AValue, TDataBaseType) {
  // The dialect is not used; the value is written as plain decimal.
  return std::to_string(AValue);
}

std::string TLibDataFormat::FormatFieldDateSQL(double AValue, TDataBaseType DataBaseType,
                                               const std::string& ReturnNull) {
  // Only exactly 0 is "no date". A count of -1 is written as the day before 30 December 1899.
  if (AValue == 0) return ReturnNull;
  const TLibDBBase* writer = Writer(DataBaseType);
  return writer ? writer->DateStr(AValue) : std::string();
}

std::string TLibDataFormat::FormatFieldTimeSQL(double AValue, TDataBaseType DataBaseType,
                                               const std::string& ReturnNull) {
  // Unlike dates, a negative count also gives ReturnNull here.
  if (AValue <= 0) return ReturnNull;
  const TLibDBBase* writer = Writer(DataBaseType);
  return writer ? writer->TimeStr(AValue) : std::string();
}

std::string TLibDataFormat::FormatFieldDateTimeSQL(double AValue, TDataBaseType DataBaseType,
                                                   const std::string& ReturnNull) {
  if (AValue == 0) return ReturnNull;
  const TLibDBBase* writer = Writer(DataBaseType);
  return writer ? writer->DateTimeStr(AValue) : std::string();
}

std::string TLibDataFormat::FormatFieldBooleanSQL(const Value& AValue, TDataBaseType DataBaseType,
                                                  const std::string&) {
  const TLibDBBase* writer = Writer(DataBaseType);
  // NULL is not handled here; BooleanStr receives the value as it is.
  return writer ? writer->BooleanStr(AValue) : std::string();
}

}  // namespace lunavia
