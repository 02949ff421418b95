#pragma once

#include "Session.h"
#include "database/Column.h"
#include "database/Value.h"

#include <string>
#include <vector>

namespace lunavia::firebird {

/// Decodes rows of one output message. Built once per statement from its output metadata;
/// Decode makes no metadata calls.
class RowDecoder {
public:
  /// `utf8`: the attachment's character set is UTF8 (names come as UTF-8). Text values are
  /// read by the character set of their own column.
  RowDecoder(Firebird::IMessageMetadata* metadata, const StatusHandle& status, bool utf8);

  const std::vector<Column>& Columns() const { return columns_; }
  unsigned MessageLength() const { return messageLength_; }

  /// Fills `row` (resized to the column count) from one fetched message. Values already in
  /// `row` lend their storage to the new ones of the same kind.
  void Decode(const unsigned char* message, Row& row, const BlobContext& blobs);

private:
  enum class Kind {
    Short,
    Long,
    Int64,
    ScaledShort,
    ScaledLong,
    ScaledInt64,
    Float,
    Double,
    Char,
    VarChar,
    FixedBinary,
    VarBinary,
    TextBlob,
    BinaryBlob,
    Date,
    Time,
    Timestamp,
    Boolean,
    Other
  };
  struct Field {
    Kind kind;
    unsigned offset;
    unsigned nullOffset;
    unsigned length;
    int digits;  // digits after the point of a scaled integer
    unsigned charSet;
  };

  void ReadBlob(const unsigned char* id, bool text, unsigned charSet, Value& value,
                const BlobContext& blobs);

  std::vector<Column> columns_;
  std::vector<Field> fields_;
  unsigned messageLength_ = 0;
  std::string blobBuffer_;
};

/// Exact decimal text of a scaled integer: `value` × 10^-digits ("-922337203685477.5808").
void FormatScaled(std::string& out, std::int64_t value, int digits);

}  // namespace lunavia::firebird
