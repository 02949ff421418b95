/*
 * Converts text between the program's UTF-8 and the bytes of the database's character sets.
 * Windows-1252 bytes become UTF-8 through a 256-entry table built once from the program's codec,
 * and the Assign variants clear and then append; AttachmentText goes the other way, producing
 * Windows-1252 bytes for a non-UTF8 attachment and refusing any character it cannot hold.
 */
#include "Text.h"

#include "Buffer.h"
#include "database/DatabaseError.h"

#include "strings/Utf8.h"
#include "strings/Win1252.h"

#include <array>
#include <cstdio>

namespace lunavia::firebird {

namespace {

// The UTF-8 bytes of every Windows-1252 byte, taken once from the program's codec.
struct Encoded {
  unsigned char length = 0;
  char bytes[4] = {};
};

const std::array<Encoded, 256>& Table() {
  static const std::array<Encoded, 256> table = [] {
    std::array<Encoded, 256> t{};
    for (int b = 0; b < 256; ++b) {
      std::string utf;
      utf8::Append(utf, Win1252::ToCodePoint(static_cast<unsigned char>(b)));
      t[b].length = static_cast<unsigned char>(utf.size());
      // At most four bytes of each encoding are copied, the size of `bytes`.
      for (std::size_t k = 0; k < utf.size() && k < 4; ++k) t[b].bytes[k] = utf[k];
    }
    return t;
  }();
  return table;
}

}  // namespace

void AppendWin1252(std::string& out, const char* data, std::size_t size) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  // Leading ASCII bytes are the same in UTF-8 and are copied in one append; the table is reached
  // only once a byte of 0x80 or above appears.
  std::size_t ascii = 0;
  while (ascii < size && bytes[ascii] < 0x80) ++ascii;
  out.append(data, ascii);
  if (ascii == size) return;

  const auto& table = Table();
  out.reserve(out.size() + (size - ascii) * 3);
  for (std::size_t i = ascii; i < size; ++i) {
    const unsigned char b = bytes[i];
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
    } else {
      out.append(table[b].bytes, table[b].length);
    }
  }
}

void AssignWin1252(std::string& out, const char* data, std::size_t size) {
  out.clear();
  AppendWin1252(out, data, size);
}

void AppendText(std::string& out, const char* data, std::size_t size, unsigned charSet) {
  if (charSet == kCharSetUtf8 || charSet == kCharSetUnicodeFss) {
    out.append(data, size);
  } else {
    AppendWin1252(out, data, size);
  }
}

void AssignText(std::string& out, const char* data, std::size_t size, unsigned charSet) {
  out.clear();
  AppendText(out, data, size, charSet);
}

std::string AttachmentText(const std::string& text, bool utf8) {
  if (utf8) return text;
  std::size_t ascii = 0;
  while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
  // All-ASCII text has the same bytes in Windows-1252, so it is returned unchanged.
  if (ascii == text.size()) return text;
  for (char32_t cp : utf8::Decode(text)) {
    if (Win1252::Representable(cp)) continue;
    std::string shown;
    utf8::Append(shown, cp);
    char code[16];
    // At least four hex digits: 0x41 prints "U+0041", 0x1F600 prints "U+1F600".
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    throw DatabaseError("O caractere \"" + shown + "\" (" + code +
                            ") não existe no conjunto de caracteres WIN1252 do banco de dados.",
                        -802, "22018");
  }
  return Win1252::FromUtf8(text);
}

}  // namespace lunavia::firebird
