#include "Text.h"

#include "strings/Utf8.h"
#include "strings/Win1252.h"

#include <array>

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
      for (std::size_t k = 0; k < utf.size() && k < 4; ++k) t[b].bytes[k] = utf[k];
    }
    return t;
  }();
  return table;
}

}  // namespace

void AppendWin1252(std::string& out, const char* data, std::size_t size) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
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

}  // namespace lunavia::firebird
