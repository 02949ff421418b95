#pragma once

#include "database/Connection.h"
#include "mariadb/MySQLHandles.h"
#include "mariadb/MySQLValues.h"

#include <deque>
#include <vector>

namespace lunavia::mysql {

class Session;

/// A cursor over one result of a session, streaming rows from the wire.
///
/// Rows are read one at a time as Fetch asks for them; the server's result is not buffered
/// by the client. When its session needs the wire for another statement, BufferRest moves
/// the remaining rows into memory and Fetch goes on from there. Once the last row has been
/// read the statement is finished on the server. Destroying a cursor before its last row
/// makes the client read and drop the rows still coming.
class CursorBase : public ICursor {
public:
  ~CursorBase() override;
  CursorBase(const CursorBase&) = delete;
  CursorBase& operator=(const CursorBase&) = delete;

  const std::vector<Column>& Columns() const override { return columns_; }
  /// Throws DatabaseError for a server error while reading, UsageError when the connection
  /// was closed before the rows were read.
  bool Fetch(Row& row) final;

  /// Reads the rows still on the wire into memory and frees the wire.
  void BufferRest();
  /// The session is closing: release the statement without throwing and forget the session.
  void CutOff() noexcept;

protected:
  explicit CursorBase(Session& session);
  /// Takes the result's columns; with `rowsPending` the cursor holds the wire until its
  /// last row.
  void Start(std::vector<ResultColumn> columns, bool rowsPending);

  /// The next row from the wire into `row`; false after the last.
  virtual bool ReadRow(Row& row) = 0;
  /// After the last row: ends the statement on the server. May throw DatabaseError.
  virtual void Finish() = 0;
  /// Frees the statement's client and server resources; never throws.
  virtual void Release() noexcept = 0;

  const std::vector<ResultColumn>& ResultColumns() const { return resultColumns_; }

private:
  /// Stops holding the wire, finishing (`ok`) or only releasing the statement.
  void EndRows(bool ok);

  Session* session_;
  std::vector<ResultColumn> resultColumns_;
  std::vector<Column> columns_;
  std::deque<Row> buffered_;
  bool pending_ = false;
  bool cutOff_ = false;
};

/// Rows of a statement run without parameters (text protocol, mysql_use_result).
class TextCursor final : public CursorBase {
public:
  /// `result` is null for a statement that returned no result set.
  TextCursor(Session& session, ResultHandle result);
  ~TextCursor() override;

protected:
  bool ReadRow(Row& row) override;
  void Finish() override;
  void Release() noexcept override;

private:
  MYSQL* mysql_;
  ResultHandle result_;
};

/// Rows of a prepared statement that has been executed (binary protocol, unbuffered).
class StatementCursor final : public CursorBase {
public:
  StatementCursor(Session& session, StatementHandle stmt);
  ~StatementCursor() override;

protected:
  bool ReadRow(Row& row) override;
  void Finish() override;
  void Release() noexcept override;

private:
  /// Where the connector writes one column of the current row.
  struct Slot {
    std::vector<char> buffer;
    unsigned long length = 0;
    my_bool isNull = 0;
    my_bool error = 0;
    std::uint64_t integer = 0;
    double real = 0;
    float single = 0;
    MYSQL_TIME time{};
  };

  void BindResult();
  Value Decode(std::size_t index);

  StatementHandle stmt_;
  std::vector<MYSQL_BIND> binds_;
  std::vector<Slot> slots_;  // sized once: the binds point into it
};

}  // namespace lunavia::mysql
