#pragma once

#include <string>
#include <string_view>

namespace lunavia {

/// UTF-8 <-> code point conversions used wherever text must be handled by characters.
/// Decoding never fails: a byte that does not start a valid UTF-8 sequence becomes U+FFFD.
namespace utf8 {

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);
void Append(std::string& out, char32_t cp);

/// Number of characters (code points) of a UTF-8 text.
std::size_t Length(std::string_view text);

} // namespace utf8
} // namespace lunavia
