#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lunavia {

/// The ERP's text cipher: a fixed byte substitution derived from a key, its own inverse.
class TLibCrypt {
public:
  TLibCrypt() = delete;

  /// CRC-32 of zlib / IEEE 802.3 over raw bytes.
  static std::uint32_t Crc32(std::string_view bytes);

  /// The substitution constant c of a key (each character of the key taken as one byte).
  static unsigned char Constante(const std::string& Chave);

  /// Scrambles (or unscrambles) Windows-1252 bytes: each byte b becomes (c - b - 1) mod 256.
  static std::string CriptografarBytes(std::string_view bytes, const std::string& Chave);

  /// Scrambles a UTF-8 text through Windows-1252 and returns UTF-8 again. Every byte value
  /// has a character (see Win1252), so applying it twice gives the text back for every text
  /// whose characters exist in the code page.
  static std::string Criptografar(const std::string& Texto, const std::string& Chave);

  /// Criptografar with control characters written as "<n>" escapes on both sides, so the
  /// result never holds a character below 32.
  static std::string CriptografarDB(const std::string& Texto, const std::string& Chave);
};

} // namespace lunavia
