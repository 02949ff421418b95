/*
 * Builds the transaction parameters and prepares statements for an attachment.
 * TransactionParameters assembles its parameter block once and StartTransaction starts each
 * statement's transaction from it; Prepare converts the SQL for the attachment, prepares it and
 * sorts it into statements that return rows and all others.
 */
#include "Session.h"

#include "Text.h"

#include <vector>

namespace lunavia::firebird {

namespace {

constexpr int kLockTimeoutSeconds = 60;

}  // namespace

const std::vector<unsigned char>& TransactionParameters() {
  // Built on first use and kept for the program's life; static initialization runs the builder
  // once even with concurrent callers.
  static const std::vector<unsigned char> tpb = [] {
    StatusHandle handle;
    ThrowingStatus st(handle);
    XpbBuilder builder(Util()->getXpbBuilder(&st, Firebird::IXpbBuilder::TPB, nullptr, 0));
    builder->insertTag(&st, isc_tpb_write);
    builder->insertTag(&st, isc_tpb_read_committed);
    builder->insertTag(&st, isc_tpb_rec_version);
    builder->insertTag(&st, isc_tpb_wait);
    // A locked record is waited for at most kLockTimeoutSeconds, rather than failing at once or
    // waiting without end.
    builder->insertInt(&st, isc_tpb_lock_timeout, kLockTimeoutSeconds);
    const unsigned char* bytes = builder->getBuffer(&st);
    return std::vector<unsigned char>(bytes, bytes + builder->getBufferLength(&st));
  }();
  return tpb;
}

Transaction StartTransaction(Firebird::IAttachment* attachment, const StatusHandle& status) {
  const auto& tpb = TransactionParameters();
  ThrowingStatus st(status);
  return Transaction(
      attachment->startTransaction(&st, static_cast<unsigned>(tpb.size()), tpb.data()));
}

Statement Prepare(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
                  const std::string& sql, const StatusHandle& status, StatementKind& kind,
                  bool utf8) {
  // Conversion can throw before anything reaches the server, when the text holds a character
  // WIN1252 lacks.
  const std::string text = AttachmentText(sql, utf8);
  ThrowingStatus st(status);
  Statement statement(attachment->prepare(&st, transaction, static_cast<unsigned>(text.size()),
                                          text.data(), SQL_DIALECT_V6,
                                          Firebird::IStatement::PREPARE_PREFETCH_METADATA));
  switch (statement->getType(&st)) {
    case isc_info_sql_stmt_select:
    case isc_info_sql_stmt_select_for_upd:
      kind = StatementKind::Rows;
      break;
    case isc_info_sql_stmt_start_trans:
    case isc_info_sql_stmt_commit:
    case isc_info_sql_stmt_rollback:
    case isc_info_sql_stmt_savepoint:
      throw UsageError(
          "Comandos de controle de transação não são aceitos: as transações são controladas "
          "pelo programa.");
    default:
      kind = StatementKind::Other;
      break;
  }
  return statement;
}

}  // namespace lunavia::firebird
