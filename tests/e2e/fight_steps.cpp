/*
 * Plays the program under test by keys in a Terminal and checks what its screen shows, for the
 * end-to-end fight tests. The small steps (run a menu item, pick from a list, fill a field) wait
 * for the screen before typing, and the larger steps for roster, extras, rounds and files are
 * built from them. A fatal assertion leaves just the function it stands in, so callers wrap steps
 * in ASSERT_NO_FATAL_FAILURE. The phase fight shares one Terminal and one Dice; its steps run in
 * order, from roster and extras through round 1 to the shot in round 2.
 */
#include "fight_steps.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <thread>

#include "harness/fixtures.h"
#include "harness/table_fixtures.h"

// The program's own generator, compiled in under a namespace of its own so
// that the expected rolls come from the very code the program runs.
namespace fight_dice {
#include "rules/dice.cpp"
}  // namespace fight_dice

namespace fight {

namespace {

constexpr const char* kResultTitle = " < Attack Result > ";

// The row and column of `label` as an item of the pick list titled
// `title`: items stand at column 1 of the list window, just right of its
// left frame, on the rows below the title.
std::pair<int, int> listItem(Terminal& t, const std::string& title, const std::string& label) {
  const auto [titleRow, titleCol] = t.find(title);
  if (titleRow < 0) return {-1, -1};
  // Looks at no more than 20 rows below the title.
  for (int r = titleRow + 1; r < t.rows() && r <= titleRow + 20; ++r) {
    // The title can stand anywhere along the top frame, so the left edge is sought from 16 columns
    // before it up to its end. The start is at least 1 because the cell at c - 1 is read: a title
    // at column 10 starts the search at 1, one at column 30 at 14.
    const int from = std::max(1, titleCol - 16);
    // The frame character must stand directly left of the label, so the same words elsewhere, in
    // the form behind the list for instance, do not count as the item.
    for (int c = from; c <= titleCol + static_cast<int>(title.size()); ++c)
      if (t.cellChar(r, c - 1) == "│" && t.text(r, c, static_cast<int>(label.size())) == label)
        return {r, c};
  }
  return {-1, -1};
}

// The first of `titles` on the screen, "" when none.
std::string visibleList(Terminal& t, const std::vector<std::string>& titles) {
  // When several lists are on the screen, the order of `titles` decides which one is returned.
  for (const std::string& title : titles)
    if (t.find(title).first >= 0) return title;
  return "";
}

// Types the label's first letter until the item is shown in reverse, then presses Enter. It
// returns only once the list is gone, so a following pick cannot act on the list just answered.
void pickFrom(Terminal& t, const std::string& title, const std::string& label) {
  ASSERT_TRUE(t.waitFor(title)) << "no list " << title << "\n" << t.screenText();
  t.waitQuiet(50, 1000);
  for (int tries = 0;; ++tries) {
    // The item is looked up afresh on each pass, so the highlight is tested where the item stands
    // now.
    const auto [r, c] = listItem(t, title, label);
    ASSERT_GE(r, 0) << "no item " << label << " in " << title << "\n" << t.screenText();
    if (t.attr(r, c).reverse) break;
    // The test comes before the key, so at most eight letters are typed and the ninth look gives
    // up.
    ASSERT_LT(tries, 8) << "cannot reach " << label << " in " << title << "\n" << t.screenText();
    // Items can share a first letter, as "1H Edge" and "1H Con" do, so one key press may highlight
    // another item and the loop has to type again.
    t.type(label.substr(0, 1));
    t.waitQuiet(50, 1000);
  }
  t.key("Enter");
  ASSERT_TRUE(t.waitGone(title)) << title << " stays\n" << t.screenText();
}

// Any of these may come up for a row, depending on the combatant's state and the label chosen
// before, so pickAction looks for all of them.
const std::vector<std::string> kActionLists = {"[ Action ]", "[ Stun Act ]", "[ Op Occur ]",
                                               "[ Op Acts ]", "[ Spell Atks ]"};

// Waits for one of the action form's lists and chooses `label` in it.
void pickAction(Terminal& t, const std::string& label) {
  std::string title;
  for (int i = 0; i < 100 && title.empty(); ++i) {
    title = visibleList(t, kActionLists);
    if (title.empty()) t.waitQuiet(30, 100);
  }
  ASSERT_FALSE(title.empty()) << "no action list for " << label << "\n" << t.screenText();
  ASSERT_NO_FATAL_FAILURE(pickFrom(t, title, label));
}

// The order is the form's: weapon, OB, initiative if the form has it, critical. Each branch must
// leave its field with exactly one Tab, or every later value lands in the wrong field.
void fillWeapon(Terminal& t, const Weapon& w, bool initiatives) {
  // The list is up as soon as the field is reached and takes the keys, so it must be closed even
  // when there is no weapon to choose.
  if (w.label.empty())
    ASSERT_NO_FATAL_FAILURE(cancelList(t, "[ Weapon ]"));
  else
    ASSERT_NO_FATAL_FAILURE(pickFrom(t, "[ Weapon ]", w.label));
  skip(t);
  // Zero means "leave the field as it is"; no 0 is typed.
  if (w.ob != 0)
    fill(t, std::to_string(w.ob));
  else
    skip(t);
  if (initiatives) {
    if (w.init != 0)
      fill(t, std::to_string(w.init));
    else
      skip(t);
  }
  if (w.crit.empty()) {
    ASSERT_NO_FATAL_FAILURE(cancelList(t, "[ Crits ]"));
  } else {
    ASSERT_NO_FATAL_FAILURE(pickFrom(t, "[ Crits ]", w.crit));
    if (w.secondCrit != 0) {
      // Right moves past the letter the list has stored, so the second one is added behind it:
      // "Puncture" with 'S' gives "PS", which is also what critOf expects.
      t.key("Right");
      t.type(std::string(1, w.secondCrit));
    }
  }
  skip(t);
}

// Waits for the exact size and not just for the file to exist, since a file can be seen while it
// is still being written. With 100 tries 30 ms apart it gives up after about three seconds. A file
// of that size already there passes at once, so a save should go to a new name.
bool waitForFileSize(Terminal& t, const std::string& name, size_t size) {
  namespace fs = std::filesystem;
  for (int i = 0; i < 100; ++i) {
    // With an error code file_size does not throw for a file that is not there yet; the loop
    // simply tries again.
    std::error_code ec;
    if (fs::file_size(t.dir() + "/" + name, ec) == size && !ec) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return false;
}

void saveFrom(Terminal& t, const std::string& menuKey, const std::string& menuTitle,
              const std::string& prompt, const std::string& file, size_t size) {
  ASSERT_NO_FATAL_FAILURE(openMenu(t, menuKey, menuTitle));
  runItem(t, "S");
  ASSERT_TRUE(t.waitFor(prompt)) << t.screenText();
  t.type(file);
  t.key("Enter");
  ASSERT_TRUE(waitForFileSize(t, file, size)) << file;
  // The prompt must have given way to the menu again before leaveMenu sends its End.
  ASSERT_TRUE(t.waitFor(menuTitle));
  ASSERT_NO_FATAL_FAILURE(leaveMenu(t, menuTitle));
}

}  // namespace

// --- Menus -------------------------------------------------------------------

void runItem(Terminal& t, const std::string& hotKey) {
  // The hot key moves the highlight and Enter runs the item; the pause lets the redraw finish in
  // between.
  t.type(hotKey);
  t.waitQuiet(30, 1000);
  t.key("Enter");
}

void openMenu(Terminal& t, const std::string& hotKey, const std::string& title) {
  // Works from the main menu only, so each step that opens a menu has to leave it again before the
  // next one. `title` may be any text the item brings up, such as the question asked on quitting.
  ASSERT_TRUE(t.waitFor("[ Main Menu ]")) << t.screenText();
  runItem(t, hotKey);
  ASSERT_TRUE(t.waitFor(title)) << title << "\n" << t.screenText();
}

void leaveMenu(Terminal& t, const std::string& title) {
  t.waitQuiet(30, 1000);
  t.key("End");
  ASSERT_TRUE(t.waitGone(title)) << title << "\n" << t.screenText();
}

// --- Pick lists and forms ------------------------------------------------------

void pick(Terminal& t, const std::string& title, const std::string& label) {
  pickFrom(t, title, label);
}

void cancelList(Terminal& t, const std::string& title) {
  ASSERT_TRUE(t.waitFor(title)) << "no list " << title << "\n" << t.screenText();
  t.key("End");
  ASSERT_TRUE(t.waitGone(title)) << t.screenText();
}

void fill(Terminal& t, const std::string& value) {
  // Ctrl-E goes first so that what the field held does not mix with the new value.
  t.key("^E");
  t.type(value);
  t.key("Tab");
}

void skip(Terminal& t, int times) {
  for (int i = 0; i < times; ++i) t.key("Tab");
}

// --- Roster --------------------------------------------------------------------

void fillEditor(Terminal& t, const Member& m, bool monster, bool initiatives) {
  // From here one Tab goes to each field in the editor's order. A Tab too many or too few shifts
  // all the values after it, and nothing notices before a list or title fails to appear.
  t.waitQuiet(30, 1000);
  fill(t, m.name);
  fill(t, std::to_string(m.level));
  ASSERT_NO_FATAL_FAILURE(pickFrom(t, "[ Armor ]", m.armor));
  skip(t);
  fill(t, std::to_string(m.hits));  // Max Hits
  fill(t, std::to_string(m.hits));  // Cur Hits
  for (const Weapon* w : {&m.melee, &m.missile, &m.thrown})
    ASSERT_NO_FATAL_FAILURE(fillWeapon(t, *w, initiatives));
  skip(t, 2);  // Cur OB, Add OB: worked out by the round engine
  fill(t, std::to_string(m.baseDb));
  fill(t, std::to_string(m.shieldDb));
  skip(t, 2);  // Cur DB, Bleeding
  fill(t, std::to_string(m.maxMm));
  skip(t);  // Cur M&M
  // The size field exists in the monster editor only.
  if (monster) {
    if (m.size.empty())
      ASSERT_NO_FATAL_FAILURE(cancelList(t, "[ Size ]"));
    else
      ASSERT_NO_FATAL_FAILURE(pickFrom(t, "[ Size ]", m.size));
    skip(t);
  }
  skip(t, 3);  // # Stunned, Act Pen, # Charge
  // Reaching the Action field opens its list, which has to be closed before Tab can move on.
  ASSERT_NO_FATAL_FAILURE(cancelList(t, "[ Action ]"));
  skip(t, 2);  // Action, Cur. Init
  if (monster) {
    // This Tab closes the form, so the member's stats are not entered for a monster; enteredFields
    // expects zeros there.
    skip(t);  // Attacks, the last field the monster editor shows
    return;
  }
  skip(t);  // Attacks
  const Stats& s = m.stats;
  // All seven are typed, zeros too, in the order of the form, which is not the order enteredFields
  // lists them in.
  for (int v :
       {s.perception, s.useItems, s.readRunes, s.tracking, s.pickLocks, s.disarmTraps, s.influence})
    fill(t, std::to_string(v));  // the Tab after the last one closes the form
}

void enterParty(Terminal& t, const std::vector<Member>& members, bool initiatives) {
  ASSERT_NO_FATAL_FAILURE(openMenu(t, "P", "[ Party Menu ]"));
  t.key("Enter");  // Edit
  ASSERT_TRUE(t.waitFor("[ Player Selection ]")) << t.screenText();
  t.key("Enter");  // a blank ID walks the party
  char title[32];
  // Runs one slot past the last member: four members fill 00 to 03, and 04 gets the End. The party
  // must therefore leave a slot free.
  for (size_t slot = 0; slot <= members.size(); ++slot) {
    // The precision pads the number to two digits, so slot 3 is looked for as "(03)".
    std::snprintf(title, sizeof title, "[ Party Editor (%2.2zu) ]", slot);
    ASSERT_TRUE(t.waitFor(title)) << title << "\n" << t.screenText();
    if (slot == members.size()) {
      t.waitQuiet(30, 1000);
      t.key("End");  // the first slot left empty ends the walk
    } else {
      ASSERT_NO_FATAL_FAILURE(fillEditor(t, members[slot], false, initiatives))
          << members[slot].name;
    }
  }
  // Without the slot number the title matches the editor of any slot, so this makes sure that the
  // whole walk has ended.
  ASSERT_TRUE(t.waitGone("[ Party Editor")) << t.screenText();
  ASSERT_NO_FATAL_FAILURE(leaveMenu(t, "[ Party Menu ]"));
}

// One description is entered once and the program makes `count` monsters of it, numbering the
// names: six of "Orc" become Orc 1 to Orc 6. With clearFirst the monsters entered before are lost.
void quickAddMonsters(Terminal& t, const Member& monster, int count, bool clearFirst) {
  ASSERT_NO_FATAL_FAILURE(openMenu(t, "M", "[ Monster Menu ]"));
  runItem(t, "Q");
  ASSERT_TRUE(t.waitFor("Clear Monsters First (Y/N) :")) << t.screenText();
  t.type(clearFirst ? "Y" : "N");
  ASSERT_TRUE(t.waitFor("Occurs ? :")) << t.screenText();
  t.type(std::to_string(count));
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("[ Quick Monster Add ]")) << t.screenText();
  ASSERT_NO_FATAL_FAILURE(fillEditor(t, monster, true));
  ASSERT_TRUE(t.waitGone("[ Quick Monster Add ]")) << t.screenText();
  ASSERT_NO_FATAL_FAILURE(leaveMenu(t, "[ Monster Menu ]"));
}

// Naming an ID opens the editor for that slot alone, so there is no walk to end as in enterParty.
void enterMonster(Terminal& t, char id, const Member& monster, bool initiatives) {
  ASSERT_NO_FATAL_FAILURE(openMenu(t, "M", "[ Monster Menu ]"));
  t.key("Enter");  // Edit
  ASSERT_TRUE(t.waitFor("[ Monster Selection ]")) << t.screenText();
  t.type(std::string(1, id));
  t.key("Enter");
  const std::string title = std::string("[ Monster Editor (") + id + ") ]";
  ASSERT_TRUE(t.waitFor(title)) << t.screenText();
  ASSERT_NO_FATAL_FAILURE(fillEditor(t, monster, true, initiatives));
  ASSERT_TRUE(t.waitGone("[ Monster Editor")) << t.screenText();
  ASSERT_NO_FATAL_FAILURE(leaveMenu(t, "[ Monster Menu ]"));
}

// --- Extras ----------------------------------------------------------------------

void enterTrigger(Terminal& t, int rounds, const std::string& description) {
  ASSERT_NO_FATAL_FAILURE(openMenu(t, "E", "[ Extra Menu ]"));
  runItem(t, "T");
  ASSERT_TRUE(t.waitFor("[ Trigger Editor ]")) << t.screenText();
  t.waitQuiet(30, 1000);
  fill(t, std::to_string(rounds));
  // The last field does not go through fill, because its Tab would move on; End closes the form
  // from the description itself.
  t.key("^E");
  t.type(description);
  t.key("End");
  ASSERT_TRUE(t.waitGone("[ Trigger Editor ]")) << t.screenText();
  ASSERT_NO_FATAL_FAILURE(leaveMenu(t, "[ Extra Menu ]"));
}

void enterModifier(Terminal& t, int rounds, const std::string& types, int bonus,
                   const std::string& ids) {
  ASSERT_NO_FATAL_FAILURE(openMenu(t, "E", "[ Extra Menu ]"));
  runItem(t, "M");
  ASSERT_TRUE(t.waitFor("[ Edit - Modifiers ]")) << t.screenText();
  t.waitQuiet(30, 1000);
  fill(t, std::to_string(rounds));
  fill(t, types);
  fill(t, std::to_string(bonus));
  t.key("^E");
  t.type(ids);
  t.key("End");
  ASSERT_TRUE(t.waitGone("[ Edit - Modifiers ]")) << t.screenText();
  ASSERT_NO_FATAL_FAILURE(leaveMenu(t, "[ Extra Menu ]"));
}

// --- Round ---------------------------------------------------------------------

void openRoundMenu(Terminal& t, int round) {
  // The round number is part of the title, so opening the menu also checks which round the program
  // has reached.
  ASSERT_NO_FATAL_FAILURE(openMenu(t, "R", "[ Round Menu  RND : " + std::to_string(round) + " ]"));
}

// The whole row must equal `line`; a row that merely contains it does not count. The screen is
// looked at once even with a timeout of zero.
bool waitForLine(Terminal& t, const std::string& line, int timeoutMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    for (int r = 0; r < t.rows(); ++r)
      if (t.row(r) == line) return true;
    t.waitQuiet(20, 100);
  } while (std::chrono::steady_clock::now() < until);
  return false;
}

// Finds the lines from top to bottom in one look at the screen; other rows may stand between them.
// Lines on rows 3 and 7 give {3, 7}. An empty result means the time ran out, so calling it with no
// lines cannot be told from a failure.
std::vector<int> waitForLines(Terminal& t, const std::vector<std::string>& lines, int timeoutMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    std::vector<int> rows;
    for (int r = 0; r < t.rows() && rows.size() < lines.size(); ++r)
      if (t.row(r) == lines[rows.size()]) rows.push_back(r);
    if (rows.size() == lines.size()) return rows;
    t.waitQuiet(20, 100);
  } while (std::chrono::steady_clock::now() < until);
  return {};
}

void recordActions(Terminal& t, const std::string& hotKey, const std::vector<Act>& rows,
                   bool initiatives) {
  runItem(t, hotKey);
  ASSERT_TRUE(t.waitFor(hotKey == "P" ? "[ Actions Party - RND" : "[ Actions Monsters - RND"))
      << t.screenText();
  // A stunned combatant in the first row brings up the other list. The second wait starts only
  // after the first has run out, so that case takes longer.
  ASSERT_TRUE(t.waitFor("[ Action ]") || t.waitFor("[ Stun Act ]")) << t.screenText();
  // Rows start on screen row 2; the row ID stands at column 15. The IDs
  // are read once the form has been drawn in full.
  t.waitQuiet(60, 2000);
  // Digits are party members, the letters A to U monsters.
  auto isId = [](const std::string& cell) {
    return cell.size() == 1 &&
           ((cell[0] >= '0' && cell[0] <= '9') || (cell[0] >= 'A' && cell[0] <= 'U'));
  };
  std::string ids;
  // Reads downwards until a cell holds no ID, ten rows at most.
  while (ids.size() < 10 && isId(t.text(2 + static_cast<int>(ids.size()), 15, 1)))
    ids += t.text(2 + static_cast<int>(ids.size()), 15, 1);
  std::string wanted;
  for (const Act& a : rows) wanted += a.id;
  // `rows` must name the form's first rows in the form's own order, since the keys go to whichever
  // row is next. Rows left out may only be at the end.
  ASSERT_EQ(ids.substr(0, wanted.size()), wanted) << "the form's rows\n" << t.screenText();
  const int listed = static_cast<int>(ids.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    const Act& a = rows[r];
    // One action can need several lists in turn, as "4 Sp Cast" followed by "A Base Spell" does.
    for (const std::string& label : a.labels) ASSERT_NO_FATAL_FAILURE(pickAction(t, label)) << a.id;
    skip(t);  // Act: the action is confirmed
    // A negative OB keeps the one the form worked out, so 0 can still be entered.
    if (a.ob >= 0)
      fill(t, std::to_string(a.ob));
    else
      skip(t);
    if (a.targets.empty())
      skip(t);
    else
      fill(t, a.targets);
    skip(t, 2);  // DB, +OB
    if (initiatives) {
      // The initiative is read before the Tab that leaves the field, because after the last row
      // that Tab closes the form and the value is gone. A negative `in` means it is not checked.
      if (a.in >= 0) {
        t.waitQuiet(60, 1000);
        std::string in = t.text(2 + static_cast<int>(r), 60, 2);
        while (!in.empty() && in.back() == ' ') in.pop_back();
        EXPECT_EQ(in, std::to_string(a.in)) << a.id << "'s initiative\n" << t.screenText();
      }
      skip(t);  // In
    }
  }
  // If every listed row was filled, the last Tab has already closed the form. Otherwise the next
  // row's list is open and takes the first End, and the form needs a second one.
  if (rows.size() < static_cast<size_t>(listed)) {
    // The next row's list is up: leave it and the form as they are.
    for (int i = 0; i < 100 && visibleList(t, kActionLists).empty(); ++i) t.waitQuiet(30, 100);
    const std::string title = visibleList(t, kActionLists);
    ASSERT_FALSE(title.empty()) << t.screenText();
    ASSERT_NO_FATAL_FAILURE(cancelList(t, title));
    t.key("End");
  }
  ASSERT_TRUE(t.waitGone("[ Actions ")) << t.screenText();
}

// For fights without attack tables: all five values are typed, zeros included, in the order of the
// form. An empty critical still needs its Tab, as that closes the form.
void typeResult(Terminal& t, const Result& r) {
  ASSERT_TRUE(t.waitFor(kResultTitle)) << t.screenText();
  fill(t, std::to_string(r.hits));
  fill(t, std::to_string(r.activityPenalty));
  fill(t, std::to_string(r.bleeding));
  fill(t, std::to_string(r.stun));
  fill(t, r.crit);  // the Tab after the last field closes the form
}

// Like fill, but waits for the screen to settle, so that the caller can read what the form worked
// out from the value.
void enterOver(Terminal& t, int value) {
  t.key("^E");
  t.type(std::to_string(value));
  t.key("Tab");
  t.waitQuiet(60, 1000);
}

bool formMessage(Terminal& t, const char* title, const std::string& text) {
  for (int i = 0; i < 50; ++i) {
    // The message is expected on the second row below the title. The title is found anew each
    // time, as the form may not be up yet.
    const int top = t.find(title).first;
    if (top >= 0 && t.row(top + 2).find(text) != std::string::npos) return true;
    t.waitQuiet(20, 100);
  }
  return false;
}

void answerPrompt(Terminal& t, const std::string& line, const std::string& value) {
  ASSERT_TRUE(waitForLine(t, line)) << line << "\n" << t.screenText();
  t.waitQuiet(30, 1000);
  t.type(value);
  t.key("Enter");
}

void confirmDeath(Terminal& t, const std::string& name) {
  ASSERT_TRUE(t.waitFor(" " + name + " is DEAD")) << name << "\n" << t.screenText();
  t.waitQuiet(30, 1000);
  t.type(" ");
}

// The leading blanks are part of the row, which waitForLine compares in full. A missile line has
// two blanks after its charges and is therefore written out where it is used.
std::string rollAdj(int value) { return "   Roll Adj : " + std::to_string(value); }

void inRoundHelp(Terminal& t, const std::string& hotKey, const std::string& itemTitle) {
  t.waitQuiet(30, 1000);
  t.key("F1");
  ASSERT_TRUE(t.waitFor("[ Help Menu ]")) << t.screenText();
  runItem(t, hotKey);
  // An empty title is for items that open nothing to wait for. The Help Menu is not closed here;
  // the caller does that with its "E" item.
  if (!itemTitle.empty()) {
    ASSERT_TRUE(t.waitFor(itemTitle)) << itemTitle << "\n" << t.screenText();
  }
}

// --- Files and dice --------------------------------------------------------------

void saveParty(Terminal& t, const std::string& file) {
  // The size does not depend on how many combatants there are: a party of four also fills 2040
  // bytes.
  saveFrom(t, "P", "[ Party Menu ]", "Enter Party Save File Name :", file, 2040);
}

void saveMonsters(Terminal& t, const std::string& file) {
  saveFrom(t, "M", "[ Monster Menu ]", "Enter Monster Save File Name :", file, 4080);
}

void saveExtras(Terminal& t, const std::string& file) {
  saveFrom(t, "E", "[ Extra Menu ]", "Enter Extras Save File Name :", file, 646);
}

void quickSaveAndQuit(Terminal& t, int round) {
  ASSERT_NO_FATAL_FAILURE(openRoundMenu(t, round));
  runItem(t, "Q");
  ASSERT_TRUE(t.waitFor("Saved 0party.pty, 0monst.mon, 0extra.xta")) << t.screenText();
  ASSERT_NO_FATAL_FAILURE(leaveMenu(t, "[ Round Menu  RND : " + std::to_string(round) + " ]"));
  ASSERT_NO_FATAL_FAILURE(openMenu(t, "Q", "Are You Sure (Y/N)"));
  t.type("Y");
  EXPECT_EQ(t.waitExit(), 0);
}

void loadExtras(Terminal& t, const std::string& file) {
  ASSERT_NO_FATAL_FAILURE(openMenu(t, "E", "[ Extra Menu ]"));
  runItem(t, "L");
  ASSERT_TRUE(t.waitFor("Enter Extras Load File Name :")) << t.screenText();
  t.type(file);
  t.key("Enter");
  // Waits for the prompt to go first, so that the menu title found next belongs to the menu after
  // loading.
  ASSERT_TRUE(t.waitGone("Enter Extras Load File Name :")) << t.screenText();
  ASSERT_TRUE(t.waitFor("[ Extra Menu ]"));
  ASSERT_NO_FATAL_FAILURE(leaveMenu(t, "[ Extra Menu ]"));
}

// Turns the tool's listing into heading -> field -> value. Fields that stand outside any block are
// kept under the empty heading.
std::map<std::string, Fields> showFile(const std::string& dir, const std::string& file) {
  const ToolRun run = runSkirmoraData({"show", file}, dir);
  EXPECT_EQ(run.status, 0) << run.err;
  std::map<std::string, Fields> blocks;
  std::string heading;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) {
    // Two leading blanks mark a field of the current block. "  curHits: 50" has its colon at 9, so
    // the name is the 7 characters from 2 and the value starts at 11.
    const bool field = line.rfind("  ", 0) == 0;
    const size_t colon = line.find(':');
    // A line at the margin is a heading if it has no colon or has a bracketed part, as "slot 3
    // (3)" does.
    if (!field && (colon == std::string::npos || line.find(" (") != std::string::npos)) {
      heading = line;
      // Creates the block even if no field follows, so two listings with different blocks never
      // compare equal.
      blocks[heading];
      continue;
    }
    std::string name = line.substr(field ? 2 : 0, colon - (field ? 2 : 0));
    // An empty value may leave nothing after the colon, where colon + 2 would lie beyond the end
    // of the line and substr would throw.
    std::string value = colon + 1 < line.size() ? line.substr(colon + 2) : "";
    blocks[field ? heading : ""][name] = value;
  }
  return blocks;
}

namespace {

// The code each list item stores.
const std::map<std::string, std::string> kCodes = {
    {"None", "No"},      {"S Lthr", "SL"},  {"R Lthr", "RL"},  {"Chain", "Ch"}, {"Plate", "Pl"},
    {"1H Edge", "1E"},   {"1H Con", "1C"},  {"2Hand", "2H"},   {"Miss", "Ms"},  {"Thrwn", "Th"},
    {"Pole Arms", "PA"}, {"Pincher", "Pi"}, {"Bite", "Bi"},    {"Claw", "Cl"},  {"Grapple", "Gr"},
    {"Crush", "Cr"},     {"Fist", "Fi"},    {"Stinger", "St"}, {"Bash", "Ba"},  {"Tiny", "Ti"},
    {"Trample", "Tr"},   {"Kick", "Ki"},    {"Wrestle", "Wr"}, {"Small", "S"},  {"Medium", "M"},
    {"Large", "L"},      {"Huge", "H"},
};
// Kept apart from kCodes because two labels occur in both with different codes: "Crush" is "Cr" as
// a weapon and "C" as a critical, "Grapple" is "Gr" and "G".
const std::map<std::string, std::string> kCritCodes = {
    {"Slash", "S"}, {"Crush", "C"}, {"Puncture", "P"}, {"Unbalance", "U"}, {"Grapple", "G"}};

// An empty label means nothing was chosen and gives an empty code. An unknown one fails the test
// but still returns, so the remaining fields are compared too.
std::string codeOf(const std::map<std::string, std::string>& codes, const std::string& label) {
  if (label.empty()) return "";
  const auto it = codes.find(label);
  EXPECT_NE(it, codes.end()) << label;
  return it == codes.end() ? "" : it->second;
}

std::string critOf(const Weapon& w) {
  std::string code = codeOf(kCritCodes, w.crit);
  if (w.secondCrit != 0) code += w.secondCrit;
  return code;
}

}  // namespace

// What showFile should give for a member just entered through fillEditor and not yet through a
// round. A field added to the listing must be added here as well, since expectFields rejects
// fields it does not know.
Fields enteredFields(const Member& m, bool monster) {
  Fields f;
  // Fields the editor steps skip, or that fill up only during a fight.
  for (const char* zero :
       {"padding", "curOb", "addOb", "roundShieldDb", "curDb", "bleeding", "stunned", "curMm",
        "actPen", "attackersThisRound", "roundHits", "roundActPen", "roundBleeding", "roundStun",
        "xpPoints", "charges", "curInit", "initSet"})
    f[zero] = "0";
  f["name"] = m.name;
  f["level"] = std::to_string(m.level);
  f["armor"] = codeOf(kCodes, m.armor);
  f["meleeWeapon"] = codeOf(kCodes, m.melee.label);
  f["missileWeapon"] = codeOf(kCodes, m.missile.label);
  f["thrownWeapon"] = codeOf(kCodes, m.thrown.label);
  f["meleeCrit"] = critOf(m.melee);
  f["missileCrit"] = critOf(m.missile);
  f["thrownCrit"] = critOf(m.thrown);
  f["meleeInit"] = std::to_string(m.melee.init);
  f["missileInit"] = std::to_string(m.missile.init);
  f["thrownInit"] = std::to_string(m.thrown.init);
  f["meleeOb"] = std::to_string(m.melee.ob);
  f["missileOb"] = std::to_string(m.missile.ob);
  f["thrownOb"] = std::to_string(m.thrown.ob);
  f["baseDb"] = std::to_string(m.baseDb);
  f["shieldDb"] = std::to_string(m.shieldDb);
  f["maxHits"] = f["curHits"] = std::to_string(m.hits);
  f["maxMm"] = std::to_string(m.maxMm);
  const Stats s = monster ? Stats{} : m.stats;
  f["perception"] = std::to_string(s.perception);
  f["tracking"] = std::to_string(s.tracking);
  f["useItems"] = std::to_string(s.useItems);
  f["readRunes"] = std::to_string(s.readRunes);
  f["pickLocks"] = std::to_string(s.pickLocks);
  f["disarmTraps"] = std::to_string(s.disarmTraps);
  f["influence"] = std::to_string(s.influence);
  f["xpEvents"] = "";
  f["targets"] = "";
  f["action"] = "";
  f["size"] = monster ? codeOf(kCodes, m.size) : "";
  return f;
}

// Compares both ways, so a missing field and an unexpected one both fail. The checks are not
// fatal, and one run reports every difference.
void expectFields(const Fields& shown, const Fields& expected, const std::string& what) {
  for (const auto& [field, value] : expected) {
    const auto it = shown.find(field);
    if (it == shown.end())
      ADD_FAILURE() << what << ": no field " << field;
    else
      EXPECT_EQ(it->second, value) << what << ": " << field;
  }
  for (const auto& [field, value] : shown)
    EXPECT_TRUE(expected.count(field)) << what << ": unexpected field " << field << " = " << value;
}

Dice::Dice(const std::string& fakeTime) {
  // Zeroed first, because strptime sets only the parts named in the format.
  std::tm tm{};
  strptime(fakeTime.c_str(), "%Y-%m-%d %H:%M:%S", &tm);
  // timegm reads the time as UTC, so the seed does not depend on the time zone of the machine
  // running the test.
  fight_dice::seedRandom(state_, timegm(&tm));
}

// Each call moves the generator on. Expected rolls must be drawn in the order the program makes
// them; one too many or too few makes all later ones wrong.
int Dice::openEnded() { return fight_dice::rollOpenEnded(state_); }
int Dice::percent() { return fight_dice::rollPercent(state_); }
int Dice::die(int n) { return fight_dice::rollDie(state_, n); }

// --- The phase fight's opening -------------------------------------------------

namespace phase {

// The program's clock and the Dice of a test must both start from this time, or the expected rolls
// differ from the program's.
const char* const kStart = "2026-01-01 10:00:00";

// The position is the ID on the screen: Aragorn is 0, Gimli 3. The lines expected in playRound1
// are worked out from these figures, so they have to change together.
const std::vector<Member> kParty = {
    {.name = "Aragorn",
     .level = 5,
     .armor = "Chain",
     .hits = 80,
     .melee = {"1H Edge", 70, "Slash"},
     .baseDb = 20,
     .shieldDb = 10,
     .maxMm = 15,
     .stats = {.perception = 10, .useItems = 5, .tracking = 20, .influence = 25}},
    {.name = "Legolas",
     .level = 4,
     .armor = "S Lthr",
     .hits = 55,
     .melee = {"1H Edge", 40, "Slash"},
     .missile = {"Miss", 65, "Puncture"},
     .baseDb = 25,
     .maxMm = 20,
     .stats = {.perception = 30, .tracking = 25}},
    {.name = "Gandalf",
     .level = 7,
     .armor = "None",
     .hits = 45,
     .melee = {"2Hand", 30, "Crush"},
     .baseDb = 10,
     .maxMm = 5,
     .stats = {.useItems = 30, .readRunes = 40, .influence = 20}},
    {.name = "Gimli",
     .level = 4,
     .armor = "Plate",
     .hits = 70,
     .melee = {"1H Con", 60, "Crush"},
     .baseDb = 15,
     .shieldDb = 15,
     .stats = {.pickLocks = 10, .disarmTraps = 15}},
};

// The hits matter to the script: 30 is just few enough for Orc 1 to fall in round 1.
const Member kOrc = {.name = "Orc",
                     .level = 2,
                     .armor = "R Lthr",
                     .hits = 30,
                     .melee = {"1H Edge", 40, "Slash"},
                     .baseDb = 10,
                     .maxMm = 5,
                     .size = "Medium"};
const Member kTroll = {.name = "Troll",
                       .level = 6,
                       .armor = "R Lthr",
                       .hits = 90,
                       .melee = {"Claw", 80, "Crush"},
                       .baseDb = 5,
                       .size = "Large"};

LaunchOptions options() {
  LaunchOptions o;
  o.fakeTime = kStart;
  o.args = {"/l"};
  o.env["SKRMLOG"] = "battle.log";
  return o;
}

std::unique_ptr<Terminal> start() { return startAtMainMenu(options()); }

// Party, orcs and troll entered by keys.
void setUpRoster(Terminal& t) {
  ASSERT_NO_FATAL_FAILURE(enterParty(t, kParty));
  // This clears the monsters first, so the troll has to come after it. The six orcs take A to F,
  // which leaves G for him.
  ASSERT_NO_FATAL_FAILURE(quickAddMonsters(t, kOrc, 6, true));
  ASSERT_NO_FATAL_FAILURE(enterMonster(t, 'G', kTroll));
}

void enterExtras(Terminal& t) {
  ASSERT_NO_FATAL_FAILURE(enterTrigger(t, 2, "Reinforcements arrive"));
  // Reaches the fight through Aragorn, who has ID 0: his OB of 70 shows as 80 in round 1.
  ASSERT_NO_FATAL_FAILURE(enterModifier(t, 2, "A", 10, "0"));
}

// Round 1: a spell, a missile load, a kill, a parry and two monster
// attacks on the parrying dwarf, who shows his DB split in three.
void playRound1(Terminal& t, Dice& dice) {
  // Needs the roster and extras entered and a Dice from which nothing has been drawn.
  ASSERT_NO_FATAL_FAILURE(openRoundMenu(t, 1));
  ASSERT_NO_FATAL_FAILURE(recordActions(t, "P",
                                        {{'0', {"1 Attack"}, "A"},
                                         {'1', {"3 Mis Load"}},
                                         {'2', {"4 Sp Cast", "A Base Spell"}, "A"},
                                         {'3', {"0 Parry"}, "G"}}));
  EXPECT_TRUE(t.waitFor("0 Aragorn   100%/Ch/1E 5A")) << t.screenText();
  EXPECT_TRUE(t.waitFor("1 Legolas   100%/SL/1E 2L"));
  EXPECT_TRUE(t.waitFor("2 Gandalf   100%/No/2H 1A"));
  EXPECT_TRUE(t.waitFor("3 Gimli     100%/Pl/1C 5P"));
  ASSERT_NO_FATAL_FAILURE(recordActions(t, "M",
                                        {{'A', {"1 Attack"}, "0"},
                                         {'B', {"1 Attack"}, "3"},
                                         {'C', {"E None"}},
                                         {'D', {"E None"}},
                                         {'E', {"E None"}},
                                         {'F', {"E None"}},
                                         {'G', {"1 Attack"}, "3"}}));
  EXPECT_TRUE(t.waitFor("G Troll     100%/RL/Cl 5A")) << t.screenText();
  runItem(t, "I");

  ASSERT_TRUE(t.waitFor("--< Spells >--")) << t.screenText();
  // Target level 2 gives 45, caster level 7 adds 26.
  ASSERT_NO_FATAL_FAILURE(
      answerPrompt(t, "  Gandalf -> (A) Orc 1(RL). Chrg # 0. Base RR : 71. Spell lvl:", "3"));
  ASSERT_NO_FATAL_FAILURE(typeResult(t, {.hits = 5}));

  ASSERT_TRUE(t.waitFor("--< Attack >--")) << t.screenText();
  // The modifier's +10 is in Aragorn's OB.
  ASSERT_TRUE(waitForLine(t, "  Aragorn(OB 80/1E) -> (A) Orc 1(DB 10/RL)" + rollAdj(70)))
      << t.screenText();
  // With the 5 from the spell this makes 31 against 30 hits, so Orc 1 stands at -1 and the death
  // notice follows.
  ASSERT_NO_FATAL_FAILURE(typeResult(t, {.hits = 26, .crit = "C"}));
  ASSERT_NO_FATAL_FAILURE(confirmDeath(t, "Orc 1"));
  // Orc 1 is dead before its turn. Gimli is attacked twice: base DB,
  // shield and parry are shown apart and only the base DB counts.
  const int orcRoll = dice.openEnded();
  // Roll Adj is the OB less the DB that counts, plus the roll the program makes for a monster: 40
  // - 15 + roll. A party member's blow has no roll in it, as with Aragorn's 80 - 10 = 70.
  ASSERT_TRUE(
      waitForLine(t, " (B) Orc 2(OB 40/1E) ->  Gimli(DB 15+15+30/Pl)" + rollAdj(40 - 15 + orcRoll)))
      << t.screenText();
  ASSERT_NO_FATAL_FAILURE(typeResult(t, {.hits = 8, .bleeding = 1, .crit = "A"}));
  // The parry is resolved as an attack with the half OB he kept.
  ASSERT_TRUE(waitForLine(t, "  Gimli(OB 30/1C) -> (G) Troll(DB 5/RL)" + rollAdj(25)))
      << t.screenText();
  // Takes the troll from 90 to 80 hits.
  ASSERT_NO_FATAL_FAILURE(typeResult(t, {.hits = 10, .crit = "B"}));
  // The second roll of the round. Gimli's blow in between draws none, so the two monster rolls
  // follow each other directly.
  const int trollRoll = dice.openEnded();
  ASSERT_TRUE(waitForLine(
      t, " (G) Troll(OB 80/Cl) ->  Gimli(DB 15+15+30/Pl)" + rollAdj(80 - 15 + trollRoll)))
      << t.screenText();
  // With the orc's 8 this brings Gimli from 70 to 50 hits, the figure the restart test finds in
  // the saved file.
  ASSERT_NO_FATAL_FAILURE(typeResult(t, {.hits = 12}));
  ASSERT_TRUE(t.waitFor("[ Round Menu  RND : 2 ]")) << t.screenText();
  ASSERT_NO_FATAL_FAILURE(leaveMenu(t, "[ Round Menu  RND : 2 ]"));
}

// Goes on from the end of playRound1 and stops with Legolas's shot still unanswered, so the
// program is left in the middle of the round.
void startRound2UpToTheShot(Terminal& t) {
  ASSERT_NO_FATAL_FAILURE(openRoundMenu(t, 2));
  ASSERT_NO_FATAL_FAILURE(recordActions(t, "P",
                                        {{'0', {"7 M & M"}},
                                         {'1', {"2 Mis Attack"}, "B"},
                                         {'2', {"5 Sp Charge"}},
                                         {'3', {"1 Attack"}, "G"}}));
  // Orc 1 is dead and no longer listed; the idle orcs come last.
  ASSERT_NO_FATAL_FAILURE(recordActions(
      t, "M", {{'B', {"1 Attack"}, "1"}, {'G', {"1 Attack"}, "3"}, {'C', {"1 Attack"}, "2"}}));
  runItem(t, "I");
  ASSERT_TRUE(t.waitFor("--< Missiles >--")) << t.screenText();
  // 65 - 10 = 55; the one charge is the missile loaded in round 1.
  ASSERT_TRUE(waitForLine(t, "  Legolas(OB 65) -> (B) Orc 2(DB 10/RL). Chrg # 1.  Roll Adj : 55"))
      << t.screenText();
}

void quickSaveInTheWalk(Terminal& t) {
  ASSERT_NO_FATAL_FAILURE(inRoundHelp(t, "Q"));
  // Closes the Help Menu that inRoundHelp left open, which returns to the interrupted shot.
  ASSERT_NO_FATAL_FAILURE(runItem(t, "E"));
  ASSERT_TRUE(t.waitGone("[ Help Menu ]")) << t.screenText();
}

}  // namespace phase

namespace {

Combatant smallFighter(const char* name, const char* action, const char* targets) {
  Combatant c = makeCombatant({.name = name, .curHits = 40, .maxHits = 50, .meleeWeapon = "1E"});
  // The current values are set along with the base ones, because these fighters come from a file
  // with their actions already chosen and no form works them out.
  c.meleeOb = c.curOb = 55;
  c.baseDb = c.curDb = 15;
  std::strncpy(c.action, action, sizeof c.action - 1);
  std::strncpy(c.targets, targets, sizeof c.targets - 1);
  return c;
}

}  // namespace

LaunchOptions smallFight() {
  // The fight is ready to run without entering anything: the Hero (0) and the Orc (A) attack each
  // other and the Mage has no target. The caller can still add arguments or files before starting.
  LaunchOptions o;
  o.files["fight.pty"] =
      partyFile({smallFighter("Hero", "5A", "A"), smallFighter("Mage", "0", "")});
  o.files["fight.mon"] = monsterFile({smallFighter("Orc", "5A", "0")});
  o.args = {"fight.pty", "fight.mon"};
  return o;
}

}  // namespace fight
