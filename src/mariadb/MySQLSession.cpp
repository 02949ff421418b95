/*
 * Opens and configures one connection, then runs statements on it through the text protocol when
 * there are no parameters and through a prepared statement when there are. Every statement first
 * calls FreeWire, so a cursor still streaming rows buffers them before the wire is reused.
 * OpenCursor hands the live result to a cursor, while Execute consumes it at once. The destructor
 * cuts off every cursor still registered before the connection handle closes.
 */
#include "mariadb/MySQLSession.h"

#include "database/DatabaseError.h"
#include "mariadb/MySQLCursor.h"
#include "mariadb/MySQLError.h"
#include "mariadb/MySQLParams.h"

#include <algorithm>
#include <charconv>
#include <mutex>

namespace lunavia::mysql {

namespace {

constexpr unsigned kConnectTimeoutSeconds = 10;
/// How long a read or write waits for a server that does not answer, unless "ReadTimeout"
/// says otherwise. Rows stream as soon as a query starts, so a live server never waits so long.
constexpr unsigned kReadTimeoutSeconds = 60;
// Stays set when the statement returned rows instead of affecting them, so Execute then reports 0.
constexpr std::uint64_t kNoCount = static_cast<std::uint64_t>(-1);

std::string Param(const ConnectionParams& params, const char* name) {
  const auto it = params.find(name);
  return it == params.end() ? std::string() : it->second;
}

/// Connector/C's global initialisation is not thread-safe: do it once.
void InitLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { mysql_library_init(0, nullptr, nullptr); });
}

const char* OrNull(const std::string& text) {
  // Empty user, database and socket values go to the connector as null, so that it applies its own
  // defaults.
  return text.empty() ? nullptr : text.c_str();
}

}  // namespace

Session::Session(const ConnectionParams& params) {
  InitLibrary();
  std::string server = Param(params, "Server");
  if (server.empty()) server = "localhost";
  const std::string portText = Param(params, "Port");
  unsigned port = 0;
  if (!portText.empty()) {
    // The port must be all digits and at most 65535: "80x" fails the end check and "70000" fails
    // the range check, while an empty value leaves port 0.
    const auto [end, error] =
        std::from_chars(portText.data(), portText.data() + portText.size(), port);
    if (error != std::errc() || end != portText.data() + portText.size() || port > 65535)
      throw UsageError("Porta do servidor MySQL inválida: \"" + portText + "\"");
  }
  const std::string socket = Param(params, "Socket");
  const std::string user = Param(params, "User_Name");
  const std::string password = Param(params, "Password");
  const std::string database = Param(params, "Database");
  const std::string timeoutText = Param(params, "ReadTimeout");
  unsigned readTimeout = kReadTimeoutSeconds;
  if (!timeoutText.empty()) {
    // The timeout is parsed the same way, and 0 is rejected as well.
    const auto [end, error] =
        std::from_chars(timeoutText.data(), timeoutText.data() + timeoutText.size(), readTimeout);
    if (error != std::errc() || end != timeoutText.data() + timeoutText.size() || readTimeout == 0)
      throw UsageError("Tempo de espera do servidor MySQL inválido: \"" + timeoutText + "\"");
  }

  mysql_.reset(mysql_init(nullptr));
  if (!mysql_) throw DatabaseError("Memória insuficiente para abrir uma conexão MySQL.");
  const unsigned timeout = kConnectTimeoutSeconds;
  const unsigned noLocalInfile = 0;
  mysql_optionsv(mysql_.get(), MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
  mysql_optionsv(mysql_.get(), MYSQL_OPT_READ_TIMEOUT, &readTimeout);
  mysql_optionsv(mysql_.get(), MYSQL_OPT_WRITE_TIMEOUT, &readTimeout);
  mysql_optionsv(mysql_.get(), MYSQL_SET_CHARSET_NAME, "utf8mb4");
  mysql_optionsv(mysql_.get(), MYSQL_OPT_LOCAL_INFILE, &noLocalInfile);

  // The name used in a connect error: the server, plus the port as given when there is one.
  std::string where = server;
  if (!portText.empty()) where += ":" + portText;
  // Found rows: an UPDATE counts the rows it matched, also those left unchanged.
  if (!mysql_real_connect(mysql_.get(), server.c_str(), OrNull(user), password.c_str(),
                          OrNull(database), port, OrNull(socket),
                          CLIENT_FOUND_ROWS | CLIENT_MULTI_RESULTS))
    throw ConnectError(mysql_.get(), where);
  if (mysql_autocommit(mysql_.get(), 1)) throw ServerError(mysql_.get());
}

Session::~Session() {
  // Cursors unregister themselves as they are cut off.
  for (CursorBase* cursor : std::vector<CursorBase*>(cursors_)) cursor->CutOff();
  cursors_.clear();
}

void Session::Register(CursorBase* cursor) {
  cursors_.push_back(cursor);
}

void Session::Unregister(CursorBase* cursor) noexcept {
  cursors_.erase(std::remove(cursors_.begin(), cursors_.end(), cursor), cursors_.end());
}

void Session::ReleaseWire(CursorBase* cursor) noexcept {
  if (streaming_ == cursor) streaming_ = nullptr;
}

void Session::FreeWire() {
  // BufferRest reads the streaming cursor's remaining rows into memory so that the next statement
  // can use the wire.
  if (streaming_) streaming_->BufferRest();
  streaming_ = nullptr;
}

StatementHandle Session::RunPrepared(const std::string& sql, const std::vector<Value>& params) {
  StatementHandle stmt(mysql_stmt_init(mysql_.get()));
  if (!stmt) throw ServerError(mysql_.get());
  if (mysql_stmt_prepare(stmt.get(), sql.data(), static_cast<unsigned long>(sql.size())))
    throw ServerError(stmt.get());
  // A count mismatch is rejected before binding, for example two markers but three values.
  const unsigned long expected = mysql_stmt_param_count(stmt.get());
  if (expected != params.size())
    throw UsageError("O comando MySQL tem " + std::to_string(expected) +
                     " parâmetro(s), mas foram passados " + std::to_string(params.size()) +
                     " valor(es).");
  ParamBinding binding(params);
  if (mysql_stmt_bind_param(stmt.get(), binding.Binds())) throw ServerError(stmt.get());
  if (mysql_stmt_execute(stmt.get())) throw ServerError(stmt.get());
  return stmt;
}

std::unique_ptr<ICursor> Session::OpenCursor(const std::string& sql,
                                             const std::vector<Value>& params) {
  FreeWire();
  // With parameters, the statement is prepared and executed here, and the cursor takes ownership
  // of it.
  if (!params.empty()) return std::make_unique<StatementCursor>(*this, RunPrepared(sql, params));
  if (mysql_real_query(mysql_.get(), sql.data(), static_cast<unsigned long>(sql.size())))
    throw ServerError(mysql_.get());
  ResultHandle result;
  // A zero field count means there is no result set: any further results are drained and the
  // cursor gets a null result.
  if (mysql_field_count(mysql_.get()) > 0) {
    // mysql_use_result leaves the rows on the wire for the cursor to stream.
    result.reset(mysql_use_result(mysql_.get()));
    if (!result) throw ServerError(mysql_.get());
  } else {
    DrainResults(mysql_.get());
  }
  return std::make_unique<TextCursor>(*this, std::move(result));
}

std::int64_t Session::Execute(const std::string& sql, const std::vector<Value>& params) {
  FreeWire();
  std::uint64_t count = kNoCount;
  if (!params.empty()) {
    StatementHandle stmt = RunPrepared(sql, params);
    // Only a statement without a result set has an affected-row count; one that returned rows
    // keeps kNoCount.
    if (mysql_stmt_field_count(stmt.get()) == 0) count = mysql_stmt_affected_rows(stmt.get());
    if (mysql_stmt_free_result(stmt.get())) throw ServerError(stmt.get());
    DrainResults(stmt.get());
  } else {
    if (mysql_real_query(mysql_.get(), sql.data(), static_cast<unsigned long>(sql.size())))
      throw ServerError(mysql_.get());
    if (mysql_field_count(mysql_.get()) > 0) {
      // The handle is freed at the end of this block, which reads and drops its rows before
      // DrainResults runs.
      ResultHandle rows(mysql_use_result(mysql_.get()));
      if (!rows) throw ServerError(mysql_.get());
    } else {
      count = mysql_affected_rows(mysql_.get());
    }
    DrainResults(mysql_.get());
  }
  return count == kNoCount ? 0 : static_cast<std::int64_t>(count);
}

void DrainResults(MYSQL* mysql) {
  while (mysql_more_results(mysql)) {
    // A positive result is an error, a negative one means there is no further result, and zero
    // leaves the next result ready to read.
    const int rc = mysql_next_result(mysql);
    if (rc > 0) throw ServerError(mysql);
    if (rc < 0) break;
    // Each further result is freed at once, which reads and drops its rows.
    ResultHandle rows(mysql_use_result(mysql));
  }
}

void DrainResults(MYSQL_STMT* stmt) {
  while (mysql_stmt_more_results(stmt)) {
    const int rc = mysql_stmt_next_result(stmt);
    if (rc > 0) throw ServerError(stmt);
    if (rc < 0) break;
    // Drops the rows of each further result of the prepared statement.
    mysql_stmt_free_result(stmt);
  }
}

}  // namespace lunavia::mysql
