#pragma once

#include "database/Connection.h"
#include "database/DBBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lunavia {

/// Firebird literals and catalogue services. One instance per program, reached through
/// getInstance. Every catalogue operation runs one statement through a temporary TLibDataSet
/// on the connection given; names compared with the catalogue are upper-cased and quoted, and
/// names read from it come back trimmed. Database errors propagate, except in GeneratorValue.
class TLibDBFirebird : public TLibDBBase {
public:
  static TLibDBFirebird& getInstance();

  /// Every line break (CR LF, a lone CR or a lone LF) becomes
  /// '...'||ascii_char(13)||ascii_char(10)||'...', a NUL character '...'||ascii_char(0)||'...',
  /// so the literal stays on one line. Long or heavily broken texts are cut into pieces
  /// grouped in parentheses, cast to a text blob (of the database's character set) when the
  /// whole is longer than a VARCHAR can be on a WIN1252 or a UTF8 attachment (8191
  /// characters), so that any text fits Firebird's limits on literals and expression depth.
  std::string Str(const std::string& AValue) const override;
  /// x'..' in hexadecimal, cut into binary blob pieces when long.
  std::string BytesStr(const Bytes& AValue) const override;

  /// User table names (no views, no system tables), sorted, each followed by "\r\n".
  std::string Tables(TConnection& AConnection) const;
  bool TableExists(TConnection& AConnection, const std::string& ATable) const;
  /// Rows of ATable; AFilter, when given, is the whole condition including its "where".
  std::int32_t TableCount(TConnection& AConnection, const std::string& ATable,
                          const std::string& AFilter) const;
  /// Column names in column order, each followed by "\r\n".
  std::string TableFields(TConnection& AConnection, const std::string& ATable) const;
  std::int32_t TableFieldsCount(TConnection& AConnection, const std::string& ATable) const;
  bool FieldExists(TConnection& AConnection, const std::string& ATable,
                   const std::string& AField) const;
  std::vector<std::string> PrimaryKeys(TConnection& AConnection, const std::string& ATable) const;
  /// One entry per foreign-key column: "column|referenced table|referenced column|index name".
  std::vector<std::string> ForeignKeys(TConnection& AConnection, const std::string& ATable) const;
  bool ForeignKeyExists(TConnection& AConnection, const std::string& ATableName,
                        const std::string& AForeignKeyName) const;
  /// AInativo: 0 active only, 1 inactive only, any other value all. Names each followed by
  /// "\r\n".
  std::string Triggers(TConnection& AConnection, int AInativo) const;
  bool TriggerExists(TConnection& AConnection, const std::string& ATrigger) const;
  /// Index names like Triggers. Firebird leaves the inactive flag NULL on an index that was
  /// never switched off, and "active only" asks for the flag 0, so it lists only indices that
  /// were reactivated; "all" lists every user index.
  std::string Indices(TConnection& AConnection, int AInativo) const;
  bool GeneratorExists(TConnection& AConnection, const std::string& AGenerator) const;
  /// GEN_ID(AGenerator, AIncrement): increment 0 reads, 1 takes the next value. Any failure
  /// (a sequence that does not exist, a value beyond 32 bits) gives -1.
  std::int32_t GeneratorValue(TConnection& AConnection, const std::string& AGenerator,
                              int AIncrement) const noexcept;
  /// True when the sequence was created; false when it already existed (nothing changes).
  bool CreateGenerator(TConnection& AConnection, const std::string& AGenerator, int AValue) const;
  /// True when the sequence exists and was restarted with AValue.
  bool AlterGeneratorValue(TConnection& AConnection, const std::string& AGenerator,
                           int AValue) const;
  /// Sets a context variable; Firebird answers 1 when it existed before, 0 otherwise.
  std::int16_t ChangeContextVariable(TConnection& AConnection, const std::string& AVariable,
                                     const std::string& AValue,
                                     const std::string& ANameSpace) const;

private:
  TLibDBFirebird();

  std::string WriteDate(const Date& AValue) const override;
  std::string WriteTime(const Time& AValue) const override;
  std::string WriteDateTime(const Timestamp& AValue) const override;
};

/// Statement texts of Firebird that callers run themselves.
class TLibDBFirebirdSQL {
public:
  TLibDBFirebirdSQL() = delete;

  /// "Select rdb$set_context('ns','var','value') "Result"" + "\r\n" + "From rdb$database", the
  /// three arguments quoted as given.
  static std::string ContextVariable(const std::string& AVariable, const std::string& AValue,
                                     const std::string& ANameSpace);
};

/// Class-level forwarders to the Firebird singleton.
class TLibDBXFirebird {
public:
  TLibDBXFirebird() = delete;

  static std::string Tables(TConnection& ASQLConnection);
  static bool TableExists(TConnection& ASQLConnection, const std::string& ATable);
  static std::int32_t TableCount(TConnection& ASQLConnection, const std::string& ATable,
                                 const std::string& AFilter);
  static bool FieldExists(TConnection& ASQLConnection, const std::string& ATable,
                          const std::string& AField);
  static std::vector<std::string> PrimaryKeys(TConnection& ASQLConnection,
                                              const std::string& ATable);
  static std::vector<std::string> ForeignKeys(TConnection& ASQLConnection,
                                              const std::string& ATable);
  static bool TriggerExists(TConnection& ASQLConnection, const std::string& ATrigger);
  static std::int32_t GeneratorValue(TConnection& ASQLConnection, const std::string& AGenerator,
                                     int AIncrement);
  static std::int16_t ChangeContextVariable(TConnection& ASQLConnection,
                                            const std::string& AVariable, const std::string& AValue,
                                            const std::string& ANameSpace);
};

}  // namespace lunavia
