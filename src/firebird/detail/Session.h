#pragma once

#include "Api.h"

#include <memory>
#include <string>
#include <vector>

namespace lunavia::firebird {

/// The explicit transaction a session's statements run in (see TTransaction). Shared by the
/// sessions that take part and the cursors opened meanwhile; `handle` is empty once the
/// transaction has ended, and a cursor that outlives it can read no further.
struct ExplicitTransaction {
  Transaction handle;
};

/// One open attachment, shared by its connection and the cursors opened on it, so that a
/// cursor still alive when the connection closes keeps the attachment until it goes.
struct Session {
  Attachment attachment;
  StatusHandle status;
  /// Set while an explicit transaction is active on this attachment.
  std::shared_ptr<ExplicitTransaction> explicitTransaction;
  /// True when attached with character set UTF8 (a database whose default is UTF8): SQL text,
  /// names and text parameters then travel as UTF-8; otherwise as Windows-1252.
  bool utf8 = false;
};

/// What blob reads and writes need: the attachment, the transaction of the statement and a
/// status to report through. All are borrowed.
struct BlobContext {
  Firebird::IAttachment* attachment;
  Firebird::ITransaction* transaction;
  const StatusHandle* status;
};

/// Statement type of a prepared statement (isc_info_sql_stmt_*).
enum class StatementKind { Rows, Other };

/// Starts the transaction of one statement or cursor: read committed, record versions,
/// waiting at most a minute for a locked record.
Transaction StartTransaction(Firebird::IAttachment* attachment, const StatusHandle& status);

/// The TPB of StartTransaction.
const std::vector<unsigned char>& TransactionParameters();

/// Prepares `sql` (UTF-8, sent as it is on a UTF8 attachment, else as Windows-1252 bytes, see
/// AttachmentText) in dialect 3. Transaction control statements are refused with UsageError:
/// transactions are the program's own (one per statement, or an explicit TTransaction).
Statement Prepare(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
                  const std::string& sql, const StatusHandle& status, StatementKind& kind,
                  bool utf8);

}  // namespace lunavia::firebird
