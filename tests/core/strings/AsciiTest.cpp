#include "strings/Ascii.h"

#include <gtest/gtest.h>

namespace lunavia {
namespace {

TEST(Ascii, TrimControlDropsBlanksAndControlBytesAtBothEndsOnly) {
  const struct {
    const char* text;
    const char* trimmed;
  } cases[] = {
      {" \t\r\n x y\x01\r\n", "x y"},
      {"\r\n", ""},
      {"", ""},
      {"a\x1f"
       " b",
       "a\x1f b"},
      // Bytes above 0x20 are kept, also those of a UTF-8 sequence ("é" is C3 A9).
      {"\x7f\xc3\xa9 ", "\x7f\xc3\xa9"},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimControl(c.text), c.trimmed) << c.text;
}

TEST(Ascii, AsciiUpperChangesOnlyAToZ) {
  EXPECT_EQ(AsciiUpper("rdb$relation_name"), "RDB$RELATION_NAME");
  // "ção" keeps its bytes: only a..z change.
  EXPECT_EQ(AsciiUpper("a\xc3\xa7\xc3\xa3o1_z"), "A\xc3\xa7\xc3\xa3O1_Z");
}

}  // namespace
}  // namespace lunavia
