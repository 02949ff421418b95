/*
 * Holds the connection members that back ends share: parameter lookup, the default refusal of
 * explicit transactions, and the mapping of column types to literal categories.
 */
#include "database/Connection.h"

#include "database/DatabaseError.h"

namespace lunavia {

std::string TConnection::Param(const std::string& name) const {
  const auto it = params_.find(name);
  // An absent name and a name set to an empty value both give an empty string.
  return it == params_.end() ? std::string() : it->second;
}

std::unique_ptr<ITransactionScope> TConnection::BeginTransaction(TConnection*) {
  throw UsageError("Esta conexão não aceita transações explícitas.");
}

TFieldDataType Column::Category() const {
  switch (type) {
    case SqlType::Char:
    case SqlType::VarChar:
    case SqlType::TextBlob:
    case SqlType::BinaryBlob:
    case SqlType::Binary:
      return fdtText;
    case SqlType::Float:
    case SqlType::Double:
    case SqlType::Numeric:
      return fdtFloat;
    case SqlType::Date:
      return fdtDate;
    case SqlType::Time:
      return fdtTime;
    case SqlType::Timestamp:
      return fdtDateTime;
    case SqlType::Boolean:
      return fdtBoolean;
    // SmallInt, Integer, BigInt and Other all land here.
    default:
      return fdtInteger;
  }
}

}  // namespace lunavia
