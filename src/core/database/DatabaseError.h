#pragma once

#include <stdexcept>
#include <string>

namespace lunavia {

/// An error reported by a database server or client library. Keeps the server's message,
/// SQLCODE and SQLSTATE; `what()` is the message followed by any context added on the way up.
class DatabaseError : public std::runtime_error {
public:
  DatabaseError(std::string serverMessage, int sqlCode = 0, std::string sqlState = {});

  const std::string& ServerMessage() const { return serverMessage_; }
  int SqlCode() const { return sqlCode_; }
  const std::string& SqlState() const { return sqlState_; }
  const std::string& Context() const { return context_; }

  /// A copy with one more line of context (table, row, statement) appended to what().
  DatabaseError WithContext(const std::string& context) const;
  /// A copy whose what() starts with `headline` (the program's own explanation in the user's
  /// language) on a line before the server's message; context added later is kept after both.
  DatabaseError WithHeadline(const std::string& headline) const;
  const std::string& Headline() const { return headline_; }
  /// A copy that also knows the SQL statement that failed; what() stays as it is (the
  /// statement may be long and is meant for the run log, not for the person's dialog).
  DatabaseError WithStatement(const std::string& statement) const;
  /// The statement that failed, when the connection knew it; empty otherwise.
  const std::string& Statement() const { return statement_; }

private:
  std::string serverMessage_;
  int sqlCode_;
  std::string sqlState_;
  std::string context_;
  std::string headline_;
  std::string statement_;

  void Rebuild();
};

/// A mistake of the calling code (a closed connection used, a column that is not in the
/// result, a reader of the wrong kind): not the database's fault.
class UsageError : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

/// A value that cannot be read as the kind asked for (a text that is not a number or a date,
/// an integer that does not fit the reader's width).
class ConversionError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

}  // namespace lunavia
