// Formatting into a string, and reading UTF-8 from one.
#include "model/format_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// The precision in "%-.3s" cuts "Goblin" to "Gob", and the 300-character text shows that long
// results come back whole.
TEST(FormatText, FormatsWholeLinesOfAnyLength) {
  EXPECT_EQ(formatText("%s -> %s (%d)", "0A", "DM", -5), "0A -> DM (-5)");
  EXPECT_EQ(formatText("%-.3s|%3d%%", "Goblin", 7), "Gob|  7%");
  EXPECT_EQ(formatText("%s", ""), "");
  const std::string long_(300, 'x');
  EXPECT_EQ(formatText("[%s]", long_.c_str()), "[" + long_ + "]");
}

// Every kind of sequence by its bytes: what is UTF-8 gives its length and
// code, anything else 0, so that a reader can escape the byte it stops at.
TEST(Utf8SequenceLength, TakesOnlyWellFormedUtf8) {
  struct Case {
    const char* bytes;
    size_t at;
    size_t length;
    char32_t code;
  };
  const Case cases[] = {
      {"A", 0, 1, U'A'},
      {"x\x7F", 1, 1, 0x7F},
      {"\xC2\x80", 0, 2, 0x80},  // the lowest two-byte code
      {"R\xC3\xA9mi", 1, 2, 0xE9},
      {"\xDF\xBF", 0, 2, 0x7FF},
      {"\xE0\xA0\x80", 0, 3, 0x800},
      {"\xE2\x98\x83", 0, 3, 0x2603},
      {"\xED\x9F\xBF", 0, 3, 0xD7FF},  // just below the surrogates
      {"\xEE\x80\x80", 0, 3, 0xE000},  // just above them
      {"\xEF\xBF\xBF", 0, 3, 0xFFFF},
      {"\xF0\x90\x80\x80", 0, 4, 0x10000},
      {"\xF0\x9F\x98\x80", 0, 4, 0x1F600},
      {"\xF4\x8F\xBF\xBF", 0, 4, 0x10FFFF},
      // Overlong forms of codes a shorter sequence holds.
      {"\xC0\x80", 0, 0, 0},
      {"\xC1\xBF", 0, 0, 0},
      {"\xE0\x9F\xBF", 0, 0, 0},
      {"\xF0\x8F\xBF\xBF", 0, 0, 0},
      // Surrogates.
      {"\xED\xA0\x80", 0, 0, 0},
      {"\xED\xBF\xBF", 0, 0, 0},
      // Past U+10FFFF, and lead bytes no sequence has.
      {"\xF4\x90\x80\x80", 0, 0, 0},
      {"\xF5\x80\x80\x80", 0, 0, 0},
      {"\xF8\x88\x80\x80\x80", 0, 0, 0},
      {"\xFF", 0, 0, 0},
      // A stray continuation byte, a sequence cut short by the end or by
      // a byte that is no continuation.
      {"\x80", 0, 0, 0},
      {"\xC3\xA9", 1, 0, 0},
      {"\xC3", 0, 0, 0},
      {"\xE2\x98", 0, 0, 0},
      {"\xF0\x9F\x98", 0, 0, 0},
      {"\xC3\x41", 0, 0, 0},
      {"\xE2\x98\x41", 0, 0, 0},
      {"\xF0\x9F\x98\x41", 0, 0, 0},
      {"A", 1, 0, 0},  // past the end
  };
  for (const Case& c : cases) {
    const std::string_view bytes(c.bytes);
    SCOPED_TRACE(escapedBytes(bytes) + " at " + std::to_string(c.at));
    const size_t length = utf8SequenceLength(bytes, c.at);
    EXPECT_EQ(length, c.length);
    if (length != 0) {
      EXPECT_EQ(utf8CodePoint(bytes, c.at, length), c.code);
    }
  }
  // A NUL is a character like any other, not the end.
  EXPECT_EQ(utf8SequenceLength(std::string_view("\0", 1), 0), 1u);
}

}  // namespace
