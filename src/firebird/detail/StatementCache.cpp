/*
 * Keeps the prepared statements of one attachment by exact text and lends them out. Acquire lends
 * a kept statement when it is idle; otherwise it prepares afresh and decides whether to keep the
 * result, using seen_ to keep only texts prepared before and clock_ to stamp each use for
 * EvictOne. The inUse flag, cleared when a PreparedStatement gives a cached entry back, stops two
 * cursors from sharing one statement.
 */
#include "StatementCache.h"

#include "Text.h"

#include <functional>

namespace lunavia::firebird {

namespace {

/// Texts remembered as seen before the memory of them starts again.
constexpr std::size_t kSeenLimit = 4096;

}  // namespace

Statement Prepare(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
                  const std::string& sql, const StatusHandle& status, StatementKind& kind,
                  bool utf8) {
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
    case isc_info_sql_stmt_ddl:
      kind = StatementKind::Ddl;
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

PreparedStatement StatementCache::Acquire(Firebird::IAttachment* attachment,
                                          Firebird::ITransaction* transaction,
                                          const std::string& sql, const StatusHandle& status,
                                          bool utf8) {
  // A kept but busy statement is not shared: the text is prepared again below and lent as an owned
  // copy.
  if (const auto it = entries_.find(sql); it != entries_.end() && !it->second->inUse) {
    it->second->inUse = true;
    it->second->lastUse = ++clock_;
    return PreparedStatement(it->second);
  }

  StatementKind kind = StatementKind::Other;
  Statement statement = Prepare(attachment, transaction, sql, status, kind, utf8);
  // DDL can change what kept statements refer to, so all are dropped and the DDL statement itself
  // is never kept.
  if (kind == StatementKind::Ddl) {
    Clear();
    return PreparedStatement(std::move(statement), kind);
  }
  const std::size_t hash = std::hash<std::string>{}(sql);
  // seen_ holds only hashes; a text is kept on its second preparation, when its hash is already
  // there. At kSeenLimit hashes the whole set is forgotten, so each text then needs two more
  // preparations to be kept.
  if (entries_.count(sql) != 0 || seen_.count(hash) == 0) {
    // Busy with another cursor, or seen for the first time: this one is not kept.
    if (seen_.size() >= kSeenLimit) seen_.clear();
    seen_.insert(hash);
    return PreparedStatement(std::move(statement), kind);
  }
  // An evicted entry still lent out lives on through the borrower's shared pointer until it is
  // given back.
  if (entries_.size() >= kCapacity) EvictOne();
  auto entry = std::make_shared<CachedStatement>();
  entry->statement = std::move(statement);
  entry->kind = kind;
  entry->inUse = true;
  entry->lastUse = ++clock_;
  entries_.emplace(sql, entry);
  return PreparedStatement(std::move(entry));
}

void StatementCache::EvictOne() {
  auto oldest = entries_.end();
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (oldest == entries_.end() || it->second->lastUse < oldest->second->lastUse) oldest = it;
  if (oldest != entries_.end()) entries_.erase(oldest);
}

void StatementCache::Clear() noexcept {
  entries_.clear();
  seen_.clear();
}

}  // namespace lunavia::firebird
