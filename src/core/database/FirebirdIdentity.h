#pragma once

#include "database/Connection.h"

#include <string>

namespace lunavia {

/// True when AFirst and ASecond, both open Firebird connections, are attached to the same
/// database as the engine sees it, however each path was written (relative, through a symbolic
/// link or a hard link, another spelling of the same server path).
///
/// Decided by the engine's monitoring: a session variable with a random value is set on
/// AFirst, and ASecond looks for it among the attachments of its own database
/// (MON$CONTEXT_VARIABLES, visible to SYSDBA for every attachment of that database only). The
/// variable is removed again before returning. Nothing is written to either database.
/// Database errors propagate.
bool SameDatabase(TConnection& AFirst, TConnection& ASecond);

/// The SQL dialect of the database behind the open Firebird connection (1 or 3).
int DatabaseDialect(TConnection& AConnection);

}  // namespace lunavia
