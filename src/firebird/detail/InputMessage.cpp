/*
 * Builds the input message for one statement execution in three passes. First it plans each
 * parameter in a ParamPlan, choosing a message type from the kind of the given value and, for
 * booleans and integers, from the type the server described. Next it rewrites the server's
 * metadata through a builder for every retyped slot. Last it lays the values out at the offsets of
 * that new metadata, writing blob parameters into new blobs as it goes. The date, time and decimal
 * helpers validate or convert values before any buffer is filled.
 */
#include "InputMessage.h"

#include "Buffer.h"
#include "Text.h"

#include <algorithm>
#include <string>
#include <type_traits>

namespace lunavia::firebird {

namespace {

// Largest text or binary value sent as VARYING; a longer one is accepted only by a blob parameter.
constexpr unsigned kMaxVarChar = 32765;

// How one parameter travels: the message type chosen for its value and the value itself.
struct ParamPlan {
  bool null = false;
  // retype stays false for null values and for values bound to a blob parameter, whose slot keeps
  // the server's own blob type.
  bool retype = false;  // false: the server's own description is kept
  bool blob = false;
  unsigned type = 0;
  int subType = 0;
  unsigned length = 0;
  int scale = 0;
  unsigned charSet = 0;
  // integer carries INT64 and BOOLEAN values and a decimal's scaled mantissa. date and time serve
  // DATE, TIME and TIMESTAMP. bytes holds VARYING text and blob contents.
  std::int64_t integer = 0;
  double real = 0;
  ISC_DATE date = 0;
  ISC_TIME time = 0;
  std::string bytes;
};

void SetType(ParamPlan& s, unsigned type, unsigned length, int scale = 0, unsigned charSet = 0) {
  s.retype = true;
  s.type = type;
  s.length = length;
  s.scale = scale;
  s.charSet = charSet;
}

int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian leap rule: 2000 and 2024 are leap years and 1900 is not, so February 1900 has 28
  // days.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

std::string Position(std::size_t index) {
  // Parameters are numbered from 1 in messages to the user.
  return std::to_string(index + 1);
}

ISC_DATE EncodeDate(const Date& d, std::size_t index) {
  // The month is checked before DaysInMonth is called, so its table is never indexed out of range.
  if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 ||
      d.day > DaysInMonth(d.year, d.month))
    throw UsageError("Data inválida no parâmetro " + Position(index) + ": " +
                     std::to_string(d.year) + "-" + std::to_string(d.month) + "-" +
                     std::to_string(d.day));
  return Util()->encodeDate(static_cast<unsigned>(d.year), static_cast<unsigned>(d.month),
                            static_cast<unsigned>(d.day));
}

ISC_TIME EncodeTime(const Time& t, std::size_t index) {
  // fraction is in ten-thousandths of a second, the unit encodeTime takes, hence the 9999 limit.
  if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59 ||
      t.fraction < 0 || t.fraction > 9999)
    throw UsageError("Hora inválida no parâmetro " + Position(index) + ": " +
                     std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" +
                     std::to_string(t.second) + "." + std::to_string(t.fraction));
  return Util()->encodeTime(static_cast<unsigned>(t.hour), static_cast<unsigned>(t.minute),
                            static_cast<unsigned>(t.second), static_cast<unsigned>(t.fraction));
}

// Reads "[-+]digits[.digits]" into a scaled 64-bit integer; false when the text has another
// form or does not fit (the server then converts the text itself).
bool ParseDecimal(const std::string& text, std::int64_t& mantissa, int& digits) {
  std::size_t i = 0;
  bool negative = false;
  // Only a single leading sign is accepted; a sign anywhere else fails the digit check.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::uint64_t magnitude = 0;
  bool any = false;
  bool point = false;
  digits = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return false;
    any = true;
    // Overflow while accumulating digits, in the integer or the fraction part, rejects the text
    // instead of wrapping.
    if (__builtin_mul_overflow(magnitude, 10u, &magnitude) ||
        __builtin_add_overflow(magnitude, static_cast<unsigned>(c - '0'), &magnitude))
      return false;
    if (point) ++digits;
  }
  // Texts with no digit at all, such as "-" or ".", are rejected, and so are those with more than
  // 18 fraction digits.
  if (!any || digits > 18) return false;
  // A negative value may reach one more than the positive limit because -9223372036854775808 fits
  // in an int64. For example, "-12.50" gives magnitude 1250, digits 2 and mantissa -1250, which is
  // sent later with scale -2.
  const std::uint64_t limit = negative ? 9223372036854775808ull : 9223372036854775807ull;
  if (magnitude > limit) return false;
  mantissa =
      negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  return true;
}

bool IsExactInteger(unsigned type, int scale) {
  return (type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64) && scale == 0;
}

// Creates a blob in the context's transaction, writes it in pieces of at most kBlobChunk, closes
// it and stores its id at target. A 70000-byte value goes in pieces of 32768, 32768 and 4464. If a
// write throws, the Blob owner cancels the half-written blob.
void WriteBlob(const std::string& bytes, unsigned char* target, const BlobContext& blobs) {
  ThrowingStatus st(*blobs.status);
  ISC_QUAD id{};
  Blob blob(blobs.attachment->createBlob(&st, blobs.transaction, &id, 0, nullptr));
  for (std::size_t done = 0; done < bytes.size(); done += kBlobChunk) {
    const auto n = static_cast<unsigned>(std::min<std::size_t>(kBlobChunk, bytes.size() - done));
    blob->putSegment(&st, n, bytes.data() + done);
  }
  Close(blob, *blobs.status);
  Store(target, id);
}

}  // namespace

InputMessage::InputMessage(Firebird::IMessageMetadata* serverMetadata,
                           const std::vector<Value>& values, const BlobContext& blobs, bool utf8) {
  ThrowingStatus st(*blobs.status);
  const unsigned count = serverMetadata->getCount(&st);
  // The counts must match exactly, so extra values are rejected as well as missing ones.
  if (values.size() != count)
    throw UsageError("O comando tem " + std::to_string(count) + " parâmetro(s) \"?\", mas " +
                     std::to_string(values.size()) + " valor(es) foram informados.");

  std::vector<ParamPlan> slots(count);
  for (unsigned i = 0; i < count; ++i) {
    ParamPlan& s = slots[i];
    const unsigned serverType = serverMetadata->getType(&st, i);
    const int serverScale = serverMetadata->getScale(&st, i);
    const bool toBlob = serverType == SQL_BLOB;
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::monostate>) {
            s.null = true;
          } else if constexpr (std::is_same_v<T, bool>) {
            // A bool bound to an unscaled integer parameter travels as INT64 0 or 1; anywhere else
            // it is sent as BOOLEAN for the server to convert.
            if (IsExactInteger(serverType, serverScale)) {
              SetType(s, SQL_INT64, 8);
              s.integer = v ? 1 : 0;
            } else {
              SetType(s, SQL_BOOLEAN, 1);
              s.integer = v ? 1 : 0;
            }
          } else if constexpr (std::is_same_v<T, std::int64_t>) {
            // An integer bound to a BOOLEAN parameter is sent as BOOLEAN, with any non-zero value
            // becoming 1.
            if (serverType == SQL_BOOLEAN) {
              SetType(s, SQL_BOOLEAN, 1);
              s.integer = v != 0 ? 1 : 0;
            } else {
              SetType(s, SQL_INT64, 8);
              s.integer = v;
            }
          } else if constexpr (std::is_same_v<T, double>) {
            SetType(s, SQL_DOUBLE, 8);
            s.real = v;
          } else if constexpr (std::is_same_v<T, Decimal>) {
            int digits = 0;
            // A decimal that fits is sent exactly as a scaled INT64; otherwise its text goes as
            // WIN1252 VARYING and the server converts it.
            if (ParseDecimal(v.text, s.integer, digits)) {
              SetType(s, SQL_INT64, 8, -digits);
            } else {
              s.bytes = v.text;
              SetType(s, SQL_VARYING,
                      static_cast<unsigned>(std::max<std::size_t>(1, s.bytes.size())), 0,
                      kCharSetWin1252);
            }
          } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, Bytes>) {
            constexpr bool text = std::is_same_v<T, std::string>;
            if constexpr (text) {
              // Text goes through AttachmentText for the attachment's character set, and the
              // length limit below applies to the resulting bytes.
              s.bytes = AttachmentText(v, utf8);
            } else {
              s.bytes = v.data;
            }
            if (toBlob) {
              s.blob = true;
            } else {
              if (s.bytes.size() > kMaxVarChar)
                throw UsageError("Valor longo demais para o parâmetro " + Position(i) + ": " +
                                 std::to_string(s.bytes.size()) + " bytes.");
              // The declared length is at least 1, even for an empty value. Text is tagged UTF8 or
              // WIN1252 to match the attachment, and binary data is tagged OCTETS.
              SetType(s, SQL_VARYING,
                      static_cast<unsigned>(std::max<std::size_t>(1, s.bytes.size())), 0,
                      text ? (utf8 ? kCharSetUtf8 : kCharSetWin1252) : kCharSetOctets);
            }
          } else if constexpr (std::is_same_v<T, Date>) {
            SetType(s, SQL_TYPE_DATE, sizeof(ISC_DATE));
            s.date = EncodeDate(v, i);
          } else if constexpr (std::is_same_v<T, Time>) {
            SetType(s, SQL_TYPE_TIME, sizeof(ISC_TIME));
            s.time = EncodeTime(v, i);
          } else if constexpr (std::is_same_v<T, Timestamp>) {
            SetType(s, SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP));
            s.date = EncodeDate(v.date, i);
            s.time = EncodeTime(v.time, i);
          }
        },
        values[i]);
  }

  {
    // The builder starts from the server's description, so slots that are not retyped keep their
    // types. Its scope releases it once the new metadata exists.
    MetadataBuilder builder(serverMetadata->getBuilder(&st));
    for (unsigned i = 0; i < count; ++i) {
      const ParamPlan& s = slots[i];
      if (!s.retype) continue;
      builder->setType(&st, i, s.type);
      builder->setSubType(&st, i, s.subType);
      builder->setLength(&st, i, s.length);
      builder->setScale(&st, i, s.scale);
      builder->setCharSet(&st, i, s.charSet);
    }
    metadata_ = firebird::Metadata(builder->getMetadata(&st));
  }

  // Offsets are taken from the rebuilt metadata, not from the server's, because retyping changes
  // slot sizes and positions.
  buffer_.assign(metadata_->getMessageLength(&st), 0);
  for (unsigned i = 0; i < count; ++i) {
    const ParamPlan& s = slots[i];
    unsigned char* p = buffer_.data() + metadata_->getOffset(&st, i);
    // Every slot's null indicator is written: -1 for null and 0 otherwise.
    Store<std::int16_t>(buffer_.data() + metadata_->getNullOffset(&st, i), s.null ? -1 : 0);
    if (s.null) continue;
    // A blob slot receives the id of a freshly written blob in place of the data.
    if (s.blob) {
      WriteBlob(s.bytes, p, blobs);
      continue;
    }
    switch (s.type) {
      case SQL_BOOLEAN:
        *p = static_cast<unsigned char>(s.integer);
        break;
      case SQL_INT64:
        Store(p, s.integer);
        break;
      case SQL_DOUBLE:
        Store(p, s.real);
        break;
      case SQL_VARYING:
        // A VARYING slot holds a 16-bit byte count followed by the bytes themselves.
        Store(p, static_cast<std::uint16_t>(s.bytes.size()));
        std::memcpy(p + 2, s.bytes.data(), s.bytes.size());
        break;
      case SQL_TYPE_DATE:
        Store(p, s.date);
        break;
      case SQL_TYPE_TIME:
        Store(p, s.time);
        break;
      case SQL_TIMESTAMP:
        Store(p, ISC_TIMESTAMP{s.date, s.time});
        break;
      default:
        break;
    }
  }
}

}  // namespace lunavia::firebird
