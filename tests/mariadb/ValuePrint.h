/*
 * Gives Google Test readable printers for Decimal, Bytes, Date, Time and Timestamp. Because each
 * PrintTo overload sits in namespace lunavia, argument-dependent lookup finds it when a failed
 * expectation prints one of these values.
 */
#pragma once

#include "database/Value.h"

#include <ostream>

// Readable values in the messages of failed expectations.
namespace lunavia {

inline void PrintTo(const Decimal& value, std::ostream* out) {
  *out << "Decimal{" << value.text << "}";
}

// Prints the length, then at most the first 16 bytes as two lowercase hex digits each, ending with
// ... when more bytes exist. For example, the three bytes 0, 1, 2 print as Bytes{3:000102}.
inline void PrintTo(const Bytes& value, std::ostream* out) {
  static const char* const hex = "0123456789abcdef";
  *out << "Bytes{" << value.data.size() << ":";
  for (std::size_t i = 0; i < value.data.size() && i < 16; ++i) {
    const auto byte = static_cast<unsigned char>(value.data[i]);
    *out << hex[byte >> 4] << hex[byte & 15];
  }
  *out << (value.data.size() > 16 ? "...}" : "}");
}

inline void PrintTo(const Date& value, std::ostream* out) {
  *out << "Date{" << value.year << "," << value.month << "," << value.day << "}";
}

inline void PrintTo(const Time& value, std::ostream* out) {
  *out << "Time{" << value.hour << "," << value.minute << "," << value.second << ","
       << value.fraction << "}";
}

// Uses the Date and Time printers, so a timestamp shows both parts in their own braces.
inline void PrintTo(const Timestamp& value, std::ostream* out) {
  *out << "Timestamp{";
  PrintTo(value.date, out);
  *out << " ";
  PrintTo(value.time, out);
  *out << "}";
}

}  // namespace lunavia
