/*
 * Implements the key-derived byte substitution. Constante reduces a key to one byte c through two
 * CRC-32 passes, and CriptografarBytes maps every byte b to c - b - 1 modulo 256. The text entry
 * points wrap that map in Windows-1252 and UTF-8 conversions, and CriptografarDB also wraps it in
 * "<n>" escapes for control characters.
 */
#include "crypt/LibCrypt.h"

#include "strings/LibStr.h"
#include "strings/Utf8.h"
#include "strings/Win1252.h"

#include <array>

namespace lunavia {

namespace {

// Built at compile time: each entry is its index put through eight shift-and-conditional-xor
// steps, so Crc32 needs one lookup per byte.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr auto kCrcTable = MakeCrcTable();

} // namespace

std::uint32_t TLibCrypt::Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char ch : bytes) crc = kCrcTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

unsigned char TLibCrypt::Constante(const std::string& Chave) {
  std::string keyBytes;
  // Only the low 8 bits of each decoded code point are kept, so keys that differ only in those
  // high bits give the same constant.
  for (char32_t cp : utf8::Decode(Chave)) keyBytes.push_back(static_cast<char>(cp & 0xFF));
  const std::uint32_t k = Crc32(keyBytes);
  const std::uint32_t h = Crc32(std::to_string(k));
  return static_cast<unsigned char>((static_cast<std::uint64_t>(h) * 21590u) & 0xFF);
}

std::string TLibCrypt::CriptografarBytes(std::string_view bytes, const std::string& Chave) {
  const unsigned char c = Constante(Chave);
  std::string out(bytes.size(), '\0');
  // Applying the map twice gives b back: with c = 100, byte 65 becomes 34, and 34 becomes 65
  // again.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    out[i] = static_cast<char>(static_cast<unsigned char>(c - static_cast<unsigned char>(bytes[i]) - 1));
  return out;
}

std::string TLibCrypt::Criptografar(const std::string& Texto, const std::string& Chave) {
  return Win1252::ToUtf8(CriptografarBytes(Win1252::FromUtf8(Texto), Chave));
}

std::string TLibCrypt::CriptografarDB(const std::string& Texto, const std::string& Chave) {
  std::string text = Texto;
  for (int n = 0; n < 32; ++n)
    text = TLibStr::SubstituirTexto("<" + std::to_string(n) + ">", std::string(1, static_cast<char>(n)), text);
  text = Criptografar(text, Chave);
  for (int n = 0; n < 32; ++n)
    text = TLibStr::SubstituirTexto(std::string(1, static_cast<char>(n)), "<" + std::to_string(n) + ">", text);
  return text;
}

} // namespace lunavia
