/*
 * Pins down three small helpers for reading text: a message collector that fills lists the test
 * owns, a reader of one hexadecimal escape, and a line splitter. The tests compare exact strings
 * and numbers, so the message wording and the -1 for no escape are fixed here too.
 */
#include "files/text_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Both text parsers report through this list: a text faulty on every line
// must still print a bounded report, and say that it was cut.
TEST(TextMessages, EachListKeepsItsFirstHundredAndErrorsSayTheRestAreCut) {
  std::vector<std::string> errors, warnings;
  TextMessages messages("t.txt", errors, &warnings);
  EXPECT_FALSE(messages.anyError());
  for (int line = 1; line <= 250; ++line) {
    messages.error(line, "bad");
    messages.warning(line, "odd");
  }
  EXPECT_TRUE(messages.anyError());
  // A hundred errors and one closing notice. The warnings get no notice, so their list ends at
  // 100.
  ASSERT_EQ(errors.size(), 101u);
  EXPECT_EQ(errors[0], "t.txt:1: bad");
  EXPECT_EQ(errors[99], "t.txt:100: bad");
  EXPECT_EQ(errors[100], "t.txt: too many errors, the rest are not shown");
  ASSERT_EQ(warnings.size(), 100u);
  EXPECT_EQ(warnings[0], "t.txt:1: warning: odd");
  EXPECT_EQ(warnings[99], "t.txt:100: warning: odd");

  std::vector<std::string> only;
  TextMessages noWarnings("r.txt", only);
  noWarnings.warning(1, "dropped");
  EXPECT_TRUE(only.empty());
}

TEST(HexEscape, OnlyAWholeEscapeAtTheStartCounts) {
  struct Case {
    const char* text;
    int byte;
  } cases[] = {{"\\x41", 0x41}, {"\\XfF rest", 0xFF}, {"\\x00", 0},  {"\\x4", -1},
               {"\\x4g", -1},   {"x41", -1},          {"\\y41", -1}, {"", -1}};
  for (const Case& c : cases) EXPECT_EQ(hexEscapeAt(c.text), c.byte) << c.text;
}

TEST(TextLines, SplitsAtNewlinesAndCountsFromOne) {
  TextLines lines("a\n\nb\r\nc");
  std::vector<std::string> seen;
  std::string_view line;
  while (lines.next(line)) seen.push_back(std::to_string(lines.number()) + ":" + std::string(line));
  EXPECT_EQ(seen, (std::vector<std::string>{"1:a", "2:", "3:b\r", "4:c"}));
  TextLines ended("a\n");
  EXPECT_TRUE(ended.next(line));
  // A final newline opens no further line, and the failed call leaves number() at 1.
  EXPECT_FALSE(ended.next(line));
  EXPECT_EQ(ended.number(), 1);
}

}  // namespace
