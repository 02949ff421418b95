/*
 * TField is a small handle, a data set plus a column index, that reads the data set's current
 * record from its RowStore. TLibDataSet works in stages. Chainable Add* calls collect clause lists
 * and drop empty strings. Each Prepare* call closes the result, clears sql_ and writes the
 * statement's lines into it. Execute* runs those lines through the connection, and Open fetches
 * the whole cursor into a RowStore in memory. Navigation moves current_, which indexes the store
 * directly or, after SortBy or FilterPrefix, indexes view_, a list of store rows.
 */
#include "database/DataSet.h"

#include "database/DatabaseError.h"
#include "database/ValueConvert.h"
#include "strings/LibStr.h"

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>
#include <typeinfo>

namespace lunavia {

namespace {

// The connection's dynamic type is demangled with the Itanium ABI. If that fails the mangled name
// is used, and the namespace is cut off, so lunavia::TFoo gives TFoo.
std::string ClassName(const TConnection& connection) {
  const char* mangled = typeid(connection).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

void AddIfNotEmpty(std::vector<std::string>& list, const std::string& value) {
  if (!value.empty()) list.push_back(value);
}

std::string Upper(const std::string& text) {
  return TLibStr::LetrasAcentuadasParaMaiusculas(text);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TField

const std::string& TField::FieldName() const {
  return Info().name;
}

const Column& TField::Info() const {
  // The column comes from the store; a closed data set throws UsageError through RequireStore.
  return dataSet_->RequireStore().Columns()[index_];
}

TFieldDataType TField::DataType() const {
  return Info().Category();
}

bool TField::IsNull() const {
  // CurrentRow maps the position through view_ and throws when the data set has no record.
  return dataSet_->RequireStore().IsNull(dataSet_->CurrentRow(), index_);
}

Value TField::AsVariant() const {
  return dataSet_->RequireStore().Get(dataSet_->CurrentRow(), index_);
}

std::string TField::AsString() const {
  Value v = AsVariant();
  // The text is moved out of the temporary Value instead of being copied.
  if (auto* text = std::get_if<std::string>(&v)) return std::move(*text);
  return value::Text(v);
}

std::int32_t TField::AsInteger() const {
  return value::ToInt32(AsVariant());
}

std::int64_t TField::AsLargeInt() const {
  return value::ToInt64(AsVariant());
}

double TField::AsFloat() const {
  return value::ToDouble(AsVariant());
}

double TField::AsDateTime() const {
  const Value v = AsVariant();
  // NULL reads as day count 0, the value the date writers treat as "no date".
  return lunavia::IsNull(v) ? 0 : value::ToDayCount(v);
}

bool TField::AsBoolean() const {
  const Value v = AsVariant();
  // NULL reads as false.
  if (lunavia::IsNull(v)) return false;
  if (const auto* b = std::get_if<bool>(&v)) return *b;
  if (const auto* s = std::get_if<std::string>(&v)) {
    const std::string u = Upper(*s);
    // The text is upper-cased but not trimmed, so "s", "y" and "true" are true, while " 1" and
    // "SIM" are false.
    return u == "S" || u == "T" || u == "Y" || u == "1" || u == "TRUE";
  }
  // Any other value is true when it converts to a nonzero number.
  return value::ToDouble(v) != 0;
}

// ---------------------------------------------------------------------------------------------
// TLibDataSet: construction and builder

TLibDataSet::TLibDataSet(TConnection& AConnection) : connection_(AConnection) {
  // The data set refuses a connection whose dialect is unknown. The message names the connection's
  // concrete class.
  if (AConnection.DataBaseType() == dbtUnknown)
    throw UsageError("Tecnologia de conexão não implementada: " + ClassName(AConnection));
}

TLibDataSet::~TLibDataSet() = default;

TLibDataSet& TLibDataSet::AddField(const std::string& AValue) {
  AddIfNotEmpty(fields_, AValue);
  return *this;
}

TLibDataSet& TLibDataSet::AddField(const std::string& AField, const std::string& AValue) {
  // The same as the two-argument AddValue: a field and its value are added as a pair.
  return AddValue(AField, AValue);
}

TLibDataSet& TLibDataSet::AddValue(const std::string& AValue) {
  AddIfNotEmpty(values_, AValue);
  return *this;
}

TLibDataSet& TLibDataSet::AddValue(const std::string& AField, const std::string& AValue) {
  // The pair is added only when both parts are non-empty. This keeps fields_ and values_ aligned
  // index by index, which PrepareUpdate needs.
  if (!AField.empty() && !AValue.empty()) {
    AddField(AField);
    AddValue(AValue);
  }
  return *this;
}

TLibDataSet& TLibDataSet::AddTable(const std::string& AValue) {
  AddIfNotEmpty(tables_, AValue);
  return *this;
}

TLibDataSet& TLibDataSet::AddWhere(const std::string& AValue) {
  AddIfNotEmpty(where_, AValue);
  return *this;
}

TLibDataSet& TLibDataSet::AddGroupBy(const std::string& AValue) {
  AddIfNotEmpty(groupBy_, AValue);
  return *this;
}

TLibDataSet& TLibDataSet::AddHaving(const std::string& AValue) {
  AddIfNotEmpty(having_, AValue);
  return *this;
}

TLibDataSet& TLibDataSet::AddOrderBy(const std::string& AValue) {
  AddIfNotEmpty(orderBy_, AValue);
  return *this;
}

TLibDataSet& TLibDataSet::AddSQL(const std::string& AValue) {
  AddIfNotEmpty(sql_, AValue);
  return *this;
}

TLibDataSet& TLibDataSet::setLimit(int AValue) {
  limit_ = AValue;
  return *this;
}

TLibDataSet& TLibDataSet::setPage(int AValue) {
  page_ = AValue;
  return *this;
}

TLibDataSet& TLibDataSet::Reset() {
  // Closing comes first, so any open result and its sort and filter are dropped along with the
  // statement parts.
  Close();
  sql_.clear();
  fields_.clear();
  values_.clear();
  tables_.clear();
  orderBy_.clear();
  where_.clear();
  groupBy_.clear();
  having_.clear();
  setLimit(0);
  setPage(0);
  return *this;
}

// Every line, the last included, ends with CR LF.
std::string TLibDataSet::SQLText() const {
  std::string text;
  for (const auto& line : sql_) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// ---------------------------------------------------------------------------------------------
// Statements

void TLibDataSet::WriteClause(const std::string& AKeyword, const std::vector<std::string>& AList,
                              const std::string& ASeparator, const std::string& AClosing) {
  // An empty list writes nothing, not even its keyword. Each item is indented four spaces and
  // followed by the separator, except the last. With fields a and b and ",", the lines are
  // "Select", "    a," and "    b".
  if (AList.empty()) return;
  sql_.push_back(AKeyword);
  for (std::size_t i = 0; i < AList.size(); ++i)
    sql_.push_back("    " + AList[i] + (i + 1 < AList.size() ? ASeparator : std::string()));
  if (!AClosing.empty()) sql_.push_back(AClosing);
}

std::string TLibDataSet::PrepareSelect() {
  Close();
  sql_.clear();
  std::string header = "Select";
  // Uses the first/skip form, and page is counted from 0. A limit of 10 with page 2 gives "Select
  // first 10 skip 20". The product is taken as long long so a large page does not overflow int. A
  // page without a positive limit is ignored.
  if (limit_ > 0) {
    header += " first " + std::to_string(limit_);
    if (page_ > 0) header += " skip " + std::to_string(static_cast<long long>(page_) * limit_);
  }
  WriteClause(header, fields_, ",", "");
  WriteClause("From", tables_, "", "");
  WriteClause("Where", where_, "", "");
  WriteClause("Group by", groupBy_, ",", "");
  WriteClause("Having", having_, "", "");
  WriteClause("Order by", orderBy_, ",", "");
  return SQLText();
}

std::string TLibDataSet::PrepareInsert() {
  Close();
  sql_.clear();
  WriteClause("Insert into", tables_, "", "");
  // The layout is an "(" line, the fields, a ") values (" line, the values, and a closing ")"
  // line.
  WriteClause("(", fields_, ",", "");
  WriteClause(") values (", values_, ",", ")");
  return SQLText();
}

std::string TLibDataSet::PrepareUpdateOrInsert() {
  Close();
  sql_.clear();
  WriteClause("Update or Insert into", tables_, "", "");
  WriteClause("(", fields_, ",", "");
  WriteClause(") values (", values_, ",", ")");
  return SQLText();
}

std::string TLibDataSet::PrepareUpdate() {
  Close();
  sql_.clear();
  WriteClause("Update ", tables_, "", "");
  // The Set clause is written only when there are fields and exactly as many values. Otherwise
  // only the table and where lines remain.
  if (!fields_.empty() && fields_.size() == values_.size()) {
    sql_.push_back("Set");
    for (std::size_t i = 0; i < fields_.size(); ++i)
      sql_.push_back("    " + fields_[i] + " = " + values_[i] +
                     (i + 1 < fields_.size() ? "," : ""));
  }
  WriteClause("Where", where_, "", "");
  return SQLText();
}

std::string TLibDataSet::PrepareDelete() {
  Close();
  sql_.clear();
  WriteClause("Delete from", tables_, "", "");
  WriteClause("Where", where_, "", "");
  return SQLText();
}

TLibDataSet& TLibDataSet::ExecuteSelect(const std::vector<Value>& AParams) {
  // The built select is opened with the parameters, so its rows are in memory when this returns.
  PrepareSelect();
  Open(AParams);
  return *this;
}

TLibDataSet& TLibDataSet::ExecuteInsert() {
  // Each Execute* writes its statement into sql_ and runs it without parameters. The affected-row
  // count is dropped.
  return ExecuteSQL(PrepareInsert());
}

TLibDataSet& TLibDataSet::ExecuteUpdate() {
  return ExecuteSQL(PrepareUpdate());
}

TLibDataSet& TLibDataSet::ExecuteUpdateOrInsert() {
  return ExecuteSQL(PrepareUpdateOrInsert());
}

TLibDataSet& TLibDataSet::ExecuteDelete() {
  return ExecuteSQL(PrepareDelete());
}

std::int32_t TLibDataSet::ExecuteSQL(const std::string& ASQL, const std::vector<Value>& AParams) {
  // The count reported by the connection is narrowed to 32 bits.
  return static_cast<std::int32_t>(connection_.Execute(ASQL, AParams));
}

TLibDataSet& TLibDataSet::ExecuteSQL(const std::string& ASQL) {
  ExecuteSQL(ASQL, std::vector<Value>{});
  return *this;
}

std::int32_t TLibDataSet::ExecuteDirect(const std::string& ASQL) {
  // The connection's result is not read; this returns 0 in every case.
  connection_.Execute(ASQL);
  return 0;
}

Value TLibDataSet::FindValue(const std::string& AFieldResult, const std::string& ATable,
                             const std::string& AFilter, const Value& AResultDefault) {
  // Reset discards any clauses and any open result the caller had.
  Reset();
  AddField(AFieldResult);
  AddTable(ATable);
  AddWhere(AFilter);
  PrepareSelect();
  Open();
  // Only the first row and first column are read. No row, or a NULL there, gives AResultDefault.
  if (IsEmpty() || FieldByIndex(0).IsNull()) return AResultDefault;
  return FieldByIndex(0).AsVariant();
}

Value TLibDataSet::FindValue(const std::string& AFieldKey, const std::string& AFieldResult,
                             const std::string& ATable, const std::string& AValueKey,
                             const Value& AResultDefault) {
  // AValueKey is pasted into the condition as SQL text, so a text key must already be a literal,
  // for example from FormatFieldStringSQL.
  return FindValue(AFieldResult, ATable, AFieldKey + " = " + AValueKey, AResultDefault);
}

// ---------------------------------------------------------------------------------------------
// The in-memory result

void TLibDataSet::Open(const std::vector<Value>& AParams) {
  Close();
  // The statement is the current sql_, so a select must have been prepared or written with AddSQL.
  // Every row is fetched before the first is shown.
  std::unique_ptr<ICursor> cursor = connection_.OpenCursor(SQLText(), AParams);
  auto store = std::make_unique<RowStore>(cursor->Columns());
  Row row;
  while (cursor->Fetch(row)) store->Append(row);
  store->ShrinkToFit();
  store_ = std::move(store);
  First();
}

void TLibDataSet::Close() {
  // Releasing the store and the view buffers, and clearing sort and filter, leaves Eof and Bof
  // both true with no current record.
  store_.reset();
  order_.clear();
  order_.shrink_to_fit();
  view_.clear();
  view_.shrink_to_fit();
  ordered_ = false;
  filtered_ = false;
  filterPrefix_.clear();
  indexName_.clear();
  current_ = 0;
  eof_ = true;
  bof_ = true;
}

const RowStore& TLibDataSet::RequireStore() const {
  if (!store_) throw UsageError("O conjunto de dados está fechado");
  return *store_;
}

int TLibDataSet::RecordCount() const {
  if (!store_) return 0;
  // When a view exists its size counts, so a filter that matches nothing gives 0 even though the
  // store has rows.
  return static_cast<int>(ordered_ || filtered_ ? view_.size() : store_->RowCount());
}

bool TLibDataSet::IsEmpty() const {
  return RecordCount() == 0;
}

void TLibDataSet::First() {
  current_ = 0;
  bof_ = true;
  // Bof is set even when records exist. Eof is set only when there are none, which lets the loop
  // "First; while not Eof ... Next" run once per record.
  eof_ = IsEmpty();
}

void TLibDataSet::Last() {
  const int count = RecordCount();
  current_ = count > 0 ? static_cast<std::size_t>(count - 1) : 0;
  // Eof is set on the last record even when it exists, and Bof only when the set is empty.
  eof_ = true;
  bof_ = count == 0;
}

void TLibDataSet::Next() {
  // On the last record Next sets Eof and leaves current_ where it is. On five records, the fifth
  // Next from First sets Eof at record 5.
  if (current_ + 1 < static_cast<std::size_t>(RecordCount())) {
    ++current_;
    eof_ = false;
  } else {
    eof_ = true;
  }
  bof_ = false;
}

void TLibDataSet::Prior() {
  if (current_ > 0) {
    --current_;
    bof_ = false;
  } else {
    bof_ = true;
  }
  // Moving back clears Eof unless the set is empty.
  eof_ = IsEmpty();
}

bool TLibDataSet::Eof() const {
  return eof_;
}

bool TLibDataSet::Bof() const {
  return bof_;
}

int TLibDataSet::RecNo() const {
  // Record numbers start at 1; an empty set gives 0.
  return IsEmpty() ? 0 : static_cast<int>(current_) + 1;
}

void TLibDataSet::SetRecNo(int ARecNo) {
  const int count = RecordCount();
  if (count == 0) return;
  // The number is clamped to the records that exist: 0 goes to 1, and 99 on five records goes to
  // 5. On an empty set nothing changes.
  current_ = static_cast<std::size_t>(std::clamp(ARecNo, 1, count) - 1);
  eof_ = false;
  bof_ = false;
}

std::size_t TLibDataSet::CurrentRow() const {
  if (IsEmpty()) throw UsageError("O conjunto de dados não tem registro atual");
  // With a sort or filter the position is looked up in view_ to get the store row.
  return ordered_ || filtered_ ? view_[current_] : current_;
}

const std::vector<Column>& TLibDataSet::ResultColumns() const {
  return RequireStore().Columns();
}

std::size_t TLibDataSet::FieldCount() const {
  return store_ ? store_->ColumnCount() : 0;
}

TField TLibDataSet::FieldByIndex(std::size_t AIndex) const {
  if (AIndex >= RequireStore().ColumnCount())
    throw UsageError("Índice de campo fora do intervalo: " + std::to_string(AIndex));
  return TField(*this, AIndex);
}

std::optional<TField> TLibDataSet::FindField(const std::string& AFieldName) const {
  const auto& columns = RequireStore().Columns();
  // Names are compared upper-cased, accented letters included, and the first matching column wins.
  const std::string wanted = Upper(AFieldName);
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (Upper(columns[i].name) == wanted) return TField(*this, i);
  return std::nullopt;
}

TField TLibDataSet::FieldByName(const std::string& AFieldName) const {
  if (auto field = FindField(AFieldName)) return *field;
  throw UsageError("Campo '" + AFieldName + "' não encontrado");
}

std::size_t TLibDataSet::ColumnIndex(const std::string& AFieldName) const {
  return FieldByName(AFieldName).Index();
}

void TLibDataSet::SortBy(const std::string& AFieldName, bool ADescending) {
  const RowStore& store = RequireStore();
  const std::size_t column = ColumnIndex(AFieldName);
  // order_ starts as the identity, 0 to n-1. The stable sort keeps fetch order among equal values
  // in both directions, because descending tests c > 0 and not the reverse of ascending.
  order_.resize(store.RowCount());
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<std::uint32_t>(i);
  std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
    const int c = store.Compare(column, a, b);
    return ADescending ? c > 0 : c < 0;
  });
  ordered_ = true;
  // The name uses the column as stored. A column nome sorted descending gives nome_DESC.
  indexName_ = store.Columns()[column].name + (ADescending ? "_DESC" : "_ASC");
  RebuildView();
}

void TLibDataSet::FilterPrefix(const std::string& AFieldName, const std::string& APrefix) {
  const std::size_t column = ColumnIndex(AFieldName);
  // An empty prefix turns filtering off and keeps any sort.
  filtered_ = !APrefix.empty();
  filterColumn_ = column;
  // Both the prefix and each row's text are upper-cased, so the prefix test ignores case.
  filterPrefix_ = Upper(APrefix);
  RebuildView();
}

void TLibDataSet::RebuildView() {
  const RowStore& store = RequireStore();
  view_.clear();
  if (ordered_ || filtered_) {
    const std::size_t count = store.RowCount();
    for (std::size_t i = 0; i < count; ++i) {
      // With a sort, rows are visited in sorted order, so a filtered view keeps the sort.
      const std::uint32_t row = ordered_ ? order_[i] : static_cast<std::uint32_t>(i);
      if (filtered_) {
        const auto view = store.TextView(row, filterColumn_);
        // A text column is read through TextView without building a Value. Other columns are
        // converted to text first.
        const std::string text =
            view ? std::string(*view) : value::Text(store.Get(row, filterColumn_));
        if (!Upper(text).starts_with(filterPrefix_)) continue;
      }
      view_.push_back(row);
    }
  }
  // After each rebuild the position returns to the first visible record.
  First();
}

}  // namespace lunavia
