#pragma once

#include <string>

// Byte-level helpers for texts whose interesting characters are ASCII: control characters and
// blanks around a value, and catalogue names.

namespace lunavia {

/// The text without leading and trailing blanks and control characters (bytes up to 0x20).
std::string TrimControl(const std::string& AText);

/// a..z upper-cased, every other character unchanged: for catalogue names.
std::string AsciiUpper(std::string AText);

}  // namespace lunavia
