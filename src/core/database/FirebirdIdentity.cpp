/*
 * Decides whether two Firebird connections reach one database: it sets a random session variable
 * on the first, then counts that variable through the monitoring tables on the second. It also
 * reads the SQL dialect. Each query goes through Single, which takes the first column of the first
 * row, and AsInteger, which demands an integer answer. After the check the variable is cleared
 * with a NULL value, also when the check throws.
 */
#include "database/FirebirdIdentity.h"

#include "database/DatabaseError.h"

#include <random>

namespace lunavia {

namespace {

constexpr const char* kVariavel = "LUNAVIA_IDENTIDADE";

std::string Token() {
  static const char digits[] = "0123456789ABCDEF";
  std::random_device device;
  std::mt19937_64 rng(device());
  std::string token;
  // 32 hex digits of 4 bits each give 128 random bits, so the value is not expected to match a
  // variable of another session.
  for (int i = 0; i < 32; ++i) token += digits[rng() % 16];
  return token;
}

Value Single(TConnection& AConnection, const std::string& ASql, const std::vector<Value>& AParams) {
  const auto cursor = AConnection.OpenCursor(ASql, AParams);
  Row row;
  // No row, or a row without columns, is an error, so callers always get a value back.
  if (!cursor->Fetch(row) || row.empty())
    throw DatabaseError("A consulta não trouxe linha: " + ASql);
  return row[0];
}

std::int64_t AsInteger(const Value& AValue) {
  if (const auto* number = std::get_if<std::int64_t>(&AValue)) return *number;
  throw DatabaseError("O servidor respondeu com um valor que não é inteiro");
}

}  // namespace

bool SameDatabase(TConnection& AFirst, TConnection& ASecond) {
  const std::string token = Token();
  const std::string set = "select rdb$set_context('USER_SESSION', '" + std::string(kVariavel) +
                          "', cast(? as varchar(64))) from rdb$database";
  Single(AFirst, set, {Value(token)});
  bool same = false;
  try {
    same = AsInteger(Single(ASecond,
                            "select count(*) from mon$context_variables where "
                            "mon$variable_name = ? and mon$variable_value = ?",
                            {Value(std::string(kVariavel)), Value(token)})) > 0;
  } catch (...) {
    try {
      // Setting the variable to NULL removes it from the session's context.
      Single(AFirst, set, {Value()});
    } catch (...) {
      // The variable lives only as long as the attachment; the first error matters more.
    }
    // Rethrows the error from the count, not one from the cleanup.
    throw;
  }
  Single(AFirst, set, {Value()});
  return same;
}

int DatabaseDialect(TConnection& AConnection) {
  return static_cast<int>(
      AsInteger(Single(AConnection, "select mon$sql_dialect from mon$database", {})));
}

}  // namespace lunavia
