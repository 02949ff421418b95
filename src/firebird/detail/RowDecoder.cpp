/*
 * Turns fetched output messages into rows of typed values. The constructor reads the output
 * metadata once and keeps, index-aligned, a Column description and a Field that says where each
 * value and its NULL indicator sit in the message and how to read them; Decode then walks those
 * fields for each message. Scaled integers become exact decimal text, text becomes UTF-8 by its
 * column's character set, and blobs are read through the BlobContext into one buffer reused across
 * rows.
 */
#include "RowDecoder.h"

#include "Buffer.h"
#include "Text.h"

#include <charconv>

namespace lunavia::firebird {

namespace {

// Bytes per character of the character sets a message can carry.
unsigned BytesPerChar(unsigned charSet) {
  // Divisor that turns a column's byte length into its size in characters; any set not listed
  // counts one byte per character.
  switch (charSet) {
    case 3:  // UNICODE_FSS
      return 3;
    case 4:   // UTF8
    case 69:  // GB18030
      return 4;
    case 5:   // SJIS_0208
    case 6:   // EUCJ_0208
    case 44:  // KSC_5601
    case 56:  // BIG_5
    case 57:  // GB_2312
    case 67:  // GBK
    case 68:  // CP943C
      return 2;
    default:
      return 1;
  }
}

// The value slot of a given kind, reusing what the slot already holds.
template <class T>
T& Slot(Value& v) {
  // When the value already holds a T, that object (and so its string capacity) is reused;
  // otherwise the variant switches to a default-constructed T.
  if (auto* p = std::get_if<T>(&v)) return *p;
  return v.emplace<T>();
}

std::string TrimBlanks(const char* s) {
  // A null alias gives an empty name; "  ID  " gives "ID", and an all-blank alias gives an empty
  // string.
  std::string text(s ? s : "");
  const auto end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
  const auto begin = text.find_first_not_of(' ');
  return begin == std::string::npos ? std::string() : text.substr(begin);
}

Date DecodeDate(ISC_DATE d) {
  unsigned y, m, day;
  Util()->decodeDate(d, &y, &m, &day);
  return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(day)};
}

Time DecodeTime(ISC_TIME t) {
  unsigned h, m, s, f;
  Util()->decodeTime(t, &h, &m, &s, &f);
  return {static_cast<int>(h), static_cast<int>(m), static_cast<int>(s), static_cast<int>(f)};
}

}  // namespace

void FormatScaled(std::string& out, std::int64_t value, int digits) {
  out.clear();
  const bool negative = value < 0;
  // Negating in unsigned arithmetic gives the magnitude of every int64, including the minimum,
  // whose signed negation would overflow.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char buffer[24];
  // 24 chars hold the at most 20 digits of a 64-bit magnitude; to_chars writes no terminator, so
  // the length comes from its end pointer.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
  const std::size_t length = static_cast<std::size_t>(end - buffer);
  if (negative) out.push_back('-');
  // No point when digits is zero or negative: 7 with digits -2 gives "700", while zero stays "0"
  // and gets no zeros appended.
  if (digits <= 0) {
    out.append(buffer, length);
    if (magnitude != 0) out.append(static_cast<std::size_t>(-digits), '0');
    return;
  }
  const auto frac = static_cast<std::size_t>(digits);
  // Too few digits for the fraction: the integer part is 0 and the fraction is zero-padded on the
  // left, so 5 with digits 3 gives "0.005".
  if (length <= frac) {
    out.append("0.");
    out.append(frac - length, '0');
    out.append(buffer, length);
  } else {
    // Otherwise the point splits the digits: -12345 with digits 2 gives "-123.45".
    out.append(buffer, length - frac);
    out.push_back('.');
    out.append(buffer + length - frac, frac);
  }
}

RowDecoder::RowDecoder(Firebird::IMessageMetadata* metadata, const StatusHandle& status,
                       bool utf8) {
  ThrowingStatus st(status);
  const unsigned count = metadata->getCount(&st);
  columns_.reserve(count);
  fields_.reserve(count);
  // fields_[i] decodes the value that columns_[i] describes; both vectors are filled in the same
  // order.
  for (unsigned i = 0; i < count; ++i) {
    const unsigned type = metadata->getType(&st, i);
    const int subType = metadata->getSubType(&st, i);
    const unsigned length = metadata->getLength(&st, i);
    const int scale = metadata->getScale(&st, i);
    const unsigned charSet = metadata->getCharSet(&st, i);

    Column column;
    const std::string alias = TrimBlanks(metadata->getAlias(&st, i));
    AssignText(column.name, alias.data(), alias.size(), utf8 ? kCharSetUtf8 : kCharSetWin1252);
    column.nullable = metadata->isNullable(&st, i);

    // A type not handled below stays Other and always decodes as NULL.
    Field field{
        Kind::Other, metadata->getOffset(&st, i), metadata->getNullOffset(&st, i), length, 0,
        charSet};
    const bool scaled = scale != 0;
    switch (type) {
      case SQL_SHORT:
        field.kind = scaled ? Kind::ScaledShort : Kind::Short;
        column.type = scaled ? SqlType::Numeric : SqlType::SmallInt;
        break;
      case SQL_LONG:
        field.kind = scaled ? Kind::ScaledLong : Kind::Long;
        column.type = scaled ? SqlType::Numeric : SqlType::Integer;
        break;
      case SQL_INT64:
        field.kind = scaled ? Kind::ScaledInt64 : Kind::Int64;
        column.type = scaled ? SqlType::Numeric : SqlType::BigInt;
        break;
      case SQL_FLOAT:
        field.kind = Kind::Float;
        column.type = SqlType::Float;
        break;
      case SQL_DOUBLE:
      case SQL_D_FLOAT:
        field.kind = Kind::Double;
        column.type = SqlType::Double;
        break;
      case SQL_TEXT:
        field.kind = charSet == kCharSetOctets ? Kind::FixedBinary : Kind::Char;
        column.type = charSet == kCharSetOctets ? SqlType::Binary : SqlType::Char;
        // Size in characters: a 40-byte UTF8 column gives 10.
        column.size = static_cast<int>(length / BytesPerChar(charSet));
        break;
      case SQL_VARYING:
        field.kind = charSet == kCharSetOctets ? Kind::VarBinary : Kind::VarChar;
        column.type = charSet == kCharSetOctets ? SqlType::Binary : SqlType::VarChar;
        column.size = static_cast<int>(length / BytesPerChar(charSet));
        break;
      case SQL_BLOB:
        field.kind = subType == 1 ? Kind::TextBlob : Kind::BinaryBlob;
        column.type = subType == 1 ? SqlType::TextBlob : SqlType::BinaryBlob;
        break;
      case SQL_TYPE_DATE:
        field.kind = Kind::Date;
        column.type = SqlType::Date;
        break;
      case SQL_TYPE_TIME:
        field.kind = Kind::Time;
        column.type = SqlType::Time;
        break;
      case SQL_TIMESTAMP:
        field.kind = Kind::Timestamp;
        column.type = SqlType::Timestamp;
        break;
      case SQL_BOOLEAN:
        field.kind = Kind::Boolean;
        column.type = SqlType::Boolean;
        break;
      default:
        break;
    }
    // A negative scale counts digits after the point: scale -2 gives digits 2, so a stored 1234
    // reads as "12.34".
    if (column.type == SqlType::Numeric) {
      field.digits = -scale;
      column.scale = -scale;
    }
    columns_.push_back(std::move(column));
    fields_.push_back(field);
  }
  messageLength_ = metadata->getMessageLength(&st);
}

// Each value is read at its recorded offset, so `message` must follow the layout of the metadata
// this decoder was built from.
void RowDecoder::Decode(const unsigned char* message, Row& row, const BlobContext& blobs) {
  row.resize(fields_.size());
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const Field& f = fields_[i];
    Value& v = row[i];
    // A nonzero 16-bit NULL indicator makes the value NULL without reading its data bytes.
    if (Load<std::int16_t>(message + f.nullOffset) != 0) {
      v = std::monostate{};
      continue;
    }
    const unsigned char* p = message + f.offset;
    switch (f.kind) {
      case Kind::Short:
        v = static_cast<std::int64_t>(Load<std::int16_t>(p));
        break;
      case Kind::Long:
        v = static_cast<std::int64_t>(Load<std::int32_t>(p));
        break;
      case Kind::Int64:
        v = Load<std::int64_t>(p);
        break;
      case Kind::ScaledShort:
        // Through Slot the Decimal keeps its text storage from row to row; FormatScaled clears it
        // before writing.
        FormatScaled(Slot<Decimal>(v).text, Load<std::int16_t>(p), f.digits);
        break;
      case Kind::ScaledLong:
        FormatScaled(Slot<Decimal>(v).text, Load<std::int32_t>(p), f.digits);
        break;
      case Kind::ScaledInt64:
        FormatScaled(Slot<Decimal>(v).text, Load<std::int64_t>(p), f.digits);
        break;
      case Kind::Float:
        v = static_cast<double>(Load<float>(p));
        break;
      case Kind::Double:
        v = Load<double>(p);
        break;
      case Kind::Char: {
        // CHAR is blank-padded to its byte length; trailing blanks are dropped, so an all-blank
        // value becomes an empty string.
        std::size_t n = f.length;
        const char* text = reinterpret_cast<const char*>(p);
        while (n > 0 && text[n - 1] == ' ') --n;
        AssignText(Slot<std::string>(v), text, n, f.charSet);
        break;
      }
      case Kind::VarChar:
        // A 16-bit byte count precedes the VARCHAR's bytes.
        AssignText(Slot<std::string>(v), reinterpret_cast<const char*>(p + 2),
                   Load<std::uint16_t>(p), f.charSet);
        break;
      case Kind::FixedBinary:
        Slot<Bytes>(v).data.assign(reinterpret_cast<const char*>(p), f.length);
        break;
      case Kind::VarBinary:
        Slot<Bytes>(v).data.assign(reinterpret_cast<const char*>(p + 2), Load<std::uint16_t>(p));
        break;
      case Kind::TextBlob:
      case Kind::BinaryBlob:
        // The message holds only the blob id; the content is read now, in the statement's
        // transaction.
        ReadBlob(p, f.kind == Kind::TextBlob, f.charSet, v, blobs);
        break;
      case Kind::Date:
        v = DecodeDate(Load<ISC_DATE>(p));
        break;
      case Kind::Time:
        v = DecodeTime(Load<ISC_TIME>(p));
        break;
      case Kind::Timestamp: {
        const auto ts = Load<ISC_TIMESTAMP>(p);
        v = Timestamp{DecodeDate(ts.timestamp_date), DecodeTime(ts.timestamp_time)};
        break;
      }
      case Kind::Boolean:
        v = *p != 0;
        break;
      case Kind::Other:
        v = std::monostate{};
        break;
    }
  }
}

// Replaces the value with the whole blob whose id sits in the message: a UTF-8 string for text,
// Bytes otherwise.
void RowDecoder::ReadBlob(const unsigned char* idBytes, bool text, unsigned charSet, Value& value,
                          const BlobContext& blobs) {
  ThrowingStatus st(*blobs.status);
  ISC_QUAD id = Load<ISC_QUAD>(idBytes);
  Blob blob(blobs.attachment->openBlob(&st, blobs.transaction, &id, 0, nullptr));
  std::string* target = text ? &Slot<std::string>(value) : &Slot<Bytes>(value).data;
  target->clear();
  // Allocated on the first blob and reused for every later one.
  if (blobBuffer_.size() < kBlobChunk) blobBuffer_.resize(kBlobChunk);
  for (;;) {
    unsigned got = 0;
    const int result = blob->getSegment(&st, kBlobChunk, blobBuffer_.data(), &got);
    // Reading stops at no data; a segment longer than the chunk arrives over several reads, each
    // appending its `got` bytes.
    if (result == Firebird::IStatus::RESULT_NO_DATA) break;
    if (text) {
      // Converting chunk by chunk is exact: Windows-1252 converts byte by byte, and UTF-8 is
      // appended raw, so a character split between chunks joins again in `target`.
      AppendText(*target, blobBuffer_.data(), got, charSet);
    } else {
      target->append(blobBuffer_.data(), got);
    }
  }
  Close(blob, *blobs.status);
}

}  // namespace lunavia::firebird
