#pragma once

#include "database/Enumerators.h"
#include "database/Value.h"

#include <string>

namespace lunavia {

/// Literal writers of one SQL dialect. The dialects are singletons (TLibDBFirebird,
/// TLibDBMySQL) reached through their getInstance; this base holds the dialect-neutral
/// defaults and is never instantiated on its own.
///
/// Day-count arguments follow the daycount conventions (whole part days since 30 December
/// 1899, fraction the time of day). The writers never look at a connection and keep no state.
class TLibDBBase {
public:
  virtual ~TLibDBBase() = default;
  TLibDBBase(const TLibDBBase&) = delete;
  TLibDBBase& operator=(const TLibDBBase&) = delete;

  /// The text as a string literal of the dialect.
  virtual std::string Str(const std::string& AValue) const;
  /// Raw bytes as a binary literal of the dialect; reads back byte for byte.
  virtual std::string BytesStr(const Bytes& AValue) const;

  std::string DateStr(double AValue) const { return DateStr(ToDate(AValue)); }
  std::string DateStr(const Date& AValue) const { return WriteDate(AValue); }
  std::string TimeStr(double AValue) const { return TimeStr(ToTime(AValue)); }
  std::string TimeStr(const Time& AValue) const { return WriteTime(AValue); }
  std::string DateTimeStr(double AValue) const { return DateTimeStr(ToTimestamp(AValue)); }
  std::string DateTimeStr(const Timestamp& AValue) const { return WriteDateTime(AValue); }

  /// Shortest general decimal text with up to 15 significant digits and "." as the point.
  virtual std::string FloatStr(double AValue) const;
  /// An exact decimal written as its own text, never rounded.
  std::string DecimalStr(const Decimal& AValue) const;
  /// 'S'/'N' on Firebird, 1/0 on MySQL for a value that decides true or false: an integer is
  /// true when it is 1, a Boolean is itself, a text is true when its upper case is "TRUE", "S"
  /// or "1". Anything else (NULL, floating point, dates, ...) gives "NULL".
  std::string BooleanStr(const Value& AValue) const;

  /// The text quoted: single quotes around it, inner single quotes doubled.
  static std::string Quoted(const std::string& AValue);

  const Value& BooleanTrue() const { return FBooleanTrue; }
  const Value& BooleanFalse() const { return FBooleanFalse; }
  TFieldDataType BooleanType() const { return FBooleanType; }
  const Value& ValueNull() const { return FValueNull; }
  TFieldDataType ValueNullType() const { return FValueNullType; }
  TDataBaseType DataBaseType() const { return FDataBaseType; }

protected:
  TLibDBBase();

  /// The regional (Brazilian) texts, unquoted: "dd/mm/yyyy", "hh:mm:ss" and both together.
  virtual std::string WriteDate(const Date& AValue) const;
  virtual std::string WriteTime(const Time& AValue) const;
  virtual std::string WriteDateTime(const Timestamp& AValue) const;

  static Date ToDate(double AValue);
  static Time ToTime(double AValue);
  static Timestamp ToTimestamp(double AValue);

  Value FBooleanTrue;
  Value FBooleanFalse;
  TFieldDataType FBooleanType;
  Value FValueNull;
  TFieldDataType FValueNullType;
  TDataBaseType FDataBaseType;
};

}  // namespace lunavia
