/*
 * Opens, creates and uses Firebird databases through the client library's object interface.
 * Connection parameters are turned into a database name and a DPB byte buffer, with file names
 * passed as UTF-8. Open attaches once, reattaches in UTF8 when the database's default character
 * set is Unicode, resolves any interrupted joint transaction, and only then stores the session.
 * Execute and OpenCursor share that session and its statement cache, using the explicit
 * transaction if there is one and otherwise a transaction of their own. BeginTransaction gathers
 * this session and, optionally, a partner's session into one TransactionScope.
 */
#include "FirebirdConnection.h"

#include "detail/Api.h"
#include "detail/FirebirdCursor.h"
#include "detail/FirebirdError.h"
#include "detail/InputMessage.h"
#include "detail/Limbo.h"
#include "detail/Session.h"
#include "detail/TransactionScope.h"

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

namespace lunavia {

using namespace firebird;

namespace {

const char* const kCharacterSet = "WIN1252";
const char* const kCharacterSetUtf8 = "UTF8";
const char* const kConnectTimeoutSeconds = "5";

// The cast to unsigned char keeps bytes above 127 from reaching toupper as negative values.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// An empty value counts as absent, so "Port" set to "" falls back exactly like a missing key.
std::string ParamOr(const ConnectionParams& params, const std::string& name,
                    const std::string& fallback) {
  const auto it = params.find(name);
  return it == params.end() || it->second.empty() ? fallback : it->second;
}

// The file name handed to the client library: the path, behind "server[/port]:" when a
// server is named.
std::string DatabaseName(const ConnectionParams& params) {
  const std::string path = ParamOr(params, "Database", "");
  if (path.empty()) throw UsageError("O caminho do banco de dados não foi informado.");
  const std::string server = ParamOr(params, "Server", "");
  if (server.empty()) return path;
  const std::string port = ParamOr(params, "Port", "");
  // Server "srv", Port "3050" and Database "/d/x.fdb" give "srv/3050:/d/x.fdb". Without a port the
  // result is "srv:/d/x.fdb".
  return server + (port.empty() ? "" : "/" + port) + ":" + path;
}

// True for a file of this machine; false for "host:path" and "host/port:path".
bool IsLocal(const std::string& name) {
  // "C:\\a.fdb" has its colon at index 1 followed by a backslash, so it counts as local.
  // "db:/a.fdb" has its colon at index 2, so it does not.
  const auto colon = name.find(':');
  if (colon == std::string::npos) return true;
  // A Windows drive letter ("C:\...") is a local path too.
  return colon == 1 && std::isalpha(static_cast<unsigned char>(name[0])) && name.size() > 2 &&
         (name[2] == '\\' || name[2] == '/');
}

// The "CharacterSet" parameter: WIN1252 (the default) or UTF8.
std::string CharacterSet(const ConnectionParams& params) {
  // The value is upper-cased before the check, so "utf8" is accepted and passed on as "UTF8".
  const std::string charSet = Upper(ParamOr(params, "CharacterSet", kCharacterSet));
  if (charSet != kCharacterSet && charSet != kCharacterSetUtf8)
    throw UsageError("Conjunto de caracteres não suportado: \"" + charSet +
                     "\" (somente WIN1252 ou UTF8).");
  return charSet;
}

std::vector<unsigned char> BuildDpb(const ConnectionParams& params, bool create,
                                    const std::string& charSet) {
  StatusHandle handle;
  ThrowingStatus st(handle);
  XpbBuilder dpb(Util()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0));
  // The file name is declared UTF-8; callers set Utf8LocaleScope so the client library reads it
  // that way.
  dpb->insertTag(&st, isc_dpb_utf8_filename);
  dpb->insertString(&st, isc_dpb_user_name, ParamOr(params, "User_Name", "SYSDBA").c_str());
  const std::string password = ParamOr(params, "Password", "");
  if (!password.empty()) dpb->insertString(&st, isc_dpb_password, password.c_str());
  dpb->insertString(&st, isc_dpb_lc_ctype, charSet.c_str());
  // A server that is down or unreachable is reported after a few seconds, not after the
  // operating system gives up on the connection.
  const std::string timeout = ParamOr(params, "ConnectTimeout", kConnectTimeoutSeconds);
  // Only digits, at most four of them, are accepted, so std::stoi cannot throw or overflow here.
  // The fallback makes an empty value impossible.
  if (timeout.find_first_not_of("0123456789") != std::string::npos || timeout.size() > 4)
    throw UsageError("Tempo de espera de conexão inválido: " + timeout);
  dpb->insertInt(&st, isc_dpb_connect_timeout, std::stoi(timeout));
  if (create) {
    const std::string pageSize = ParamOr(params, "PageSize", "8192");
    if (pageSize != "4096" && pageSize != "8192" && pageSize != "16384" && pageSize != "32768")
      throw UsageError("Tamanho de página inválido: " + pageSize);
    // Page size, default character set, dialect and forced writes go in only when creating; an
    // attach leaves them to the existing database.
    dpb->insertInt(&st, isc_dpb_page_size, std::stoi(pageSize));
    dpb->insertString(&st, isc_dpb_set_db_charset, charSet.c_str());
    dpb->insertInt(&st, isc_dpb_sql_dialect, SQL_DIALECT_V6);
    // Forced writes are turned off only by the exact text "0"; any other value leaves the engine
    // default.
    if (ParamOr(params, "ForcedWrites", "1") == "0") dpb->insertInt(&st, isc_dpb_force_write, 0);
  }
  const unsigned char* bytes = dpb->getBuffer(&st);
  // The bytes are copied out, so the returned vector stays valid after the builder is disposed.
  return {bytes, bytes + dpb->getBufferLength(&st)};
}

using Provider = Handle<Firebird::IProvider, ReferenceTraits>;

// Example: action "abrir", path "x.fdb" and an empty reason give the headline ending in
// "\"x.fdb\".". A reason is appended after a colon instead.
std::string Headline(const std::string& action, const std::string& path,
                     const std::string& reason) {
  return "Não foi possível " + action + " o banco de dados \"" + path + "\"" +
         (reason.empty() ? "." : ": " + reason);
}

std::string DescribeCreateFailure(const ErrorCodes& codes, const std::string& path,
                                  bool localPath) {
  // File-system checks run only for local names and use the error_code overloads, so an
  // unreachable path gives no reason here instead of throwing.
  if (localPath) {
    std::error_code ec;
    const std::filesystem::path file(path);
    if (std::filesystem::exists(file, ec)) return "já existe um arquivo com esse nome.";
    const auto folder = file.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) return "a pasta não existe.";
  }
  if (codes.osError == EACCES || codes.osError == EPERM || codes.Has(isc_io_access_err))
    return "não há permissão para criar o arquivo.";
  return {};
}

}  // namespace

TFirebirdConnection::TFirebirdConnection() : TConnection(dbtFirebird) {}

TFirebirdConnection::TFirebirdConnection(ConnectionParams params) : TConnection(dbtFirebird) {
  Params() = std::move(params);
}

TFirebirdConnection::~TFirebirdConnection() {
  Close();
}

void TFirebirdConnection::CreateDatabase(const ConnectionParams& params) {
  const Utf8LocaleScope utf8FileNames;
  const std::string name = DatabaseName(params);
  const std::vector<unsigned char> dpb = BuildDpb(params, true, CharacterSet(params));
  StatusHandle status;
  ThrowingStatus st(status);
  Provider provider(Master()->getDispatcher());
  Attachment attachment;
  try {
    // Error codes are read from the status after the throw, to turn the server's error into a
    // Portuguese reason in the headline.
    attachment = Attachment(
        provider->createDatabase(&st, name.c_str(), static_cast<unsigned>(dpb.size()), dpb.data()));
  } catch (const DatabaseError& e) {
    const ErrorCodes codes = ReadErrorCodes(status.get());
    throw WithHeadline(e,
                       Headline("criar", name, DescribeCreateFailure(codes, name, IsLocal(name))));
  }
  // A successful detach already releases the object, so Release stops the handle from detaching it
  // a second time.
  attachment->detach(&st);
  attachment.Release();
}

void TFirebirdConnection::Open() {
  // Any previous session is dropped first, so a failed Open leaves the connection closed, not on
  // the old database.
  Close();
  const Utf8LocaleScope utf8FileNames;
  const std::string name = DatabaseName(Params());
  const std::string charSet = CharacterSet(Params());
  // Each attempt builds its own DPB, status and session, so a reattach in UTF8 starts from nothing
  // of the first attempt.
  const auto attach = [&](const std::string& attachmentCharSet) {
    const std::vector<unsigned char> dpb = BuildDpb(Params(), false, attachmentCharSet);
    auto session = std::make_shared<Session>();
    session->utf8 = attachmentCharSet == kCharacterSetUtf8;
    ThrowingStatus st(session->status);
    Provider provider(Master()->getDispatcher());
    try {
      session->attachment = Attachment(provider->attachDatabase(
          &st, name.c_str(), static_cast<unsigned>(dpb.size()), dpb.data()));
    } catch (const DatabaseError& e) {
      const ErrorCodes codes = ReadErrorCodes(session->status.get());
      throw WithHeadline(e,
                         Headline("abrir", name, DescribeOpenFailure(codes, name, IsLocal(name))));
    }
    return session;
  };
  std::shared_ptr<Session> session = attach(charSet);
  if (!session->utf8) {
    // A database whose default character set is Unicode is read and written in UTF8, so no
    // character outside Windows-1252 is refused or altered on the way.
    Row row;
    std::string defaultCharSet;
    {
      // The cursor lives in its own block, so it is finished and its transaction closed before the
      // session may be reset below.
      FirebirdCursor cursor(session, "select trim(rdb$character_set_name) from rdb$database", {});
      if (cursor.Fetch(row) && std::holds_alternative<std::string>(row[0]))
        defaultCharSet = Upper(std::get<std::string>(row[0]));
    }
    if (defaultCharSet == kCharacterSetUtf8 || defaultCharSet == "UNICODE_FSS") {
      // The WIN1252 attachment is dropped before the UTF8 one is made, so the database is never
      // attached twice by this connection.
      session.reset();
      session = attach(kCharacterSetUtf8);
    }
  }
  // Limbo resolution gets a DPB with the character set the session actually uses, so any
  // attachment it makes to this database matches it.
  ResolveLimbo(*session, name,
               BuildDpb(Params(), false, session->utf8 ? kCharacterSetUtf8 : charSet));
  // The session is stored only after limbo resolution succeeds, so any failure above leaves
  // Connected() false.
  session_ = std::move(session);
}

void TFirebirdConnection::Close() noexcept {
  session_.reset();
}

bool TFirebirdConnection::Connected() const {
  return session_ != nullptr;
}

Session& TFirebirdConnection::RequireSession() const {
  if (!session_) throw UsageError("A conexão com o banco de dados Firebird não está aberta.");
  return *session_;
}

std::unique_ptr<ICursor> TFirebirdConnection::OpenCursor(const std::string& sql,
                                                         const std::vector<Value>& params) {
  RequireSession();
  try {
    return std::make_unique<FirebirdCursor>(session_, sql, params);
  } catch (const DatabaseError& e) {
    // The statement text is attached to the error, for both preparing and opening the cursor.
    throw e.WithStatement(sql);
  }
}

std::int64_t TFirebirdConnection::Execute(const std::string& sql,
                                          const std::vector<Value>& params) {
  try {
    return ExecuteStatement(sql, params);
  } catch (const DatabaseError& e) {
    throw e.WithStatement(sql);
  }
}

std::int64_t TFirebirdConnection::ExecuteStatement(const std::string& sql,
                                                   const std::vector<Value>& params) {
  Session& session = RequireSession();
  Firebird::IAttachment* attachment = session.attachment.get();
  const StatusHandle& status = session.status;

  // Inside an explicit transaction the statement runs in it and is not committed here.
  Transaction own;
  Firebird::ITransaction* transaction = nullptr;
  // A scope whose handle is already empty is refused, so nothing runs in a finished transaction.
  if (session.explicitTransaction) {
    transaction = session.explicitTransaction->handle.get();
    if (!transaction) throw UsageError("A transação explícita desta conexão já foi encerrada.");
  } else {
    // If anything below throws, the handle's destructor rolls this transaction back, since only
    // the Commit at the end finishes it.
    own = StartTransaction(attachment, status);
    transaction = own.get();
  }
  PreparedStatement statement =
      session.statements.Acquire(attachment, transaction, sql, status, session.utf8);
  const StatementKind kind = statement.Kind();
  ThrowingStatus st(status);

  Metadata inputMetadata(statement->getInputMetadata(&st));
  std::optional<InputMessage> input;
  // An input message is built even for empty params when the statement has placeholders, leaving
  // the check of the count to InputMessage.
  if (!params.empty() || inputMetadata->getCount(&st) > 0)
    input.emplace(inputMetadata.get(), params, BlobContext{attachment, transaction, &status},
                  session.utf8);
  Firebird::IMessageMetadata* inMeta = input ? input->Metadata() : nullptr;
  unsigned char* inBuffer = input ? input->Buffer() : nullptr;

  Metadata outputMetadata(statement->getOutputMetadata(&st));
  const bool hasOutput = outputMetadata->getCount(&st) > 0;
  std::vector<unsigned char> output(hasOutput ? outputMetadata->getMessageLength(&st) : 0);

  std::int64_t affected = 0;
  // Statements returning rows are read to the end and their rows discarded, so affected stays 0
  // for them.
  if (kind == StatementKind::Rows) {
    ResultSet rows(
        statement->openCursor(&st, transaction, inMeta, inBuffer, outputMetadata.get(), 0));
    while (rows->fetchNext(&st, output.data()) == Firebird::IStatus::RESULT_OK) {
    }
    rows->close(&st);
    rows.Release();
  } else {
    statement->execute(&st, transaction, inMeta, inBuffer,
                       hasOutput ? outputMetadata.get() : nullptr,
                       hasOutput ? output.data() : nullptr);
    affected = static_cast<std::int64_t>(statement->getAffectedRecords(&st));
  }
  // The statement is handed back before the commit, so the commit never happens while it is still
  // in use.
  statement.Reset();
  if (own) Commit(own, status);
  return affected;
}

std::unique_ptr<ITransactionScope> TFirebirdConnection::BeginTransaction(TConnection* partner) {
  // The vector is built before RequireSession, but an empty session_ still throws before it is
  // used.
  std::vector<std::shared_ptr<Session>> sessions{session_};
  RequireSession();
  if (partner) {
    // A partner must be another Firebird connection with an open session; its session goes second
    // in the scope.
    auto* other = dynamic_cast<TFirebirdConnection*>(partner);
    if (!other) throw UsageError("Uma transação conjunta precisa de duas conexões Firebird.");
    other->RequireSession();
    sessions.push_back(other->session_);
  }
  return std::make_unique<TransactionScope>(std::move(sessions));
}

}  // namespace lunavia
