// Help pages and the Are You Sure prompt: the menu help pages on the real
// program, the form help pages and the prompt through the demo program
// (tests/programs/formdemo_main.cpp, modes "help NAME" and "prompt").
#include <gtest/gtest.h>

#include <map>

#include "harness/demo.h"
#include "harness/terminal.h"

namespace {

// Main menu window at (15, 2): RND at screen row 3, column 17.
void expectMainMenuOnRnd(Terminal& t) {
  // Needs the menu on its first item: the bar shows as reverse video, so one cell tells where it
  // stands. A failed ASSERT here leaves only this helper, and the calling test goes on.
  ASSERT_TRUE(t.waitFor("[ Main Menu ]"));
  t.waitQuiet();
  EXPECT_TRUE(t.attr(3, 17).reverse);
  EXPECT_EQ(t.text(3, 17, 3), "RND");
}

// Starts from the main menu. The title is whatever text proves the new menu is up; the round tests
// pass the item "Pty Acts" instead of a bracketed title. As the ASSERT returns only from here, a
// menu that failed to open shows up again in the caller's later checks.
void openMenu(Terminal& t, const std::string& hotKey, const std::string& title) {
  t.type(hotKey);
  t.waitQuiet();
  t.key("Enter");
  ASSERT_TRUE(t.waitFor(title));
  t.waitQuiet();
}

TEST(HelpPages, MainMenuHelpWithTabStopsAndRepaintOnClose) {
  auto t = startAtMainMenu();
  t->key("F1");
  ASSERT_TRUE(t->waitFor("[ Main Menu - Help ]"));
  t->waitQuiet();
  // The window's top left corner is at row 1, column 8, and title and footer both start 23 columns
  // in, at column 31. With 22 lines and 66 columns its last cell is (22, 73), and the footer lies
  // on that bottom border.
  EXPECT_EQ(t->find("[ Main Menu - Help ]"), std::make_pair(1, 8 + 23));
  EXPECT_EQ(t->find(" < Any Key to Exit > "), std::make_pair(1 + 21, 8 + 23));
  EXPECT_EQ(t->cellChar(1, 8), "┌");
  EXPECT_EQ(t->cellChar(22, 73), "┘");
  EXPECT_EQ(t->find("The Options and their Meaning"), std::make_pair(2, 9));
  // " RND\t-   Round Sequence (Actions etc)": the tab takes the dash to
  // window column 8.
  EXPECT_EQ(t->text(3, 9, 4), " RND");
  // The text starts at window column 1, after the border, so " RND" takes columns 1 to 4 and the
  // next tab stop is 8, which is screen column 16.
  EXPECT_EQ(t->cellChar(3, 8 + 8), "-");
  EXPECT_EQ(t->text(3, 8 + 8, 31), "-   Round Sequence (Actions etc");
  // " ^W/F1\t-  HELP\t\t^E   -  Erase to EOL": two tabs to column 24.
  EXPECT_EQ(t->text(17, 8 + 24, 4), "^E  ");
  EXPECT_EQ(t->find(" ALT-Arrow   - FORMS: go to a particular field, press any key"),
            std::make_pair(21, 9));

  // Cursor and function keys neither end the wait nor reach the menu.
  for (const char* key : {"Down", "Right", "Up", "F2", "PgDn"}) t->key(key);
  // Keys that are passed over give no new text to wait for, so the test lets 300 ms go by without
  // output and then looks whether the page still stands.
  t->waitQuiet(300);
  EXPECT_TRUE(t->waitFor("[ Main Menu - Help ]"));
  t->type("z");
  ASSERT_TRUE(t->waitGone("[ Main Menu - Help ]"));
  // The menu repaints the main window, and with it the party display that
  // lay under the page.
  EXPECT_TRUE(t->waitFor("[ Party - Display ]"));
  expectMainMenuOnRnd(*t);
  // A line of the page's body must be gone too, not just its title.
  EXPECT_EQ(t->find("The Options"), std::make_pair(-1, -1));
  // ^W calls the help as well.
  t->key("^W");
  ASSERT_TRUE(t->waitFor("[ Main Menu - Help ]"));
  // Escape does end the wait, unlike the cursor and function keys tried above.
  t->key("Escape");
  ASSERT_TRUE(t->waitGone("[ Main Menu - Help ]"));
  expectMainMenuOnRnd(*t);
}

TEST(HelpPages, PartyAndMonsterMenuHelp) {
  auto t = startAtMainMenu();
  openMenu(*t, "P", "[ Party Menu ]");
  t->key("F1");
  ASSERT_TRUE(t->waitFor("[ Party - Help ]"));
  t->waitQuiet();
  EXPECT_EQ(t->find("[ Party - Help ]"), std::make_pair(0, 28));
  EXPECT_EQ(t->find(" < Any Key to Exit > "), std::make_pair(18, 30));
  EXPECT_EQ(t->text(1, 1, 13), "Edit   - You ");
  EXPECT_EQ(t->text(2, 8, 15), "give them a nam");
  t->key("Left");
  t->waitQuiet(300);
  EXPECT_TRUE(t->waitFor("[ Party - Help ]"));
  t->type("q");
  ASSERT_TRUE(t->waitGone("[ Party - Help ]"));
  EXPECT_TRUE(t->waitFor("[ Party Menu ]"));
  // Still on the first item: the Left key did not leak into the menu.
  EXPECT_TRUE(t->attr(8, 25).reverse);
  EXPECT_EQ(t->text(8, 25, 4), "Edit");
  // Back to the main menu, where openMenu() has to start for the Monster Menu.
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Party Menu ]"));

  openMenu(*t, "M", "[ Monster Menu ]");
  t->key("F1");
  ASSERT_TRUE(t->waitFor("[ Monsters - Help ]"));
  t->waitQuiet();
  EXPECT_EQ(t->find("[ Monsters - Help ]"), std::make_pair(0, 28));
  EXPECT_EQ(t->find(" < Any Key to Exit > "), std::make_pair(21, 30));
  EXPECT_EQ(t->find("Qk Add"), std::make_pair(6, 1));
  t->type("1");
  ASSERT_TRUE(t->waitGone("[ Monsters - Help ]"));
  EXPECT_TRUE(t->waitFor("[ Monster Menu ]"));
}

TEST(HelpPages, ExtrasMenuHasNoHelpAndOnlyRepaints) {
  auto t = startAtMainMenu();
  openMenu(*t, "E", "[ Extra Menu ]");
  t->key("F1");
  t->waitQuiet(300);
  // The tail shared by the help titles in these tests is looked for, so that a page opened for
  // another menu would be noticed as well.
  EXPECT_EQ(t->find("- Help ]"), std::make_pair(-1, -1));
  EXPECT_NE(t->find("[ Extra Menu ]").first, -1);
  EXPECT_NE(t->find("[ Party - Display ]").first, -1);
}

// Goes through the help three times: left with Q on page 1, read to the end, and left with q on
// page 2. Each time the Round Menu must be back before F1 is pressed again.
TEST(HelpPages, RoundHelpHasThreePagesAndQuitsOnQ) {
  auto t = startAtMainMenu();
  openMenu(*t, "R", "Pty Acts");
  const char* kContinue = " < Any Key to Continue (Q - Quits) > ";

  t->key("F1");
  ASSERT_TRUE(t->waitFor("[ Round/Actions - Help ]"));
  t->waitQuiet();
  EXPECT_EQ(t->find("[ Round/Actions - Help ]"), std::make_pair(0, 28));
  ASSERT_TRUE(t->waitFor(kContinue));
  EXPECT_EQ(t->find(kContinue), std::make_pair(24, 23));
  // The page fills the 25 by 80 terminal, so this corner is its very last cell, where drawing a
  // character can make a terminal scroll.
  EXPECT_EQ(t->cellChar(24, 79), "┘");
  EXPECT_EQ(
      t->find("When entering actions against a player/monster their name should blink. When a"),
      std::make_pair(1, 1));
  t->type("Q");
  ASSERT_TRUE(t->waitGone("[ Round/Actions - Help ]"));
  EXPECT_TRUE(t->waitFor("Pty Acts"));

  t->key("F1");
  ASSERT_TRUE(t->waitFor("[ Round/Actions - Help ]"));
  t->key("Down");  // passed over on every page
  t->waitQuiet(300);
  EXPECT_NE(t->find("When entering actions").first, -1);
  t->key("Enter");
  // Pages 1 and 2 have the same footer in the same place, so only a line of the body tells that
  // the page has turned.
  ASSERT_TRUE(t->waitFor("^W/F1 in a result form opens the Help Menu"));
  EXPECT_EQ(t->find("When entering actions").first, -1);
  EXPECT_EQ(t->find(kContinue), std::make_pair(24, 23));
  t->key("Enter");
  ASSERT_TRUE(t->waitFor(" < Any Key to Exit > "));
  t->waitQuiet();
  EXPECT_EQ(t->find(" < Any Key to Exit > "), std::make_pair(24, 30));
  EXPECT_EQ(t->find("Healing").first, 1);
  EXPECT_EQ(t->find("Undo RND  - U in the Round Menu").first, 16);
  // On the last page Q is just a key that closes it.
  t->type("Q");
  ASSERT_TRUE(t->waitGone("[ Round/Actions - Help ]"));
  EXPECT_TRUE(t->waitFor("Pty Acts"));

  // q after page 2 ends the help too.
  t->key("F1");
  ASSERT_TRUE(t->waitFor("[ Round/Actions - Help ]"));
  t->type("n");
  ASSERT_TRUE(t->waitFor("^W/F1 in a result form opens the Help Menu"));
  t->type("q");
  ASSERT_TRUE(t->waitGone("[ Round/Actions - Help ]"));
  EXPECT_TRUE(t->waitFor("Pty Acts"));
}

TEST(HelpPages, EveryPageInItsWindowWithTitleAndFooter) {
  // x and y place the window on the screen; titleCol, footerRow and footerCol count from its
  // corner. For "modifiers" at x 8, y 4 the title is expected at (4, 31), the footer at (20, 31)
  // and the lower right corner at (20, 73). find() gives the row first, so y leads in the pairs.
  struct Case {
    const char* name;
    const char* title;
    int x, y, lines, cols, titleCol, footerRow, footerCol;
    const char* firstLine;
  } cases[] = {
      {"main", "[ Main Menu - Help ]", 8, 1, 22, 66, 23, 21, 23, "The Options and their Meaning"},
      {"party", "[ Party - Help ]", 0, 0, 19, 80, 28, 18, 30, "Edit"},
      {"monsters", "[ Monsters - Help ]", 0, 0, 22, 80, 28, 21, 30, "Edit"},
      {"editor", "[ Party/Monster Edit - Help ]", 0, 0, 19, 80, 26, 18, 30,
       "When setting up a character you must fill Name/Level/Armor and Hits."},
      {"actions", "[ Party/Monster Actions - Help ]", 0, 0, 24, 80, 24, 23, 30, nullptr},
      {"modifiers", "[ Modifiers - Help ]", 8, 4, 17, 66, 23, 16, 23,
       "The Options and their Meanings"},
      {"triggers", "[ Triggers - Help ]", 8, 8, 15, 66, 24, 14, 23,
       "The Options and their Meanings"},
  };
  for (const Case& c : cases) {
    auto t = startDemo({"help", c.name});
    ASSERT_TRUE(t->waitFor(c.title)) << c.name;
    t->waitQuiet();
    EXPECT_EQ(t->find(c.title), std::make_pair(c.y, c.x + c.titleCol)) << c.name;
    EXPECT_EQ(t->find(" < Any Key to Exit > "),
              std::make_pair(c.y + c.footerRow, c.x + c.footerCol))
        << c.name;
    EXPECT_EQ(t->cellChar(c.y, c.x), "┌") << c.name;
    EXPECT_EQ(t->cellChar(c.y + c.lines - 1, c.x + c.cols - 1), "┘") << c.name;
    // The actions page has no first line to compare; a line of its text is checked in the next
    // test.
    if (c.firstLine) {
      EXPECT_EQ(t->find(c.firstLine), std::make_pair(c.y + 1, c.x + 1)) << c.name;
    }
    t->key("Up");
    t->waitQuiet(200);
    EXPECT_NE(t->find(c.title).first, -1) << c.name;
    t->type(" ");
    ASSERT_TRUE(t->waitGone(c.title)) << c.name;
    EXPECT_EQ(finishDemo(*t)["help"], "0") << c.name;
  }
}

TEST(HelpPages, ActionsHelpEndsWithTheNoteAtColumnTen) {
  auto t = startDemo({"help", "actions"});
  ASSERT_TRUE(t->waitFor("[ Party/Monster Actions - Help ]"));
  // The two leading blanks belong to the text looked for, so the N of NOTE is at column 12. Row 22
  // is the last one inside the window, as the border takes row 23.
  EXPECT_EQ(t->find("  NOTE: ALL RESULTS SHOULD BE POSITIVE ie. -25 to Activity is 25"),
            std::make_pair(22, 10));
  t->type("x");
  finishDemo(*t);
}

TEST(AreYouSurePrompt, ReadsOnlyYesOrNoKeys) {
  struct Case {
    const char* answerKey;
    const char* answer;
  } cases[] = {{"y", "1"}, {"Y", "1"}, {"n", "0"}, {"N", "0"}};
  for (const Case& c : cases) {
    auto t = startDemo({"prompt"});
    ASSERT_TRUE(t->waitFor("Are You Sure (Y/N)"));
    t->waitQuiet();
    // The box spans rows 6 to 8 and columns 25 to 49, so two blank cells separate its left border
    // from the question.
    EXPECT_EQ(t->find("Are You Sure (Y/N) "), std::make_pair(7, 28));
    EXPECT_EQ(t->cellChar(6, 25), "┌");
    EXPECT_EQ(t->cellChar(8, 49), "┘");
    for (const char* key : {"Up", "Down", "Left", "F1", "Escape", "Enter", "Ins"}) t->key(key);
    // Escape, Enter and the space close a help page, but here they must leave the question
    // standing: there is no default answer.
    t->type("xq1 ");
    t->waitQuiet(300);
    EXPECT_NE(t->find("Are You Sure (Y/N)").first, -1) << c.answerKey;
    t->type(c.answerKey);
    ASSERT_TRUE(t->waitGone("Are You Sure (Y/N)"));
    EXPECT_EQ(finishDemo(*t)["answer"], c.answer) << c.answerKey;
    // Counted from the program's start, so this covers all eleven refused keys, seven named and
    // four typed: they are dropped without a sound.
    EXPECT_EQ(t->beeps(), 0);
  }
}

}  // namespace
