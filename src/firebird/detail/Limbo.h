#pragma once

#include "Session.h"

#include <string>
#include <vector>

namespace lunavia::firebird {

/// One participant of a multi-database transaction as its description (stored with the
/// prepared transaction in RDB$TRANSACTIONS) names it.
struct LimboParticipant {
  std::string database;  ///< the name the database was attached by
  std::int64_t transaction = 0;
};

/// The participants listed in a transaction description written by the client's distributed
/// transaction; empty when the description is empty or not in that format.
std::vector<LimboParticipant> ParseLimboDescription(const std::string& ADescription);

/// Finishes the transactions that an interrupted two-phase commit left prepared ("in limbo")
/// in the database of `session` (attached as `name` with the parameter block `dpb`).
///
/// For each one, every other participant its description names is attached with the same
/// parameters and asked how its part ended: when any part was committed the transaction is
/// committed here too; when no part was committed (all still in limbo, rolled back, or never
/// prepared) it is rolled back here and the parts still in limbo elsewhere are rolled back
/// as well. A transaction without other participants was never committed anywhere and is
/// rolled back. When a participant cannot be attached, nothing is decided and a DatabaseError
/// explains which database must be reachable.
void ResolveLimbo(Session& session, const std::string& name, const std::vector<unsigned char>& dpb);

}  // namespace lunavia::firebird
