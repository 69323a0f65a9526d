/*
 * Checks the layout of the help pages without opening a window. The pages are tables of lines
 * ended by a null text, and the tests walk them to see that titles, footers and lines stay inside
 * the frame and that the frame stays on an 80 by 25 screen. The prose pages have tighter limits on
 * length and rows.
 */
#include "ui/help.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>

namespace {

// The window column after writing `text` from `col`, tabs advancing to the
// next multiple of 8 as the curses library expands them.
int endColumn(int col, const char* text) {
  // A tab at column 3 moves to 8, and one already at column 8 moves on to 16.
  for (const char* p = text; *p; ++p) col = *p == '\t' ? (col / 8 + 1) * 8 : col + 1;
  return col;
}

struct Named {
  const char* name;
  const HelpPage* page;
};

// A page missing from this table is not checked by the frame test, so a new help page needs an
// entry.
const Named kPages[] = {
    {"main", &kMainMenuHelpPage},     {"party", &kPartyHelpPage},
    {"monsters", &kMonstersHelpPage}, {"editor", &kEditorHelpPage},
    {"actions", &kActionsHelpPage},   {"modifiers", &kModifiersHelpPage},
    {"triggers", &kTriggersHelpPage}, {"round 1", &kRoundHelpPages[0]},
    {"round 2", &kRoundHelpPages[1]}, {"round 3", &kRoundHelpPages[2]},
};

TEST(FormHelpPages, EveryLineFitsInsideItsFrame) {
  for (const Named& n : kPages) {
    const HelpPage& p = *n.page;
    EXPECT_LE(p.x + p.cols, 80) << n.name;
    EXPECT_LE(p.y + p.lines, 25) << n.name;
    // The limit cols - 1 keeps the text off the right frame column, since the end column is the
    // one after the last character.
    EXPECT_LE(p.titleCol + static_cast<int>(std::strlen(p.title)), p.cols - 1) << n.name;
    EXPECT_EQ(p.footerRow, p.lines - 1) << n.name << ": the footer sits on the bottom frame line";
    EXPECT_LE(p.footerCol + static_cast<int>(std::strlen(p.footer)), p.cols - 1) << n.name;
    std::set<int> rows;
    for (const HelpLine* line = p.text; line->text; ++line) {
      EXPECT_GE(line->row, 1) << n.name;
      // Rows 0 and lines - 1 belong to the frame, which leaves 1 to lines - 2 for text.
      EXPECT_LE(line->row, p.lines - 2) << n.name << ": " << line->text;
      EXPECT_LE(endColumn(line->col, line->text), p.cols - 1) << n.name << ": " << line->text;
      // Inserting into the set fails when the row is already there, which exposes a line that
      // would overwrite another.
      EXPECT_TRUE(rows.insert(line->row).second) << n.name << ": two lines on row " << line->row;
    }
  }
}

TEST(FormHelpPages, ProsePagesUseAtMost78CharactersAndTheirRows) {
  const Named prose[] = {{"editor", &kEditorHelpPage},
                         {"actions", &kActionsHelpPage},
                         {"round 1", &kRoundHelpPages[0]},
                         {"round 2", &kRoundHelpPages[1]},
                         {"round 3", &kRoundHelpPages[2]}};
  // Matched to prose by position, so the two arrays must keep the same order and length.
  const int lastRow[] = {17, 22, 23, 23, 23};
  for (int i = 0; i < 5; ++i) {
    for (const HelpLine* line = prose[i].page->text; line->text; ++line) {
      EXPECT_LE(std::strlen(line->text), 78u) << prose[i].name << ": " << line->text;
      // Without tabs, the character count above equals the columns a line takes up.
      EXPECT_EQ(std::strchr(line->text, '\t'), nullptr) << prose[i].name;
      EXPECT_LE(line->row, lastRow[i]) << prose[i].name << ": " << line->text;
    }
  }
  EXPECT_STREQ(kEditorHelpPage.text[0].text,
               "When setting up a character you must fill Name/Level/Armor and Hits.");
}

}  // namespace
