#pragma once

#include "Session.h"
#include "database/Value.h"

#include <vector>

namespace lunavia::firebird {

/// The input message of one execution: the server's parameter description adjusted to the
/// kinds of the given values, and the buffer holding them. Texts and binary values bound to a
/// blob parameter are written into new blobs of `blobs.transaction` while building. Texts
/// travel as UTF8 on a UTF8 attachment (`utf8`), otherwise as WIN1252 (see AttachmentText).
class InputMessage {
public:
  InputMessage(Firebird::IMessageMetadata* serverMetadata, const std::vector<Value>& values,
               const BlobContext& blobs, bool utf8);

  Firebird::IMessageMetadata* Metadata() const { return metadata_.get(); }
  unsigned char* Buffer() { return buffer_.data(); }

private:
  firebird::Metadata metadata_;
  std::vector<unsigned char> buffer_;
};

}  // namespace lunavia::firebird
