/*
 * Checks when a terminal counts as large enough, what is laid out when it is not, and the exit
 * status for an ending by signal. terminalFits and endingStatus are compared with plain values.
 * sizeNotice returns positioned lines, so its tests measure rows and margins, then glue the lines
 * together again to check the wording wherever it was broken.
 */
#include "ui/keyboard.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <string>

namespace {

TEST(TerminalSize, EightyByTwentyFiveOrMoreFits) {
  struct Case {
    int lines, cols;
    bool fits;
  };
  for (const Case& c : {Case{25, 80, true}, Case{60, 200, true}, Case{24, 80, false},
                        Case{25, 79, false}, Case{10, 40, false}})
    EXPECT_EQ(terminalFits(c.lines, c.cols), c.fits) << c.cols << "x" << c.lines;
}

// Rejoins the lines with single spaces, so a phrase is found even where it wraps: "at least 80x25"
// has 14 characters and cannot stand on one line of a 12-column terminal.
std::string joined(const std::vector<NoticeLine>& notice) {
  std::string text;
  for (const NoticeLine& line : notice) text += (text.empty() ? "" : " ") + line.text;
  return text;
}

// The notice says what is needed and what there is, whole words on lines
// that fit the small terminal, centred in it.
TEST(SizeNotice, SaysTheSizesOnLinesThatFitTheTerminal) {
  struct Case {
    int lines, cols;
  };
  for (const Case& c : {Case{10, 40}, Case{24, 80}, Case{20, 12}, Case{3, 40}}) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.lines));
    const std::vector<NoticeLine> notice = sizeNotice(c.lines, c.cols);
    ASSERT_FALSE(notice.empty());
    EXPECT_LE(static_cast<int>(notice.size()), c.lines);
    int row = notice.front().row;
    for (const NoticeLine& line : notice) {
      EXPECT_EQ(line.row, row++);
      EXPECT_LE(line.col + static_cast<int>(line.text.size()), c.cols) << line.text;
      // An odd number of spare columns cannot be halved, so the left and right margins may differ
      // by one.
      const int right = c.cols - line.col - static_cast<int>(line.text.size());
      EXPECT_LE(line.col - right, 1) << "centred: " << line.text;
      EXPECT_GE(line.col - right, -1) << "centred: " << line.text;
    }
    // The three-row case is checked for its layout alone, not for its wording.
    if (c.lines > 3) {
      EXPECT_NE(joined(notice).find("at least 80x25"), std::string::npos) << joined(notice);
      EXPECT_NE(joined(notice).find(std::to_string(c.cols) + "x" + std::to_string(c.lines)),
                std::string::npos)
          << joined(notice);
    }
  }
  const std::vector<NoticeLine> notice = sizeNotice(10, 40);
  EXPECT_EQ(notice.front().row, (10 - static_cast<int>(notice.size())) / 2);
  EXPECT_EQ(joined(notice),
            "The terminal is too small: Skirmora needs at least 80x25 and this one is 40x10. "
            "Enlarge it to go on; nothing is lost.");
}

TEST(SizeNotice, AWordWiderThanTheTerminalIsCutIntoPieces) {
  const std::vector<NoticeLine> notice = sizeNotice(40, 4);
  for (const NoticeLine& line : notice) EXPECT_LE(line.text.size(), 2u) << line.text;
  EXPECT_EQ(notice.front().text, "Th");
}

TEST(EndingStatus, OneHundredTwentyEightAndTheSignalAGoneKeyboardAsAHangup) {
  EXPECT_EQ(endingStatus(SIGHUP), 129);
  EXPECT_EQ(endingStatus(SIGINT), 130);
  EXPECT_EQ(endingStatus(SIGQUIT), 131);
  EXPECT_EQ(endingStatus(SIGTERM), 143);
  // 0 stands for the keyboard that is gone and ends like SIGHUP: 128 + 1 = 129.
  EXPECT_EQ(endingStatus(0), 129);
}

}  // namespace
