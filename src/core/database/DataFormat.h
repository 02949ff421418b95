#pragma once

#include "database/Column.h"
#include "database/Enumerators.h"
#include "database/Value.h"

#include <cstdint>
#include <string>

namespace lunavia {

class TField;

/// Turns values into SQL literals of a dialect through the writers of TLibDBFirebird and
/// TLibDBMySQL. For dbtUnknown the text, float, Boolean, date, time and date-time writers give
/// the empty text; integers are decimal whatever the dialect.
class TLibDataFormat {
public:
  TLibDataFormat() = delete;

  /// The literal of the field's value at its data set's current record, chosen by the
  /// column's category: "NULL" for NULL; texts through the dialect's Str (raw bytes through its
  /// binary literal); floating point through FloatStr and exact decimals as their own text;
  /// dates and date-times through DateStr/DateTimeStr, "NULL" for day 0 itself (midnight of 30
  /// December 1899) and MySQL's zero dates, earlier dates written as they are; a time
  /// through TimeStr (midnight included); Booleans through BooleanStr; integers in decimal in
  /// full 64 bits. Throws ConversionError for a value its category cannot read.
  static std::string FormatFieldValueSQL(const TField& Field, TDataBaseType DataBaseType);
  /// The same for a value described by a result column.
  static std::string FormatColumnValueSQL(const Column& AColumn, const Value& AValue,
                                          TDataBaseType DataBaseType);

  /// ReturnNull when Value is NULL or its text, trimmed and upper-cased, is "NULL"; otherwise
  /// the literal of Value read as FieldType (fdtNull and fdtInteger as an integer; dates and
  /// date-times of exactly 0 and times of 0 or less give "NULL").
  static std::string FormatFieldVariantSQL(const Value& AValue, TFieldDataType FieldType,
                                           TDataBaseType DataBaseType,
                                           const std::string& ReturnNull);
  static std::string FormatFieldStringSQL(const std::string& AValue, TDataBaseType DataBaseType);
  static std::string FormatFieldFloatSQL(double AValue, TDataBaseType DataBaseType);
  static std::string FormatFieldIntegerSQL(std::int64_t AValue, TDataBaseType DataBaseType);
  /// ReturnNull when the day count is exactly 0; a negative count is a date before 1899.
  static std::string FormatFieldDateSQL(double AValue, TDataBaseType DataBaseType,
                                        const std::string& ReturnNull);
  static std::string FormatFieldTimeSQL(double AValue, TDataBaseType DataBaseType,
                                        const std::string& ReturnNull);
  static std::string FormatFieldDateTimeSQL(double AValue, TDataBaseType DataBaseType,
                                            const std::string& ReturnNull);
  /// The dialect's BooleanStr; ReturnNull is not used.
  static std::string FormatFieldBooleanSQL(const Value& AValue, TDataBaseType DataBaseType,
                                           const std::string& ReturnNull);
};

}  // namespace lunavia
