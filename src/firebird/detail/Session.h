#pragma once

#include "Api.h"
#include "StatementCache.h"

#include <memory>
#include <string>

namespace lunavia::firebird {

/// One open attachment, shared by its connection and the cursors opened on it, so that a
/// cursor still alive when the connection closes keeps the attachment until it goes.
struct Session {
  Attachment attachment;
  StatusHandle status;
  /// Declared last: its statements are freed before the attachment detaches.
  StatementCache statements;
};

/// What blob reads and writes need: the attachment, the transaction of the statement and a
/// status to report through. All are borrowed.
struct BlobContext {
  Firebird::IAttachment* attachment;
  Firebird::ITransaction* transaction;
  const StatusHandle* status;
};

/// Starts the transaction of one statement or cursor: read committed, record versions,
/// waiting at most a minute for a locked record.
Transaction StartTransaction(Firebird::IAttachment* attachment, const StatusHandle& status);

}  // namespace lunavia::firebird
