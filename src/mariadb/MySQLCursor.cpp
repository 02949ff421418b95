/*
 * Row cursors over MySQL results. CursorBase registers with its session, claims the session's wire
 * while rows are pending, and serves rows from buffered_ first and then through the subclass's
 * ReadRow. At the end of the rows, or on failure, it calls Finish or Release and gives the wire
 * back. TextCursor reads a plain result set, while StatementCursor reads a prepared statement's
 * rows through bound buffers that grow with the longest string seen. CutOff detaches a cursor from
 * a closing session.
 */
#include "mariadb/MySQLCursor.h"

#include "database/DatabaseError.h"
#include "mariadb/MySQLError.h"
#include "mariadb/MySQLSession.h"

#include <cstring>

namespace lunavia::mysql {

namespace {

/// First size of the buffer of a string-like column; it grows to the longest value seen.
constexpr unsigned long kInitialBuffer = 256;

// A null result, from a statement without rows, yields no columns.
std::vector<ResultColumn> DescribeResult(MYSQL_RES* result) {
  std::vector<ResultColumn> columns;
  if (!result) return columns;
  const unsigned count = mysql_num_fields(result);
  const MYSQL_FIELD* fields = mysql_fetch_fields(result);
  columns.reserve(count);
  for (unsigned i = 0; i < count; ++i) columns.push_back(DescribeField(fields[i]));
  return columns;
}

}  // namespace

// ---- CursorBase ----

CursorBase::CursorBase(Session& session) : session_(&session) {
  session.Register(this);
}

CursorBase::~CursorBase() {
  // After CutOff the session pointer is null and is not touched.
  if (session_) {
    session_->ReleaseWire(this);
    session_->Unregister(this);
  }
}

void CursorBase::Start(std::vector<ResultColumn> columns, bool rowsPending) {
  resultColumns_ = std::move(columns);
  columns_.clear();
  for (const ResultColumn& column : resultColumns_) columns_.push_back(column.column);
  pending_ = rowsPending;
  // Only a cursor with rows still to read claims the wire.
  if (pending_) session_->TakeWire(this);
}

bool CursorBase::Fetch(Row& row) {
  // Buffered rows are served before the cut-off check, so a cut-off cursor still hands out what it
  // had buffered.
  if (!buffered_.empty()) {
    row = std::move(buffered_.front());
    buffered_.pop_front();
    return true;
  }
  if (cutOff_)
    throw UsageError("A conexão MySQL foi fechada antes de o cursor ler todas as linhas.");
  if (!pending_) return false;
  bool more;
  try {
    more = ReadRow(row);
  } catch (...) {
    // A read failure ends the rows through Release instead of Finish, freeing the wire before
    // rethrowing.
    EndRows(false);
    throw;
  }
  if (!more) EndRows(true);
  return more;
}

// Reads every remaining row into buffered_, leaving the wire free, and Fetch then returns those
// rows in order.
void CursorBase::BufferRest() {
  while (pending_) {
    Row row;
    bool more;
    try {
      more = ReadRow(row);
    } catch (...) {
      EndRows(false);
      throw;
    }
    if (more)
      buffered_.push_back(std::move(row));
    else
      EndRows(true);
  }
}

void CursorBase::EndRows(bool ok) {
  pending_ = false;
  // The guard gives the wire back even when Finish throws.
  struct FreeWire {
    CursorBase* self;
    ~FreeWire() {
      if (self->session_) self->session_->ReleaseWire(self);
    }
  } freeWire{this};
  if (ok)
    Finish();
  else
    Release();
}

void CursorBase::CutOff() noexcept {
  // Only a cursor with unread rows is marked, so one already at its end still reports no more rows
  // instead of throwing.
  if (pending_) cutOff_ = true;
  pending_ = false;
  Release();
  session_ = nullptr;
}

// ---- TextCursor ----

TextCursor::TextCursor(Session& session, ResultHandle result)
    : CursorBase(session), mysql_(session.Handle()), result_(std::move(result)) {
  // A null result means no rows, so nothing is pending.
  Start(DescribeResult(result_.get()), result_ != nullptr);
}

TextCursor::~TextCursor() {
  Release();
}

bool TextCursor::ReadRow(Row& row) {
  MYSQL_ROW data = mysql_fetch_row(result_.get());
  if (!data) {
    // A null row marks the end unless the connection reports an error.
    if (mysql_errno(mysql_) != 0) throw ServerError(mysql_);
    return false;
  }
  const unsigned long* lengths = mysql_fetch_lengths(result_.get());
  const auto& columns = ResultColumns();
  row.resize(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i)
    row[i] = data[i] ? DecodeText(columns[i].decoding, data[i], lengths[i]) : Value{};
  return true;
}

void TextCursor::Finish() {
  if (!result_) return;
  result_.reset();
  // Drains the statement's further result sets before the connection takes the next statement.
  DrainResults(mysql_);
}

void TextCursor::Release() noexcept {
  if (!result_) return;
  result_.reset();
  try {
    DrainResults(mysql_);
  } catch (...) {
    // The connection reports the same failure to its next statement.
  }
}

// ---- StatementCursor ----

StatementCursor::StatementCursor(Session& session, StatementHandle stmt)
    : CursorBase(session), stmt_(std::move(stmt)) {
  ResultHandle metadata(mysql_stmt_result_metadata(stmt_.get()));
  // No metadata means either an error or a statement without rows. The latter leaves an empty,
  // finished cursor.
  if (!metadata) {
    if (mysql_stmt_errno(stmt_.get()) != 0) throw ServerError(stmt_.get());
    DrainResults(stmt_.get());
    stmt_.reset();
    Start({}, false);
    return;
  }
  std::vector<ResultColumn> columns = DescribeResult(metadata.get());
  binds_.resize(columns.size());
  slots_.resize(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    MYSQL_BIND& bind = binds_[i];
    std::memset(&bind, 0, sizeof bind);
    Slot& slot = slots_[i];
    // Each bind points into its slot, so slots_ and binds_ must not be resized after this loop.
    bind.is_null = &slot.isNull;
    bind.error = &slot.error;
    bind.length = &slot.length;
    switch (columns[i].decoding) {
      case Decoding::Signed:
      case Decoding::Unsigned:
        bind.buffer_type = MYSQL_TYPE_LONGLONG;
        bind.is_unsigned = columns[i].decoding == Decoding::Unsigned;
        bind.buffer = &slot.integer;
        break;
      case Decoding::Float:
        bind.buffer_type = MYSQL_TYPE_FLOAT;
        bind.buffer = &slot.single;
        break;
      case Decoding::Double:
        bind.buffer_type = MYSQL_TYPE_DOUBLE;
        bind.buffer = &slot.real;
        break;
      case Decoding::Date:
        bind.buffer_type = MYSQL_TYPE_DATE;
        bind.buffer = &slot.time;
        break;
      case Decoding::Time:
        bind.buffer_type = MYSQL_TYPE_TIME;
        bind.buffer = &slot.time;
        break;
      case Decoding::DateTime:
        bind.buffer_type = MYSQL_TYPE_DATETIME;
        bind.buffer = &slot.time;
        break;
      // String-like columns read into a byte buffer that starts at kInitialBuffer bytes.
      default:
        slot.buffer.resize(kInitialBuffer);
        bind.buffer_type = MYSQL_TYPE_BLOB;
        bind.buffer = slot.buffer.data();
        bind.buffer_length = static_cast<unsigned long>(slot.buffer.size());
        break;
    }
  }
  // Columns are set up before binding. ReadRow rebinds only after growing a buffer.
  Start(std::move(columns), true);
  BindResult();
}

StatementCursor::~StatementCursor() {
  Release();
}

void StatementCursor::BindResult() {
  if (mysql_stmt_bind_result(stmt_.get(), binds_.data())) throw ServerError(stmt_.get());
}

bool StatementCursor::ReadRow(Row& row) {
  const int rc = mysql_stmt_fetch(stmt_.get());
  if (rc == MYSQL_NO_DATA) return false;
  // Truncation is accepted because truncated string columns are read again below.
  if (rc != 0 && rc != MYSQL_DATA_TRUNCATED) throw ServerError(stmt_.get());
  bool rebind = false;
  const auto& columns = ResultColumns();
  row.resize(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    Slot& slot = slots_[i];
    MYSQL_BIND& bind = binds_[i];
    if (slot.isNull) {
      row[i] = std::monostate{};
      continue;
    }
    // For example, a 1000-byte value against a 256-byte buffer grows the buffer to 1000 and
    // fetches the column again from offset 0.
    if (bind.buffer_type == MYSQL_TYPE_BLOB && slot.length > bind.buffer_length) {
      // Longer than any value before: grow, read this column again, bind the new buffer.
      slot.buffer.resize(slot.length);
      bind.buffer = slot.buffer.data();
      bind.buffer_length = slot.length;
      if (mysql_stmt_fetch_column(stmt_.get(), &bind, static_cast<unsigned>(i), 0) != 0)
        throw ServerError(stmt_.get());
      rebind = true;
    }
    row[i] = Decode(i);
  }
  // Rebinding after the loop makes the next fetch use the grown buffers.
  if (rebind) BindResult();
  return true;
}

Value StatementCursor::Decode(std::size_t index) {
  const Slot& slot = slots_[index];
  const Decoding decoding = ResultColumns()[index].decoding;
  switch (decoding) {
    case Decoding::Signed:
      return static_cast<std::int64_t>(slot.integer);
    case Decoding::Unsigned:
      return FromUnsigned(slot.integer);
    case Decoding::Float:
      return FromFloat(slot.single);
    case Decoding::Double:
      return slot.real;
    case Decoding::Date:
    case Decoding::Time:
    case Decoding::DateTime:
      return FromTemporal(decoding, slot.time);
    default:
      // Only the first slot.length bytes of the buffer hold the value.
      return FromBytes(decoding, std::string(slot.buffer.data(), slot.length));
  }
}

void StatementCursor::Finish() {
  if (!stmt_) return;
  // Unlike in Release, a failure here propagates to the caller of Fetch.
  if (mysql_stmt_free_result(stmt_.get())) throw ServerError(stmt_.get());
  DrainResults(stmt_.get());
  stmt_.reset();
}

void StatementCursor::Release() noexcept {
  if (!stmt_) return;
  mysql_stmt_free_result(stmt_.get());
  try {
    DrainResults(stmt_.get());
  } catch (...) {
    // The connection reports the same failure to its next statement.
  }
  stmt_.reset();
}

}  // namespace lunavia::mysql
