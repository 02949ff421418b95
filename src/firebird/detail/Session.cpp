#include "Session.h"

#include <vector>

namespace lunavia::firebird {

namespace {

constexpr int kLockTimeoutSeconds = 60;

}  // namespace

const std::vector<unsigned char>& TransactionParameters() {
  static const std::vector<unsigned char> tpb = [] {
    StatusHandle handle;
    ThrowingStatus st(handle);
    XpbBuilder builder(Util()->getXpbBuilder(&st, Firebird::IXpbBuilder::TPB, nullptr, 0));
    builder->insertTag(&st, isc_tpb_write);
    builder->insertTag(&st, isc_tpb_read_committed);
    builder->insertTag(&st, isc_tpb_rec_version);
    builder->insertTag(&st, isc_tpb_wait);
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

}  // namespace lunavia::firebird
