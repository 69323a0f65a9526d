// The roster stays on the screen: every command that erases the main
// window, or changes the roster behind the displays, draws the party and
// monster displays again before its menu waits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/fixtures.h"
#include "harness/terminal.h"

namespace {

// One step of a command: keys or text to send, then a text to wait for
// (or, with gone, to wait to go away).
struct Step {
  const char* keys;  // a key name for Terminal::key, or text when typed is true
  bool typed;
  // Null means there is no text to look for, and the step then ends once the screen is quiet.
  const char* waitFor;
  bool gone = false;
};

// Without waitFor the gone flag has no effect, because the loop that runs the steps tests waitFor
// first.
Step key(const char* name, const char* waitFor = nullptr, bool gone = false) {
  return {name, false, waitFor, gone};
}
// A "\n" at the end of the text submits the prompt, so one step can both fill it in and close it.
Step type(const char* text, const char* waitFor = nullptr, bool gone = false) {
  return {text, true, waitFor, gone};
}

// The steps start at the main menu, and the two cells are what slots 0 and A must show once the
// last step is done. A cell text may have at most 24 characters, because cell() subtracts its
// length from 24 to pad it.
struct Command {
  const char* name;
  std::vector<Step> steps;
  const char* partyCell;    // slot 0: row 12 from column 1
  const char* monsterCell;  // slot A: row 16 from column 1
};

// The hot key names no text, so the loop waits for a quiet screen before it sends Enter. Only
// Enter has the menu's title to wait for.
std::vector<Step> menu(const char* hotKey, const char* title) {
  return {type(hotKey), key("Enter", title)};
}

// The left side is taken by value and extended as a copy, so a prefix such as the party menu steps
// can start many commands without growing.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Frodo has 20 of 40 hits, hence 50%. The orc has 10 of 10, hence 100%.
const char* const kFrodo = "0 Frodo     50%/No/  ";
const char* const kOrc = "A Orc       100%/No/  ";
const char* const kNone = "";

// A display cell as 24 screen columns: the text, then blanks.
std::string cell(const std::string& text) { return text + std::string(24 - text.size(), ' '); }

// Most commands must leave both cells as they were, and only the clear, reset and init cases
// expect a change. A display that was erased and not drawn again fails on its title as well as on
// its cell.
TEST(RosterDisplays, DrawnAgainAfterEveryCommandThatErasesThem) {
  const auto party = menu("P", "[ Party Menu ]");
  const auto monsters = menu("M", "[ Monster Menu ]");
  const auto extras = menu("E", "[ Extra Menu ]");
  // A step that waits for a prompt to go away ends a command that closes its window. The load of a
  // missing file waits for its error message to appear instead, so the displays are checked after
  // that failure too.
  const std::vector<Command> commands = {
      {"party save",
       party + std::vector<Step>{type("S"), key("Enter", "Enter Party Save File Name"),
                                 type("keep.pty\n", "Enter Party Save", true)},
       kFrodo, kOrc},
      {"party save, no name",
       party + std::vector<Step>{type("S"), key("Enter", "Enter Party Save File Name"),
                                 type("\n", "Enter Party Save", true)},
       kFrodo, kOrc},
      {"party load",
       party + std::vector<Step>{type("L"), key("Enter", "Enter Party Load File Name"),
                                 type("p.pty\n", "Enter Party Load", true)},
       kFrodo, kOrc},
      {"party load of a missing file",
       party + std::vector<Step>{type("L"), key("Enter", "Enter Party Load File Name"),
                                 type("gone.pty\n", "Unable to Open Party Data")},
       kFrodo, kOrc},
      {"monster save",
       monsters + std::vector<Step>{type("S"), key("Enter", "Enter Monster Save File Name"),
                                    type("keep.mon\n", "Enter Monster Save", true)},
       kFrodo, kOrc},
      {"extras save",
       extras + std::vector<Step>{type("S"), key("Enter", "Enter Extras Save File Name"),
                                  type("keep.xta\n", "Enter Extras Save", true)},
       kFrodo, kOrc},
      {"round number",
       extras + std::vector<Step>{type("R"), key("Enter", "Enter Round No."),
                                  type("3\n", "Enter Round No.", true)},
       kFrodo, kOrc},
      {"quick add",
       monsters + std::vector<Step>{type("Q"), key("Enter", "Clear Monsters First"),
                                    type("n", "Occurs ? :"), type("1\n", "[ Quick Monster Add ]"),
                                    type("Imp"), key("End", "[ Quick Monster Add ]", true)},
       kFrodo, kOrc},
      {"clear",
       monsters + std::vector<Step>{type("C"), key("Enter", "Are You Sure"),
                                    type("y", "Are You Sure", true)},
       kFrodo, kNone},
      {"reset",
       party + std::vector<Step>{type("R"), key("Enter", "Are You Sure"),
                                 type("y", "Are You Sure", true)},
       "0 Frodo     100%/No/  ", kOrc},
      {"experience calculator",
       std::vector<Step>{type("C"), key("Enter", "Clear XP (Y/N)"), type("n", "Press Any Key"),
                         key("Space", "Press Any Key", true)},
       kFrodo, kOrc},
      {"static maneuvers of an unknown kind",
       menu("R", "[ Round Menu") + std::vector<Step>{type("S"), key("Enter", "[ S M Acts ]"),
                                                     key("End", "[ S M Acts ]", true), type("X"),
                                                     key("End", "[ Static M&M Actions ]", true)},
       kFrodo, kOrc},
      {"init",
       std::vector<Step>{type("I"), key("Enter", "Are You Sure"), type("y", "Are You Sure", true)},
       kNone, kNone},
  };
  // Each command gets a program of its own, so a saved file, a cleared roster or an open menu
  // can't affect the next one. A failed ASSERT leaves the whole test and the commands after it
  // don't run, while a failed EXPECT lets them go on.
  for (const Command& c : commands) {
    LaunchOptions o;
    // Frodo starts wounded so that the reset shows, from 50% to 100%. The "party load" case reads
    // this same file again and so expects the same cell.
    o.files["p.pty"] = partyFile({makeCombatant({"Frodo", 20, 40})});
    o.files["m.mon"] = monsterFile({makeCombatant({"Orc", 10, 10})});
    o.args = {"p.pty", "m.mon"};
    auto t = startAtMainMenu(o);
    for (const Step& s : c.steps) {
      if (s.typed)
        t->type(s.keys);
      else
        t->key(s.keys);
      // The quiet screen stands in for a text here. Without this wait the next key could be sent
      // before the program has dealt with this one.
      if (!s.waitFor) {
        t->waitQuiet();
        continue;
      }
      // The prompt is still on the screen from the step before, so waiting for it to appear would
      // succeed at once. Only its going away shows that the command took the answer.
      if (s.gone)
        ASSERT_TRUE(t->waitGone(s.waitFor)) << c.name << ": " << s.waitFor << "\n"
                                            << t->screenText();
      else
        ASSERT_TRUE(t->waitFor(s.waitFor)) << c.name << ": " << s.waitFor << "\n"
                                           << t->screenText();
    }
    // The last awaited change can come before the displays are drawn again, so the checks wait
    // until the screen has settled.
    t->waitQuiet(200);
    EXPECT_EQ(t->text(11, 31, 19), "[ Party - Display ]") << c.name << "\n" << t->screenText();
    EXPECT_EQ(t->text(15, 29, 22), "[ Monsters - Display ]") << c.name << "\n" << t->screenText();
    // All 24 columns are compared, blanks included, so remains of an older or longer entry fail as
    // well.
    EXPECT_EQ(t->text(12, 1, 24), cell(c.partyCell)) << c.name;
    EXPECT_EQ(t->text(16, 1, 24), cell(c.monsterCell)) << c.name;
  }
}

TEST(RosterDisplays, AMessageTheFileListPushedIntoThemIsNotDrawnOver) {
  // 45 party files take rows 1-9: the prompt comes on row 11, the message
  // after the typed line on row 12, inside the party window.
  LaunchOptions o;
  // The names run from f10.pty to f54.pty, all of one length, and 45 names in nine rows make five
  // to a row.
  for (int i = 0; i < 45; ++i) o.files["f" + std::to_string(10 + i) + ".pty"] = partyFile({});
  auto t = startAtMainMenu(o);
  t->type("P");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Party Menu ]"));
  t->type("L");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Enter Party Load File Name")) << t->screenText();
  // This confirms the layout the test depends on: with the prompt on another row, the message
  // would not land inside the party window.
  EXPECT_EQ(t->find("Enter Party Load File Name").first, 11);
  // No file of this name was set up, so the load fails and its message is written.
  t->type("gone.pty\n");
  ASSERT_TRUE(t->waitFor("Unable to Open Party Data")) << t->screenText();
  // The message is looked for again after a quiet spell, because a late drawing of the displays
  // could wipe it out after the first wait had already succeeded.
  t->waitQuiet(300);
  EXPECT_EQ(t->find("Unable to Open Party Data").first, 12) << t->screenText();
  // A row of -1 means the text was not found: the party display has to stay away while the message
  // stands in its place.
  EXPECT_EQ(t->find("[ Party - Display ]").first, -1) << t->screenText();
}

}  // namespace
