#pragma once

// Thin layer over the Firebird OO API: the process-wide entry points, a status wrapper that
// turns every failed call into a DatabaseError, and one move-only owner per kind of handle.
// Nothing outside src/firebird includes this header.

#include "database/DatabaseError.h"

#include <firebird/Interface.h>

#include <utility>

namespace lunavia::firebird {

/// The process-wide master interface (never released).
Firebird::IMaster* Master();
/// The process-wide utility interface (never released).
Firebird::IUtil* Util();

/// While alive, gives the calling thread a UTF-8 character type. The client library converts
/// database file names from UTF-8 through the character set of the locale in force the first
/// time it converts one, and keeps that choice for the life of the process; the program's file
/// names are UTF-8 whatever the process locale is. Nothing else in the process is affected.
class Utf8LocaleScope {
public:
  Utf8LocaleScope();
  ~Utf8LocaleScope();
  Utf8LocaleScope(const Utf8LocaleScope&) = delete;
  Utf8LocaleScope& operator=(const Utf8LocaleScope&) = delete;

private:
  void* previous_;
};

/// Owns one IStatus (disposed on destruction). Move-only.
class StatusHandle {
public:
  StatusHandle();
  ~StatusHandle();
  StatusHandle(StatusHandle&& other) noexcept : status_(std::exchange(other.status_, nullptr)) {}
  StatusHandle& operator=(StatusHandle&& other) noexcept;
  StatusHandle(const StatusHandle&) = delete;
  StatusHandle& operator=(const StatusHandle&) = delete;

  Firebird::IStatus* get() const { return status_; }

private:
  Firebird::IStatus* status_;
};

/// Status argument for OO API calls: after each call that reported an error it throws the
/// DatabaseError built by MakeDatabaseError. Cheap to construct on the stack over a StatusHandle.
class ThrowingStatus final : public Firebird::BaseStatusWrapper<ThrowingStatus> {
public:
  explicit ThrowingStatus(const StatusHandle& handle) : BaseStatusWrapper(handle.get()) {}
  static void checkException(ThrowingStatus* status);
};

/// Status argument for calls whose failure the caller inspects itself (clean-up paths,
/// classification of errors). Never throws.
class CheckingStatus final : public Firebird::BaseStatusWrapper<CheckingStatus> {
public:
  explicit CheckingStatus(const StatusHandle& handle) : BaseStatusWrapper(handle.get()) {}
  static void checkException(CheckingStatus*) {}
  bool Failed() const { return (getState() & Firebird::IStatus::STATE_ERRORS) != 0; }
  Firebird::IStatus* Raw() const { return status; }
};

/// Move-only owner of one OO API object. `Traits::Dispose(T*)` releases it without throwing
/// (graceful close first, plain release when that fails).
template <class T, class Traits>
class Handle {
public:
  Handle() = default;
  explicit Handle(T* p) : p_(p) {}
  ~Handle() { Reset(); }
  Handle(Handle&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Reset();
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

  /// Gives up ownership without releasing; for calls that release the object on success.
  T* Release() { return std::exchange(p_, nullptr); }
  void Reset() noexcept {
    if (p_) Traits::Dispose(std::exchange(p_, nullptr));
  }

private:
  T* p_ = nullptr;
};

struct AttachmentTraits {
  static void Dispose(Firebird::IAttachment* p) noexcept;  ///< detach
};
struct TransactionTraits {
  static void Dispose(Firebird::ITransaction* p) noexcept;  ///< roll back
};
struct StatementTraits {
  static void Dispose(Firebird::IStatement* p) noexcept;  ///< free
};
struct ResultSetTraits {
  static void Dispose(Firebird::IResultSet* p) noexcept;  ///< close
};
struct BlobTraits {
  static void Dispose(Firebird::IBlob* p) noexcept;  ///< cancel (a blob being written is dropped)
};
struct ReferenceTraits {
  static void Dispose(Firebird::IReferenceCounted* p) noexcept { p->release(); }
};
struct XpbTraits {
  static void Dispose(Firebird::IXpbBuilder* p) noexcept { p->dispose(); }
};

using Attachment = Handle<Firebird::IAttachment, AttachmentTraits>;
using Transaction = Handle<Firebird::ITransaction, TransactionTraits>;
using Statement = Handle<Firebird::IStatement, StatementTraits>;
using ResultSet = Handle<Firebird::IResultSet, ResultSetTraits>;
using Blob = Handle<Firebird::IBlob, BlobTraits>;
using Metadata = Handle<Firebird::IMessageMetadata, ReferenceTraits>;
using MetadataBuilder = Handle<Firebird::IMetadataBuilder, ReferenceTraits>;
using XpbBuilder = Handle<Firebird::IXpbBuilder, XpbTraits>;

/// Commits and gives up the transaction; on failure it stays owned (and is rolled back later).
void Commit(Transaction& transaction, const StatusHandle& status);
/// Closes a finished blob and gives it up.
void Close(Blob& blob, const StatusHandle& status);

}  // namespace lunavia::firebird
