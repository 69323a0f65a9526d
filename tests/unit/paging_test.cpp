#include "ui/paging.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A screen of 4 rows and 5 columns written from the top-left corner.
TEST(Paging, PausesOnlyBeforeUnseenRowsWouldScrollAway) {
  struct Case {
    const char* text;
    int row, col;
    std::vector<size_t> pauses;
  };
  const Case cases[] = {
      {"", 0, 0, {}},
      {"a\nb\nc\nd", 0, 0, {}},            // fills the screen exactly
      {"a\nb\nc\n", 0, 0, {}},             // ends on the empty bottom row
      {"a\nb\nc\nd\n", 0, 0, {6}},         // the next advance would push "a" off
      {"a\nb\nc\nd\ne\nf\ng", 0, 0, {6}},  // three rows after the pause fit
      {"a\nb\nc\nd\ne\nf\ng\n", 0, 0, {6, 12}},
      {"a\nb\nc\nd\ne\nf\ng\nh\ni\nj\n", 0, 0, {6, 12, 18}},
      {"abcdefghijklmno", 0, 0, {}},         // three wrapped rows and an empty one
      {"abcdefghijklmnop", 0, 0, {}},        // the 16th character fits on the bottom row
      {"abcdefghijklmnopqrst", 0, 0, {15}},  // the last column wraps and scrolls
      {"abcdefghijklmnopqrstu", 0, 0, {15}},
      {"xy\nb\nc\nd\n", 0, 2, {7}},  // starting mid-row
      {"xy\nb\nc\nd\n", 0, 3, {5}},  // "y" takes the last column and wraps
      {"b\nc\nd\n", 1, 0, {4}},      // the rows above the start count as unseen
  };
  for (const Case& c : cases) EXPECT_EQ(pagePauses(c.text, 5, 4, c.row, c.col), c.pauses) << c.text;
}

// Tabs move to the next multiple of 8; from the last stop of a row they go
// on to the next row. A screen of 4 rows and 20 columns.
TEST(Paging, TabsAdvanceToTheNextStopAndWrapPastTheLast) {
  struct Case {
    const char* text;
    std::vector<size_t> pauses;
  };
  const Case cases[] = {
      {"\t\tab\n\n\t\n", {}},        // "ab" at column 16; ends on the empty bottom row
      {"\t\tab\n\n\t\nx\n", {8}},    // a further row would push "ab" off unseen
      {"\t\t\tb\nc\nd\n", {7}},      // the third tab wraps: "b" starts row 1
      {"\t\tabcdef\nc\nd\n", {11}},  // "abcd" fills row 0 from column 16, "ef" wraps
  };
  for (const Case& c : cases) EXPECT_EQ(pagePauses(c.text, 20, 4, 0, 0), c.pauses) << c.text;
}

}  // namespace
