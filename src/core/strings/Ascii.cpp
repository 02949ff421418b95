/*
 * Byte-level trimming of bytes up to 0x20 and upper-casing of a..z. UTF-8 multi-byte letters pass
 * through unchanged because all their bytes are above 0x7F.
 */
#include "strings/Ascii.h"

namespace lunavia {

std::string TrimControl(const std::string& AText) {
  std::size_t begin = 0;
  std::size_t end = AText.size();
  while (begin < end && static_cast<unsigned char>(AText[begin]) <= 0x20) ++begin;
  while (end > begin && static_cast<unsigned char>(AText[end - 1]) <= 0x20) --end;
  // An all-blank text leaves begin equal to end and gives the empty text.
  return AText.substr(begin, end - begin);
}

std::string AsciiUpper(std::string AText) {
  for (char& c : AText)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return AText;
}

}  // namespace lunavia
