#include "Api.h"

#include "FirebirdError.h"

#include <locale.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <string>

namespace lunavia::firebird {

namespace {

// The embedded engine keeps its lock files in /tmp/firebird unless FIREBIRD_LOCK names another
// folder. That folder belongs to whoever created it first (root, or the "firebird" user of an
// installed server) and is closed to everyone else; a process that cannot use it gets a folder
// of its own user instead. Engines with different lock folders still never share a database:
// each one holds the database file locked for itself.
void ChooseLockFolder() {
  if (std::getenv("FIREBIRD_LOCK")) return;
  if (access("/tmp/firebird", R_OK | W_OK | X_OK) == 0 || errno == ENOENT) return;
  const std::string own = "/tmp/firebird-" + std::to_string(getuid());
  setenv("FIREBIRD_LOCK", own.c_str(), 0);
}

}  // namespace

Firebird::IMaster* Master() {
  static Firebird::IMaster* const master = [] {
    ChooseLockFolder();
    return Firebird::fb_get_master_interface();
  }();
  return master;
}

Firebird::IUtil* Util() {
  static Firebird::IUtil* const util = Master()->getUtilInterface();
  return util;
}

namespace {

locale_t Utf8Locale() {
  static const locale_t utf8 = [] {
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8", "pt_BR.UTF-8"}) {
      if (locale_t l = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr))) return l;
    }
    return static_cast<locale_t>(nullptr);
  }();
  return utf8;
}

}  // namespace

Utf8LocaleScope::Utf8LocaleScope() : previous_(Utf8Locale() ? uselocale(Utf8Locale()) : nullptr) {}

Utf8LocaleScope::~Utf8LocaleScope() {
  if (previous_) uselocale(static_cast<locale_t>(previous_));
}

StatusHandle::StatusHandle() : status_(Master()->getStatus()) {}

StatusHandle::~StatusHandle() {
  if (status_) status_->dispose();
}

StatusHandle& StatusHandle::operator=(StatusHandle&& other) noexcept {
  if (this != &other) {
    if (status_) status_->dispose();
    status_ = std::exchange(other.status_, nullptr);
  }
  return *this;
}

void ThrowingStatus::checkException(ThrowingStatus* status) {
  if (status->dirty && (status->getState() & Firebird::IStatus::STATE_ERRORS))
    throw MakeDatabaseError(status->status);
}

namespace {

// Runs the graceful close of a handle on a status of its own; the caller releases the object
// when it fails (a successful close releases it already).
template <class Close>
bool TryClose(Close close) noexcept {
  try {
    StatusHandle handle;
    CheckingStatus status(handle);
    close(&status);
    return !status.Failed();
  } catch (...) {
    return false;
  }
}

}  // namespace

void AttachmentTraits::Dispose(Firebird::IAttachment* p) noexcept {
  if (!TryClose([p](CheckingStatus* s) { p->detach(s); })) p->release();
}

void TransactionTraits::Dispose(Firebird::ITransaction* p) noexcept {
  if (!TryClose([p](CheckingStatus* s) { p->rollback(s); })) p->release();
}

void StatementTraits::Dispose(Firebird::IStatement* p) noexcept {
  if (!TryClose([p](CheckingStatus* s) { p->free(s); })) p->release();
}

void ResultSetTraits::Dispose(Firebird::IResultSet* p) noexcept {
  if (!TryClose([p](CheckingStatus* s) { p->close(s); })) p->release();
}

void BlobTraits::Dispose(Firebird::IBlob* p) noexcept {
  if (!TryClose([p](CheckingStatus* s) { p->cancel(s); })) p->release();
}

void Commit(Transaction& transaction, const StatusHandle& status) {
  ThrowingStatus st(status);
  transaction->commit(&st);
  transaction.Release();
}

void Close(Blob& blob, const StatusHandle& status) {
  ThrowingStatus st(status);
  blob->close(&st);
  blob.Release();
}

}  // namespace lunavia::firebird
