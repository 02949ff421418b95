/*
 * Finishes two-phase transactions left prepared ("in limbo") in a database. ResolveLimbo lists
 * them and skips those whose owner is still connected. For each one it reads the description with
 * ParseLimboDescription to find the other databases and their parts, attaches to them, and asks
 * StateOf how each part ended. It then commits the local part when any partner committed;
 * otherwise it rolls back the local part and every partner part still in limbo. Queries run
 * through FirebirdCursor over non-owning shared pointers to sessions owned elsewhere.
 */
#include "Limbo.h"

#include "FirebirdCursor.h"
#include "FirebirdError.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

namespace lunavia::firebird {

namespace {

// Tags of a transaction description (version 1).
constexpr unsigned char kDescriptionVersion = 1;
// Each entry after the version byte is a tag byte, a length byte and that many value bytes.
constexpr unsigned char kTagHostSite = 1;
constexpr unsigned char kTagDatabasePath = 2;
constexpr unsigned char kTagTransactionId = 3;

enum class PartState { Limbo, Committed, NotCommitted };

using Provider = Handle<Firebird::IProvider, ReferenceTraits>;

// Reads every row into memory; the cursor commits its own transaction unless the session is inside
// an explicit one.
std::vector<Row> Rows(const std::shared_ptr<Session>& session, const std::string& sql,
                      const std::vector<Value>& params = {}) {
  FirebirdCursor cursor(session, sql, params);
  std::vector<Row> rows;
  Row row;
  while (cursor.Fetch(row)) rows.push_back(row);
  return rows;
}

std::string BlobText(const Value& value) {
  if (const auto* bytes = std::get_if<Bytes>(&value)) return bytes->data;
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return {};
}

// Equal strings match at once; otherwise the names are compared as files, and any error in that
// comparison, such as a path that does not exist here, counts as a different database.
bool SameDatabase(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

// The id as a little-endian number, four bytes when it fits in 32 bits and eight otherwise: 70000
// becomes 70 11 01 00.
std::vector<unsigned char> TransactionIdBytes(std::int64_t id) {
  const auto value = static_cast<std::uint64_t>(id);
  const unsigned size = value <= 0xFFFFFFFFu ? 4 : 8;
  std::vector<unsigned char> bytes(size);
  for (unsigned i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
  return bytes;
}

// Reattaches the prepared transaction `id`; throws when it is not in limbo any more.
Transaction Reconnect(Session& session, std::int64_t id) {
  const auto bytes = TransactionIdBytes(id);
  ThrowingStatus st(session.status);
  return Transaction(session.attachment->reconnectTransaction(
      &st, static_cast<unsigned>(bytes.size()), bytes.data()));
}

// Both Commit and the Release after rollback give up the handle only on success, so on failure the
// Transaction owner disposes of it by rolling back.
void Finish(Session& session, std::int64_t id, bool commit) {
  Transaction transaction = Reconnect(session, id);
  ThrowingStatus st(session.status);
  if (commit) {
    firebird::Commit(transaction, session.status);
  } else {
    transaction->rollback(&st);
    transaction.Release();
  }
}

// How the part `id` of the partner's database ended. A prepared part keeps its row in
// RDB$TRANSACTIONS until it is committed (the row goes) or rolled back (state 3); a part
// without a row was committed or never prepared, which the engine tells on reconnection.
PartState StateOf(Session& partner, std::int64_t id) {
  // The empty deleter lets the cursor share the partner session without owning it; the cursor ends
  // inside Rows, well before the session does.
  const auto shared = std::shared_ptr<Session>(&partner, [](Session*) {});
  const auto rows = Rows(shared,
                         "select RDB$TRANSACTION_STATE from RDB$TRANSACTIONS "
                         "where RDB$TRANSACTION_ID = ?",
                         {Value(id)});
  if (!rows.empty()) {
    const auto state = std::get<std::int64_t>(rows.front()[0]);
    // State 1 means still in limbo and 2 means committed; any other state is taken as not
    // committed.
    if (state == 1) return PartState::Limbo;
    return state == 2 ? PartState::Committed : PartState::NotCommitted;
  }
  const auto bytes = TransactionIdBytes(id);
  StatusHandle handle;
  CheckingStatus st(handle);
  Firebird::ITransaction* transaction = partner.attachment->reconnectTransaction(
      &st, static_cast<unsigned>(bytes.size()), bytes.data());
  // A successful reconnection means the part is prepared after all. It is only disconnected, not
  // ended, and reported as in limbo.
  if (!st.Failed()) {
    // In limbo after all (it appeared after the query): leave it to its own open.
    StatusHandle other;
    CheckingStatus disconnect(other);
    transaction->disconnect(&disconnect);
    if (disconnect.Failed()) transaction->release();
    return PartState::Limbo;
  }
  // isc_tra_state: "transaction <id> is <state>", the state as the second string argument.
  const intptr_t* vector = st.Raw()->getErrors();
  // Looks for isc_tra_state and reads the second string argument that follows it, stopping at the
  // next error code.
  for (const intptr_t* p = vector; *p != isc_arg_end; p += 2) {
    if (p[0] == isc_arg_gds && p[1] == isc_tra_state) {
      int strings = 0;
      for (const intptr_t* q = p + 2; *q != isc_arg_end && *q != isc_arg_gds; q += 2) {
        if (*q == isc_arg_string && ++strings == 2)
          return std::strcmp(reinterpret_cast<const char*>(q[1]), "committed") == 0
                     ? PartState::Committed
                     : PartState::NotCommitted;
      }
    }
  }
  // A failure that carries no readable state is treated as not committed.
  return PartState::NotCommitted;
}

std::shared_ptr<Session> Attach(const std::string& name, const std::vector<unsigned char>& dpb) {
  auto session = std::make_shared<Session>();
  ThrowingStatus st(session->status);
  // The dispatcher is released when this function returns, while the attachment stays owned by the
  // new session.
  Provider provider(Master()->getDispatcher());
  session->attachment = Attachment(
      provider->attachDatabase(&st, name.c_str(), static_cast<unsigned>(dpb.size()), dpb.data()));
  return session;
}

}  // namespace

std::vector<LimboParticipant> ParseLimboDescription(const std::string& ADescription) {
  std::vector<LimboParticipant> participants;
  // A description of another version, or one truncated anywhere, yields no participants;
  // ResolveLimbo then finds no partners.
  if (ADescription.empty() || static_cast<unsigned char>(ADescription[0]) != kDescriptionVersion)
    return {};
  std::size_t at = 1;
  // Example: the version byte, then tag 2 with length 5 and a path, then tag 3 with length 4 and
  // an id, gives one participant with that path and id.
  while (at + 2 <= ADescription.size()) {
    const auto tag = static_cast<unsigned char>(ADescription[at]);
    const std::size_t length = static_cast<unsigned char>(ADescription[at + 1]);
    at += 2;
    if (at + length > ADescription.size()) return {};
    const std::string value = ADescription.substr(at, length);
    at += length;
    if (tag == kTagDatabasePath) {
      participants.push_back({value, 0});
    } else if (tag == kTagTransactionId) {
      // An id that comes before any path, or that is empty or longer than 8 bytes, invalidates the
      // whole description.
      if (participants.empty() || length == 0 || length > 8) return {};
      std::uint64_t id = 0;
      for (std::size_t i = 0; i < length; ++i)
        id |= static_cast<std::uint64_t>(static_cast<unsigned char>(value[i])) << (8 * i);
      participants.back().transaction = static_cast<std::int64_t>(id);
    } else if (tag != kTagHostSite) {
      // Other tags (remote site, protocol) carry nothing needed here.
    }
  }
  return participants;
}

void ResolveLimbo(Session& session, const std::string& name,
                  const std::vector<unsigned char>& dpb) {
  // Non-owning pointer: the caller keeps the session alive for the whole resolution.
  const auto self = std::shared_ptr<Session>(&session, [](Session*) {});
  const auto limbo = Rows(self,
                          "select RDB$TRANSACTION_ID, RDB$TRANSACTION_DESCRIPTION "
                          "from RDB$TRANSACTIONS where RDB$TRANSACTION_STATE = 1");
  for (const Row& row : limbo) {
    const auto id = std::get<std::int64_t>(row[0]);
    // A prepared transaction whose attachment is still alive is a commit under way in another
    // connection, not an interrupted one: it is left to its owner.
    if (!Rows(self, "select 1 from MON$TRANSACTIONS where MON$TRANSACTION_ID = ?", {Value(id)})
             .empty())
      continue;
    std::vector<std::pair<LimboParticipant, std::shared_ptr<Session>>> partners;
    for (const LimboParticipant& part : ParseLimboDescription(BlobText(row[1]))) {
      // The database being opened is listed among its own participants and is skipped.
      if (SameDatabase(part.database, name)) continue;
      try {
        partners.emplace_back(part, Attach(part.database, dpb));
      } catch (const DatabaseError& error) {
        // Every partner must be reachable before anything is decided; the first one that cannot be
        // attached stops the whole open with this message.
        throw WithHeadline(
            error, "O banco de dados \"" + name + "\" tem uma gravação cuja confirmação foi " +
                       "interrompida (transação " + std::to_string(id) + ", feita junto com o " +
                       "banco \"" + part.database + "\"). Ela só pode ser concluída ou desfeita " +
                       "com os dois bancos acessíveis: abra-o novamente quando o banco \"" +
                       part.database + "\" estiver disponível.");
      }
    }
    bool anyCommitted = false;
    std::vector<std::pair<Session*, std::int64_t>> stillInLimbo;
    for (auto& [part, partner] : partners) {
      const PartState state = StateOf(*partner, part.transaction);
      // One committed part shows that the coordinator decided to commit, so the local part is
      // committed too.
      anyCommitted = anyCommitted || state == PartState::Committed;
      if (state == PartState::Limbo) stillInLimbo.emplace_back(partner.get(), part.transaction);
    }
    Finish(session, id, anyCommitted);
    // With no committed part, each partner part still in limbo is rolled back as well; parts found
    // already ended are left alone.
    if (!anyCommitted) {
      for (const auto& [partner, partId] : stillInLimbo) Finish(*partner, partId, false);
    }
  }
}

}  // namespace lunavia::firebird
