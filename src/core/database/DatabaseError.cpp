/*
 * Builds the text that what() reports from the server message, an optional headline and
 * accumulated context; each With method returns a changed copy and leaves the original alone.
 */
#include "database/DatabaseError.h"

namespace lunavia {

DatabaseError::DatabaseError(std::string serverMessage, int sqlCode, std::string sqlState)
    : std::runtime_error(serverMessage),
      serverMessage_(std::move(serverMessage)),
      sqlCode_(sqlCode),
      sqlState_(std::move(sqlState)) {}

void DatabaseError::Rebuild() {
  std::string text = headline_.empty() ? serverMessage_ : headline_ + "\n" + serverMessage_;
  if (!context_.empty()) text += "\n" + context_;
  // std::runtime_error offers no way to change its message, so assigning a new base object is how
  // what() is replaced.
  static_cast<std::runtime_error&>(*this) = std::runtime_error(text);
}

DatabaseError DatabaseError::WithContext(const std::string& context) const {
  DatabaseError copy(*this);
  // Context lines pile up in the order they were added, one per line.
  copy.context_ = context_.empty() ? context : context_ + "\n" + context;
  copy.Rebuild();
  return copy;
}

DatabaseError DatabaseError::WithStatement(const std::string& statement) const {
  DatabaseError copy(*this);
  copy.statement_ = statement;
  return copy;
}

DatabaseError DatabaseError::WithHeadline(const std::string& headline) const {
  DatabaseError copy(*this);
  copy.headline_ = headline;
  copy.Rebuild();
  return copy;
}

}  // namespace lunavia
