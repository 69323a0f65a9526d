#include "ui/form.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "temp_dir.h"

namespace {

// A buffer as the engine holds it: the text, NUL everywhere after it.
struct Buffer {
  char bytes[kEditBufferBytes] = {};
  explicit Buffer(const std::string& text) { std::memcpy(bytes, text.data(), text.size()); }
  // The first `width` positions, NUL shown as '~'.
  std::string field(int width) const {
    std::string out;
    for (int i = 0; i < width; ++i) out += bytes[i] ? bytes[i] : '~';
    return out;
  }
};

TEST(FormIntConversion, SkipsBlanksTakesSignKeepsLow16Bits) {
  struct Case {
    const char* text;
    int16_t value;
  } cases[] = {
      {"120", 120},      {" 12", 12},       {"\t -7x", -7},
      {"+5", 5},         {"007", 7},        {"", 0},
      {"-", 0},          {"abc", 0},        {"12 3", 12},
      {"32767", 32767},  {"32768", -32768}, {"65537", 1},
      {"40000", -25536}, {"-32769", 32767}, {"99999999999999999999", static_cast<int16_t>(0xFFFF)},
  };
  for (const Case& c : cases) EXPECT_EQ(textToInt16(c.text), c.value) << '"' << c.text << '"';
}

TEST(FormDecimalConversion, ParsesDigitsAndOnePoint) {
  EXPECT_DOUBLE_EQ(textToDouble("2.5"), 2.5);
  EXPECT_DOUBLE_EQ(textToDouble(" -0.25"), -0.25);
  EXPECT_DOUBLE_EQ(textToDouble("+3."), 3.0);
  EXPECT_DOUBLE_EQ(textToDouble(".5"), 0.5);
  EXPECT_DOUBLE_EQ(textToDouble("1.2.3"), 1.2);
  EXPECT_DOUBLE_EQ(textToDouble("."), 0.0);
  EXPECT_DOUBLE_EQ(textToDouble(""), 0.0);
  // A sign without digits is no number: plain zero, not a negative zero
  // that a three-wide field would show as "-0.".
  for (const char* text : {"-", "-.", " -x"}) {
    EXPECT_FALSE(std::signbit(textToDouble(text))) << text;
    EXPECT_FALSE(std::signbit(textToFloat(text))) << text;
  }
  EXPECT_TRUE(std::signbit(textToDouble("-0"))) << "a typed minus zero stays as typed";
  EXPECT_FLOAT_EQ(textToFloat("0.1"), 0.1f);
  // Beyond the float range the value becomes infinite instead of undefined.
  EXPECT_TRUE(std::isinf(textToFloat("1000000000000000000000000000000000000000000")));
}

// A locale that writes decimals with a comma. Machines often have none
// installed; then one is built for the test from the C library's locale
// sources into `dir`, which LOCPATH points at.
bool useCommaLocale(const TempDir& dir) {
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) return true;
  const std::string command =
      "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8") + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  setenv("LOCPATH", dir.path().c_str(), 1);
  return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

TEST(FormDecimalConversion, IgnoresTheLocaleDecimalPoint) {
  // The program sets the user's locale; a comma locale must not change
  // how "%f" values are shown or typed decimals read.
  const char* saved = std::setlocale(LC_NUMERIC, nullptr);
  std::string restore = saved ? saved : "C";
  TempDir dir;
  if (!useCommaLocale(dir))
    GTEST_SKIP() << "no comma-decimal locale, and localedef cannot make one";
  char text[32];
  std::snprintf(text, sizeof text, "%f", 2.5);
  ASSERT_STREQ(text, "2,500000") << "the locale writes a comma";
  formatFixed(2.5, text, sizeof text);
  EXPECT_STREQ(text, "2.500000");
  EXPECT_DOUBLE_EQ(textToDouble("2.5"), 2.5);
  std::setlocale(LC_NUMERIC, restore.c_str());
  unsetenv("LOCPATH");
}

TEST(FormValueFormatting, CutsToWidth) {
  char out[kEditBufferBytes];
  int16_t i = -1234;
  formatFieldValue(FIELD_INT, &i, 3, out);
  EXPECT_STREQ(out, "-12");
  formatFieldValue(FIELD_INT_RO, &i, 10, out);
  EXPECT_STREQ(out, "-1234");
  double d = 1.0;
  formatFieldValue(FIELD_DOUBLE, &d, 3, out);
  EXPECT_STREQ(out, "1.0");
  float f = 0.5f;
  formatFieldValue(FIELD_FLOAT, &f, 12, out);
  EXPECT_STREQ(out, "0.500000");
  formatFieldValue(FIELD_INT, nullptr, 5, out);
  EXPECT_STREQ(out, "");
  // Positions past the text are NUL all the way to the buffer's end.
  for (std::size_t k = 0; k < kEditBufferBytes; ++k) ASSERT_EQ(out[k], '\0');
}

TEST(FormValueFormatting, ReadsAFullTextWithoutTerminatorNoFurther) {
  char record[6] = {'A', 'B', 'C', 'D', 'E', 'F'};  // 'F' belongs to the next field
  char out[kEditBufferBytes];
  formatFieldValue(FIELD_TEXT, record, 5, out);
  EXPECT_STREQ(out, "ABCDE");
  formatFieldValue(FIELD_TEXT_RO, "Hi", 5, out);
  EXPECT_STREQ(out, "Hi");
  // A field wider than the edit buffer is limited to it.
  std::string wide(100, 'x');
  formatFieldValue(FIELD_TEXT, wide.c_str(), 200, out);
  EXPECT_EQ(std::strlen(out), static_cast<std::size_t>(kEditBufferSize));
}

TEST(FormStoring, TextIsALimitedCopyPaddedWithNul) {
  char dest[8];
  std::memset(dest, '#', sizeof dest);
  storeFieldValue(FIELD_TEXT, dest, 5, "ab");
  EXPECT_EQ(std::string(dest, 8), std::string("ab\0\0\0###", 8));
  std::memset(dest, '#', sizeof dest);
  storeFieldValue(FIELD_UPPER, dest, 5, "ABCDEFG");
  EXPECT_EQ(std::string(dest, 8), "ABCDE###");  // full: no terminator written
  // Text after a gap is not part of the value.
  Buffer gap("12");
  gap.bytes[3] = '9';
  storeFieldValue(FIELD_TEXT, dest, 5, gap.bytes);
  EXPECT_EQ(std::string(dest, 5), std::string("12\0\0\0", 5));
}

TEST(FormStoring, NumbersByTypeAndNothingForProtectedOrNull) {
  int16_t i = 0;
  storeFieldValue(FIELD_INT, &i, 3, "520");
  EXPECT_EQ(i, 520);
  storeFieldValue(FIELD_INT_RO, &i, 3, "1");
  EXPECT_EQ(i, 520);
  double d = 0;
  storeFieldValue(FIELD_DOUBLE, &d, 3, "2.5");
  EXPECT_DOUBLE_EQ(d, 2.5);
  storeFieldValue(FIELD_DOUBLE_RO, &d, 3, "9");
  EXPECT_DOUBLE_EQ(d, 2.5);
  float f = 0;
  storeFieldValue(FIELD_FLOAT, &f, 8, "-1.5");
  EXPECT_FLOAT_EQ(f, -1.5f);
  storeFieldValue(FIELD_INT, nullptr, 3, "1");  // must not crash
  storeFieldValue(FIELD_HEADER, &i, 3, "1");
  EXPECT_EQ(i, 520);
}

TEST(FormTypedKeys, AcceptedByFieldType) {
  struct Case {
    int16_t type;
    int key;
    bool accepted;
    char stored;
  } cases[] = {
      {FIELD_INT, '7', true, '7'},
      {FIELD_INT, '-', true, '-'},
      {FIELD_INT, '.', false, 0},
      {FIELD_INT, 'a', false, 0},
      {FIELD_INT, ' ', false, 0},
      {FIELD_DOUBLE, '.', true, '.'},
      {FIELD_FLOAT, '+', true, '+'},
      {FIELD_FLOAT, 'e', false, 0},
      {FIELD_TEXT, ' ', true, ' '},
      {FIELD_TEXT, '~', true, '~'},
      {FIELD_TEXT, 27, false, 0},
      {FIELD_TEXT, 127, false, 0},
      {FIELD_TEXT, 200, false, 0},
      {FIELD_UPPER, 'a', true, 'A'},
      {FIELD_UPPER, 'z', true, 'Z'},
      {FIELD_UPPER, '1', true, '1'},
      {FIELD_TEXT_RO, 'a', false, 0},
      {FIELD_INT_RO, '1', false, 0},
      // Key codes above 255 (cursor and function keys) are never characters.
      {FIELD_TEXT, 0x102, false, 0},
      {FIELD_TEXT, 0x161, false, 0},
      {FIELD_INT, 0x130, false, 0},
  };
  for (const Case& c : cases) {
    char out = 0;
    EXPECT_EQ(acceptTypedKey(c.type, c.key, &out), c.accepted) << c.type << " " << c.key;
    if (c.accepted) {
      EXPECT_EQ(out, c.stored);
    }
  }
}

TEST(FormTypedKeys, UnprintableBytesShowAsOneQuestionMark) {
  EXPECT_EQ(shownChar('a'), 'a');
  EXPECT_EQ(shownChar(' '), ' ');
  EXPECT_EQ(shownChar('~'), '~');
  for (char c : {'\t', '\x01', '\x1b', '\x7f', '\x80', '\xe9', '\xff'})
    EXPECT_EQ(shownChar(c), '?') << int(c);
}

TEST(FormBufferEdits, InsertDeleteEraseWithinTheField) {
  Buffer b("120");
  bufferInsertBlank(b.bytes, 3, 0);
  EXPECT_EQ(b.field(3), " 12");
  EXPECT_EQ(textToInt16(b.bytes), 12);
  bufferDeleteAt(b.bytes, 3, 0);
  EXPECT_EQ(b.field(3), "12~");

  Buffer short1("1");
  bufferInsertBlank(short1.bytes, 3, 0);
  EXPECT_EQ(short1.field(4), " 1~~");

  Buffer mid("abcde");
  bufferDeleteAt(mid.bytes, 5, 2);
  EXPECT_EQ(mid.field(6), "abde~~");
  bufferInsertBlank(mid.bytes, 5, 4);
  EXPECT_EQ(mid.field(6), "abde ~");
  bufferEraseToEnd(mid.bytes, 5, 1);
  EXPECT_EQ(mid.field(6), "a~~~~~");

  // The cursor just after a full field changes nothing.
  Buffer full("xyz");
  bufferInsertBlank(full.bytes, 3, 3);
  bufferDeleteAt(full.bytes, 3, 3);
  bufferEraseToEnd(full.bytes, 3, 3);
  EXPECT_EQ(full.field(4), "xyz~");
}

TEST(FormBufferEdits, ClearPastTextDropsWhatFollowsAGap) {
  Buffer b("12");
  b.bytes[3] = '9';
  b.bytes[kEditBufferSize - 1] = 'q';
  bufferClearPastText(b.bytes);
  for (std::size_t i = 2; i < kEditBufferBytes; ++i) ASSERT_EQ(b.bytes[i], '\0') << i;
  EXPECT_STREQ(b.bytes, "12");
}

TEST(FormBufferEdits, WidthLimitedToTheBuffer) {
  EXPECT_EQ(editWidth(-3), 0);
  EXPECT_EQ(editWidth(30), 30);
  EXPECT_EQ(editWidth(500), kEditBufferSize);
  Buffer b(std::string(kEditBufferSize, 'x'));
  bufferInsertBlank(b.bytes, 500, 0);  // must stay inside the buffer
  EXPECT_EQ(b.bytes[0], ' ');
  EXPECT_EQ(b.bytes[kEditBufferSize], '\0');
}

}  // namespace
