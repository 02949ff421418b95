#pragma once

#include "database/Connection.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lunavia {

/// Current value of every user sequence (generator) of a Firebird database, by name.
using TSequenceValues = std::map<std::string, std::int64_t>;

/// Reads the current value of every user sequence of AConnection without changing any.
TSequenceValues ReadSequenceValues(TConnection& AConnection);

/// Sequences are outside transactions: a rolled-back run keeps the values it took. This sets
/// back every sequence that the run moved (its value at the end, AAtEnd, differs from
/// ABefore) and that nothing else moved since (its current value is still AAtEnd) to its value
/// in ABefore. Must run outside an explicit transaction. Returns the names set back.
std::vector<std::string> RestoreSequenceValues(TConnection& AConnection,
                                               const TSequenceValues& ABefore,
                                               const TSequenceValues& AAtEnd);

}  // namespace lunavia
