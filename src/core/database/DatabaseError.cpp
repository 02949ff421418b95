#include "database/DatabaseError.h"

namespace lunavia {

DatabaseError::DatabaseError(std::string serverMessage, int sqlCode, std::string sqlState)
    : std::runtime_error(serverMessage),
      serverMessage_(std::move(serverMessage)),
      sqlCode_(sqlCode),
      sqlState_(std::move(sqlState)) {}

DatabaseError DatabaseError::WithContext(const std::string& context) const {
  std::string full = context_.empty() ? context : context_ + "\n" + context;
  DatabaseError copy(serverMessage_, sqlCode_, sqlState_);
  copy.context_ = full;
  static_cast<std::runtime_error&>(copy) = std::runtime_error(serverMessage_ + "\n" + full);
  return copy;
}

} // namespace lunavia
