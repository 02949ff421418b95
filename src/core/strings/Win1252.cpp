/*
 * Converts between Windows-1252 bytes and UTF-8. Only bytes 0x80..0x9F go through the kHigh table;
 * every other byte equals its code point. Lookup inverts that mapping for FromCodePoint and
 * Representable. FromUtf8 decodes each non-ASCII sequence before mapping it, and ToUtf8 encodes
 * each byte's code point.
 */
#include "strings/Win1252.h"

#include "strings/Utf8.h"

#include <array>

namespace lunavia {

namespace {

// Code points of bytes 0x80..0x9F; the undefined bytes map to themselves (C1 controls).
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int Lookup(char32_t cp) {
  // Code points below 0x80 and from 0xA0 to 0xFF are their own byte. The rest are searched in
  // kHigh, and -1 means the code page lacks them, as for any emoji.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

} // namespace

char32_t Win1252::ToCodePoint(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
  return byte;
}

unsigned char Win1252::FromCodePoint(char32_t cp) {
  const int b = Lookup(cp);
  return b < 0 ? static_cast<unsigned char>('?') : static_cast<unsigned char>(b);
}

bool Win1252::Representable(char32_t cp) { return Lookup(cp) >= 0; }

std::string Win1252::ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80)
      out.push_back(c);
    else
      utf8::Append(out, ToCodePoint(b));
  }
  return out;
}

std::string Win1252::FromUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  // Fast path for ASCII runs; everything else goes through the decoder.
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    // The lead byte is taken with its continuation bytes: for "é" (C3 A9) the slice decodes to
    // U+00E9, which Lookup returns as byte 0xE9.
    std::size_t j = i + 1;
    while (j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) ++j;
    for (char32_t cp : utf8::Decode(text.substr(i, j - i)))
      out.push_back(static_cast<char>(FromCodePoint(cp)));
    i = j;
  }
  return out;
}

} // namespace lunavia
