#pragma once

#include <string>
#include <string_view>

namespace lunavia {

/// The one Windows-1252 codec of the program: databases and written files hold Windows-1252
/// bytes, the program holds UTF-8.
///
/// All 256 bytes map to a code point and back. The five bytes that Windows-1252 leaves
/// undefined (81, 8D, 8F, 90, 9D) map to U+0081, U+008D, U+008F, U+0090 and U+009D, so any
/// byte string survives ToUtf8 followed by FromUtf8 unchanged. A character the code page
/// lacks becomes "?".
class Win1252 {
public:
  static std::string ToUtf8(std::string_view bytes);
  static std::string FromUtf8(std::string_view text);

  /// The code point of one Windows-1252 byte.
  static char32_t ToCodePoint(unsigned char byte);
  /// The Windows-1252 byte of one code point, or '?' when the code page lacks it.
  static unsigned char FromCodePoint(char32_t cp);
  /// True when FromCodePoint(cp) is exact (not a replacement).
  static bool Representable(char32_t cp);
};

} // namespace lunavia
