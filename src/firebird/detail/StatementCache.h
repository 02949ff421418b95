#pragma once

#include "Api.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace lunavia::firebird {

/// Statement type of a prepared statement (isc_info_sql_stmt_*).
enum class StatementKind { Rows, Ddl, Other };

/// A prepared statement kept by the cache of its attachment.
struct CachedStatement {
  Statement statement;
  StatementKind kind = StatementKind::Other;
  bool inUse = false;
  std::uint64_t lastUse = 0;
};

/// A prepared statement lent to one execution or cursor: borrowed from the cache, or owned when
/// the cache keeps no copy (a text seen for the first time, DDL, or the cached copy busy with
/// another cursor). Giving it back (destruction or Reset) returns a cached statement to the
/// cache and frees an owned one. Move-only; never throws on release.
class PreparedStatement {
public:
  PreparedStatement() = default;
  PreparedStatement(Statement owned, StatementKind kind) : owned_(std::move(owned)), kind_(kind) {}
  explicit PreparedStatement(std::shared_ptr<CachedStatement> cached)
      : cached_(std::move(cached)), kind_(cached_->kind) {}
  ~PreparedStatement() { Reset(); }
  PreparedStatement(PreparedStatement&&) noexcept = default;
  PreparedStatement& operator=(PreparedStatement&& other) noexcept {
    if (this != &other) {
      Reset();
      owned_ = std::move(other.owned_);
      cached_ = std::move(other.cached_);
      kind_ = other.kind_;
    }
    return *this;
  }
  PreparedStatement(const PreparedStatement&) = delete;
  PreparedStatement& operator=(const PreparedStatement&) = delete;

  Firebird::IStatement* get() const { return cached_ ? cached_->statement.get() : owned_.get(); }
  Firebird::IStatement* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  StatementKind Kind() const { return kind_; }

  void Reset() noexcept {
    if (cached_) {
      cached_->inUse = false;
      cached_.reset();
    }
    owned_.Reset();
  }

private:
  Statement owned_;
  std::shared_ptr<CachedStatement> cached_;
  StatementKind kind_ = StatementKind::Other;
};

/// The prepared statements of one attachment, found by their exact text.
///
/// A text is kept from its second preparation on, so statements that run once (DDL, texts
/// with literal values) are prepared and freed as before, while a statement run row after row
/// is prepared once. At most `kCapacity` statements are kept; the least recently used goes
/// first. Running DDL frees every kept statement first, so no cached statement holds on to a
/// table whose definition changes. One thread at a time, like its attachment.
class StatementCache {
public:
  static constexpr std::size_t kCapacity = 96;

  /// Prepares `sql` (see Prepare) or lends the kept statement of that text. `utf8` is the
  /// attachment's character set (see Session), the same for every call on one cache.
  PreparedStatement Acquire(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
                            const std::string& sql, const StatusHandle& status, bool utf8);
  /// Frees every kept statement (those lent out go when given back).
  void Clear() noexcept;
  std::size_t Size() const { return entries_.size(); }

private:
  void EvictOne();

  std::unordered_map<std::string, std::shared_ptr<CachedStatement>> entries_;
  std::unordered_set<std::size_t> seen_;
  std::uint64_t clock_ = 0;
};

/// Prepares `sql` (UTF-8, sent as it is on a UTF8 attachment, else as Windows-1252 bytes, see
/// AttachmentText) in dialect 3. Transaction control statements are refused with UsageError:
/// transactions are the program's own (one per statement, or an explicit TTransaction).
Statement Prepare(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
                  const std::string& sql, const StatusHandle& status, StatementKind& kind,
                  bool utf8);

}  // namespace lunavia::firebird
