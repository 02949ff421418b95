/*
 * Checks the Windows-1252 conversion in both directions. Each of the 256 bytes must turn into
 * UTF-8 and come back unchanged, alone and all together. Known bytes must map to their characters,
 * including the five undefined ones. Text that the code page cannot hold must come back as '?'.
 */
#include "strings/Win1252.h"

#include <gtest/gtest.h>

namespace lunavia {
namespace {

TEST(Win1252, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string text = Win1252::ToUtf8(all);
  EXPECT_EQ(Win1252::FromUtf8(text), all);
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    // Streaming b names the failing byte, because a single mismatch in the 256-byte string above
    // would not say which one.
    EXPECT_EQ(Win1252::FromUtf8(Win1252::ToUtf8(one)), one) << b;
  }
}

TEST(Win1252, KnownMappings) {
  struct Case { unsigned char byte; const char* utf8; };
  for (const Case& c : {Case{0x41, "A"}, Case{0x80, "€"}, Case{0x8A, "Š"}, Case{0x9F, "Ÿ"},
                        Case{0xE7, "ç"}, Case{0xFF, "ÿ"}, Case{0xA0, "\u00A0"},
                        // the five bytes the code page leaves undefined
                        Case{0x81, "\u0081"}, Case{0x8D, "\u008D"}, Case{0x8F, "\u008F"},
                        Case{0x90, "\u0090"}, Case{0x9D, "\u009D"}}) {
    EXPECT_EQ(Win1252::ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int(c.byte);
    EXPECT_EQ(Win1252::FromUtf8(c.utf8), std::string(1, static_cast<char>(c.byte))) << int(c.byte);
  }
}

TEST(Win1252, MissingCharactersBecomeQuestionMarks) {
  // The euro sign holds byte 0x80, so code point U+0080 has no byte left and becomes one '?'.
  EXPECT_EQ(Win1252::FromUtf8("a\u0080b"), "a?b");    // U+0080 is not byte 80 (that is €)
  EXPECT_EQ(Win1252::FromUtf8("日本"), "??");
  // The emoji takes four UTF-8 bytes but gives a single '?', so the replacement is counted per
  // code point, not per byte; likewise each three-byte character of "日本" gives one '?'.
  EXPECT_EQ(Win1252::FromUtf8("😀!"), "?!");
  EXPECT_EQ(Win1252::FromUtf8("x\xFFy"), "x?y");      // broken UTF-8
}

} // namespace
} // namespace lunavia
