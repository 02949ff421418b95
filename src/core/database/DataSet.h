#pragma once

#include "database/Column.h"
#include "database/Connection.h"
#include "database/Enumerators.h"
#include "database/RowStore.h"
#include "database/Value.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lunavia {

class TLibDataSet;

/// One column of an open result, read at the data set's current record. A small handle: it
/// stays usable while its data set stays open on the same result.
class TField {
public:
  const std::string& FieldName() const;
  /// The column as the database described it (name, type, declared size, scale).
  const Column& Info() const;
  std::size_t Index() const { return index_; }
  /// The literal category of the column (text, float, date, time, date-time, boolean, integer).
  TFieldDataType DataType() const;

  bool IsNull() const;
  /// The value itself; NULL is std::monostate.
  Value AsVariant() const;
  /// Text as described for value::Text; NULL is the empty text.
  std::string AsString() const;
  /// 32-bit integer; NULL is 0. Throws ConversionError when the value is not a number or does
  /// not fit.
  std::int32_t AsInteger() const;
  std::int64_t AsLargeInt() const;
  /// NULL is 0; dates and times give their day count.
  double AsFloat() const;
  /// Day count; NULL is 0. Texts are read as regional dates.
  double AsDateTime() const;
  /// Booleans as they are, numbers true when not 0, texts true for "S", "T", "Y", "1" and
  /// "TRUE" in any case; NULL is false.
  bool AsBoolean() const;

private:
  friend class TLibDataSet;
  TField(const TLibDataSet& dataSet, std::size_t index) : dataSet_(&dataSet), index_(index) {}

  const TLibDataSet* dataSet_;
  std::size_t index_;
};

/// A query bound to one connection that builds its statement from parts and loads the whole
/// result into memory.
///
/// Builder lists keep each non-empty item as given and persist until `Reset`. `ExecuteSelect`
/// (or `Open` of text written into `SQL()`) reads every row before returning; the rows are
/// then walked with First/Next/Eof and read through `FieldByName`. The result never changes
/// once loaded; `SortBy` and `FilterPrefix` only change the order and the subset of rows that
/// navigation visits. The connection is not owned and must outlive the data set; no operation
/// starts or ends a transaction.
class TLibDataSet {
public:
  /// Throws UsageError "Tecnologia de conexão não implementada: " + the connection's class
  /// name when the connection's dialect is unknown.
  explicit TLibDataSet(TConnection& AConnection);
  ~TLibDataSet();
  TLibDataSet(const TLibDataSet&) = delete;
  TLibDataSet& operator=(const TLibDataSet&) = delete;

  // Builder: each ignores an empty text and returns the data set.
  TLibDataSet& AddField(const std::string& AValue);
  /// Same as AddValue(AField, AValue).
  TLibDataSet& AddField(const std::string& AField, const std::string& AValue);
  TLibDataSet& AddValue(const std::string& AValue);
  /// Adds the column and its value only when both are non-empty.
  TLibDataSet& AddValue(const std::string& AField, const std::string& AValue);
  TLibDataSet& AddTable(const std::string& AValue);
  /// Conditions are written one per line with nothing between them: the caller starts the
  /// second and later ones with "and " or "or ".
  TLibDataSet& AddWhere(const std::string& AValue);
  TLibDataSet& AddGroupBy(const std::string& AValue);
  TLibDataSet& AddHaving(const std::string& AValue);
  TLibDataSet& AddOrderBy(const std::string& AValue);
  /// Appends one line to the statement text as it is (for statements written by hand).
  TLibDataSet& AddSQL(const std::string& AValue);
  /// Maximum rows of the next SELECT; 0 means no limit.
  TLibDataSet& setLimit(int AValue);
  /// Zero-based page used with the limit.
  TLibDataSet& setPage(int AValue);
  /// Closes and clears the statement text, every list, the limit and the page.
  TLibDataSet& Reset();

  const std::vector<std::string>& Fields() const { return fields_; }
  const std::vector<std::string>& Values() const { return values_; }
  const std::vector<std::string>& Tables() const { return tables_; }
  const std::vector<std::string>& Where() const { return where_; }
  const std::vector<std::string>& GroupBy() const { return groupBy_; }
  const std::vector<std::string>& Having() const { return having_; }
  const std::vector<std::string>& OrderBy() const { return orderBy_; }
  /// The statement text as lines, to be filled directly before `Open`.
  std::vector<std::string>& SQL() { return sql_; }
  const std::vector<std::string>& SQL() const { return sql_; }
  /// The statement as sent: every line followed by "\r\n".
  std::string SQLText() const;
  TConnection& Connection() const { return connection_; }

  // Statements: each prepare closes, rewrites SQL() and returns it as text.
  std::string PrepareSelect();
  std::string PrepareInsert();
  std::string PrepareUpdate();
  std::string PrepareUpdateOrInsert();
  std::string PrepareDelete();
  /// PrepareSelect, then Open with the positional parameters ("?" in a condition) AParams.
  TLibDataSet& ExecuteSelect(const std::vector<Value>& AParams = {});
  TLibDataSet& ExecuteInsert();
  TLibDataSet& ExecuteUpdate();
  TLibDataSet& ExecuteUpdateOrInsert();
  TLibDataSet& ExecuteDelete();

  /// Runs ASQL with positional parameters ("?" in the text) and returns the rows affected.
  /// Leaves the result and the lists alone.
  std::int32_t ExecuteSQL(const std::string& ASQL, const std::vector<Value>& AParams);
  /// Runs ASQL without parameters; the row count is dropped.
  TLibDataSet& ExecuteSQL(const std::string& ASQL);
  /// Runs ASQL exactly as written; always returns 0.
  std::int32_t ExecuteDirect(const std::string& ASQL);

  /// Reset, then "select AFieldResult from ATable where AFilter" (an empty filter selects
  /// every row); the first column of the first row, or AResultDefault when there is no row or
  /// that value is NULL. Database errors propagate.
  Value FindValue(const std::string& AFieldResult, const std::string& ATable,
                  const std::string& AFilter, const Value& AResultDefault);
  /// The form above with the filter AFieldKey + " = " + AValueKey (AValueKey is inserted as
  /// written, so a text key arrives quoted).
  Value FindValue(const std::string& AFieldKey, const std::string& AFieldResult,
                  const std::string& ATable, const std::string& AValueKey,
                  const Value& AResultDefault);

  // The in-memory result.
  /// Runs the statement text with the positional parameters AParams ("?" in the text; none
  /// when empty) and loads every row; the current record is the first.
  void Open(const std::vector<Value>& AParams = {});
  /// Drops the result, its order and its filter. Safe when closed.
  void Close();
  bool Active() const { return store_ != nullptr; }

  void First();
  void Next();
  void Prior();
  void Last();
  /// True when closed, when empty, and after Next past the last record (the last record stays
  /// current).
  bool Eof() const;
  bool Bof() const;
  bool IsEmpty() const;
  /// Records visited by navigation (the filtered ones when a filter is on); 0 when closed.
  int RecordCount() const;
  /// The 1-based number of the current record among those visited; 0 when there is none.
  int RecNo() const;
  /// Moves to the 1-based record ARecNo (clamped to the records there are).
  void SetRecNo(int ARecNo);

  /// The result's columns in order. Throws UsageError when closed.
  const std::vector<Column>& ResultColumns() const;
  std::size_t FieldCount() const;
  TField FieldByIndex(std::size_t AIndex) const;
  /// Case-insensitive; throws UsageError when the result has no such column.
  TField FieldByName(const std::string& AFieldName) const;
  std::optional<TField> FindField(const std::string& AFieldName) const;

  /// Stable order by one column, NULLs first, reversed for descending; names the order
  /// AFieldName + "_ASC" or "_DESC" in IndexName. Moves to the first record.
  void SortBy(const std::string& AFieldName, bool ADescending);
  /// The current order's name; empty when the rows are in the order the database sent them.
  const std::string& IndexName() const { return indexName_; }
  /// Keeps the rows whose column text starts with APrefix, ignoring letter case (accented
  /// letters included); an empty prefix shows every row again. Moves to the first record.
  void FilterPrefix(const std::string& AFieldName, const std::string& APrefix);
  bool Filtered() const { return filtered_; }

  /// The loaded rows, in the database's order; null when closed.
  const RowStore* Store() const { return store_.get(); }
  /// The store row of the current record. Throws UsageError when there is none.
  std::size_t CurrentRow() const;

private:
  friend class TField;

  void WriteClause(const std::string& AKeyword, const std::vector<std::string>& AList,
                   const std::string& ASeparator, const std::string& AClosing);
  void RebuildView();
  std::size_t ColumnIndex(const std::string& AFieldName) const;
  const RowStore& RequireStore() const;

  TConnection& connection_;
  std::vector<std::string> fields_, values_, tables_, orderBy_, where_, groupBy_, having_;
  std::vector<std::string> sql_;
  int limit_ = 0;
  int page_ = 0;

  std::unique_ptr<RowStore> store_;
  /// Rows in navigation order; meaningful only when `ordered_` or `filtered_`.
  std::vector<std::uint32_t> order_;
  std::vector<std::uint32_t> view_;
  bool ordered_ = false;
  bool filtered_ = false;
  std::size_t filterColumn_ = 0;
  std::string filterPrefix_;
  std::string indexName_;
  std::size_t current_ = 0;
  bool eof_ = true;
  bool bof_ = true;
};

}  // namespace lunavia
