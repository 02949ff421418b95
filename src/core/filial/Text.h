#pragma once

#include <string>

namespace lunavia::filial {

/// The text without leading and trailing blanks and control characters (bytes up to 0x20).
std::string TrimControl(const std::string& AText);

/// a..z upper-cased, every other character unchanged: for catalogue names.
std::string AsciiUpper(std::string AText);

}  // namespace lunavia::filial
