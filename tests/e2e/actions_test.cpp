// "Pty Acts" and "Mon Acts" on the real program: which combatants the
// action form lists and on which pages, what choosing and confirming an
// action does, the target checks and the initiative of a chosen action.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "harness/fixtures.h"
#include "harness/terminal.h"
#include "model/combatant.h"

namespace {

// Form rows start at screen row 2; the window's left frame is column 14.
constexpr int kFirstRow = 2;
// The columns follow from the header that one test finds at column 31: "Act OB   Effects   DB
// +OB  In" puts Act at 31, OB at 35, Effects at 40, DB at 50, +OB at 55 and In at 60.
constexpr int kIdCol = 15;
constexpr int kNameCol = 17;
constexpr int kActCol = 31;
constexpr int kObCol = 35;
constexpr int kEffectsCol = 40;
constexpr int kInCol = 60;

// A combatant able to act unless the arguments say otherwise. Zero or negative hits, the action
// "IN" or an empty name take it off the form, and an action of "0" makes it idle.
Combatant fighter(const char* name, const char* action, int16_t hits = 50) {
  Combatant c{};
  // The record starts zeroed and one byte less than the field is copied, so a long name is cut and
  // still ends in a null.
  std::strncpy(c.name, name, sizeof c.name - 1);
  std::strcpy(c.armor, "Ch");
  std::strcpy(c.meleeWeapon, "1E");
  c.meleeOb = 60;
  c.meleeInit = 4;
  c.baseDb = 10;
  c.maxHits = 50;
  c.curHits = hits;
  std::strncpy(c.action, action, 2);
  return c;
}

using Slots = SlotRecords;

// Slot numbers run on across both files: the party holds 0 to 9 and monsters start at 10, so
// monster slot 10 is the one shown as "A". With initiatives, "/i" goes before the file names.
std::unique_ptr<Terminal> start(Slots party, Slots monsters = {}, bool initiatives = false) {
  LaunchOptions o;
  if (initiatives) o.args.push_back("/i");
  o.files["fight.pty"] = slotImage(0, 10, party);
  o.files["fight.mon"] = slotImage(10, 20, monsters);
  o.args.push_back("fight.pty");
  o.args.push_back("fight.mon");
  auto t = startAtMainMenu(o);
  t->key("Enter");  // RND
  // A fatal ASSERT needs a function returning void, so this check can't stop the test; a failed
  // start shows up again in the caller's first wait.
  EXPECT_TRUE(t->waitFor("[ Round Menu  RND : 1 ]"));
  return t;
}

// Opens "Pty Acts" ("P") or "Mon Acts" ("M") and waits for its form.
void openActions(Terminal& t, const std::string& hotKey, const std::string& title) {
  // The hot key is followed by Enter, with a wait between them so that the menu has handled the
  // first key. A failed ASSERT leaves this helper and not the calling test.
  t.type(hotKey);
  t.waitQuiet();
  t.key("Enter");
  ASSERT_TRUE(t.waitFor(title));
}

// Waits after each key, because leaving a field can run checks, repaint the row or open a list,
// and the next key must meet the finished result.
void press(Terminal& t, const std::string& key, int times = 1) {
  for (int i = 0; i < times; ++i) {
    t.key(key);
    t.waitQuiet();
  }
}

// Chooses from the pick list now shown, by hot key or (none) the item
// highlighted, and waits until the form has repainted.
void choose(Terminal& t, const std::string& list, const std::string& hotKey = "") {
  // Waiting for the list's title first keeps the hot key from landing in the form or in a list
  // shown earlier. With no hot key, Enter takes the item already highlighted.
  ASSERT_TRUE(t.waitFor(list)) << list;
  if (!hotKey.empty()) {
    t.type(hotKey);
    t.waitQuiet();
  }
  t.key("Enter");
  t.waitQuiet();
}

// The row IDs shown on the form, top to bottom.
std::string rowIds(Terminal& t, int rows) {
  // A row without a combatant adds a blank, so the result has one character for each row asked
  // for. Callers therefore compare with the blank, cut the string or trim it.
  std::string ids;
  for (int r = 0; r < rows; ++r) ids += t.text(kFirstRow + r, kIdCol, 1);
  return ids;
}

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Three ways to be unable to act, one for each member: zero hits, the action "IN" and negative
// hits. With all of them left out, neither the form nor its pick list may open.
TEST(ActionsForm, PartyWithNobodyAbleToActShowsNoForm) {
  auto t = start(
      {{0, fighter("Dead", "5A", 0)}, {1, fighter("Asleep", "IN")}, {2, fighter("Gone", "0", -4)}});
  t->type("P");
  t->key("Enter");
  // There is no text to wait for when nothing should open, so the screen is left to settle before
  // the absence is checked. find() gives (-1, -1) for text that isn't there.
  t->waitQuiet(300);
  EXPECT_EQ(t->find("[ Actions Party"), std::make_pair(-1, -1));
  EXPECT_EQ(t->find("[ Action ]"), std::make_pair(-1, -1));
  EXPECT_TRUE(t->waitFor("Pty Acts"));
}

// Of six slots, 1 and 4 have an action and come first in slot order, then idle 0. Slot 2 is "IN",
// 3 has no hits and 5 has no name, so the IDs read "140" and the fourth row is blank.
TEST(ActionsForm, IdleMembersComeAfterTheOthersAndTheInactiveAreLeftOut) {
  // Slot 5 was removed by clearing its name; its other figures are stale.
  auto t = start({{0, fighter("Idler", "0")},
                  {1, fighter("Swordsman", "5A")},
                  {2, fighter("Sleeper", "IN")},
                  {3, fighter("Fallen", "5A", 0)},
                  {4, fighter("Archer", "2A")},
                  {5, fighter("", "5A")}});
  openActions(*t, "P", "[ Actions Party - RND : 1 ]");
  ASSERT_TRUE(t->waitFor("[ Action ]"));
  EXPECT_EQ(t->find("Act OB   Effects   DB   +OB  In"), std::make_pair(1, 31));
  EXPECT_EQ(rowIds(*t, 4), "140 ");
  EXPECT_EQ(t->text(2, kNameCol, 14), "Swordsman     ");
  EXPECT_EQ(t->text(4, kNameCol, 14), "Idler         ");
  EXPECT_EQ(t->text(4, kActCol, 2), "0 ");
  // The name of the row whose action is asked blinks while the list is up.
  EXPECT_TRUE(t->attr(2, kNameCol).blink);
  EXPECT_EQ(t->cellChar(8, 14), "╚") << "six rows' worth for three members";
}

// One party of monsters and what its pages show. firstBottom is the screen row of the lower frame,
// and an empty secondPage means that the form closes after the first page.
struct PageCase {
  int monsters;
  std::string firstPage;
  int firstBottom;
  std::string secondPage;
};

// Ten is the limit of a page: 10 monsters fill one page with its frame at row 12 (2 + 10), while
// the eleventh, K, opens a second. Small pages keep six rows, which puts the frame at row 8 (2 +
// 6).
TEST(ActionsForm, MonstersComeTenToAPageWithIdleOnesLast) {
  const PageCase cases[] = {
      {3, "ABC", 8, ""},
      {10, "ABCDEFGHIJ", 12, ""},
      {11, "ABCDEFGHIJ", 12, "K"},
  };
  for (const PageCase& k : cases) {
    SCOPED_TRACE(std::to_string(k.monsters) + " monsters");
    LaunchOptions o;
    // The file is a plain run of Combatant records, so monster i goes to byte i *
    // sizeof(Combatant). The records left at zero have empty names and don't appear on the form.
    std::string mon(20 * sizeof(Combatant), '\0');
    for (int i = 0; i < k.monsters; ++i) {
      const Combatant c = fighter(("Orc " + std::to_string(i)).c_str(), "5A");
      std::memcpy(mon.data() + i * sizeof(Combatant), &c, sizeof c);
    }
    o.files["p.pty"] = std::string(kPartyImageSize, '\0');
    o.files["m.mon"] = mon;
    o.args = {"p.pty", "m.mon"};
    auto t = startAtMainMenu(o);
    t->key("Enter");
    ASSERT_TRUE(t->waitFor("[ Round Menu"));
    openActions(*t, "M", "[ Actions Monsters - RND : 1 ]");
    ASSERT_TRUE(t->waitFor("[ Action ]"));
    EXPECT_EQ(rowIds(*t, 10).substr(0, k.firstPage.size()), k.firstPage);
    EXPECT_EQ(t->cellChar(k.firstBottom, 14), "╚");
    EXPECT_EQ(t->cellChar(k.firstBottom, 62), "╝");
    // The pick list opens by itself for the first row, so one End is spent on the list before
    // another can leave the page.
    press(*t, "End");  // the list
    press(*t, "End");  // the page
    if (k.secondPage.empty()) {
      EXPECT_TRUE(t->waitGone("[ Actions Monsters"));
      continue;
    }
    ASSERT_TRUE(t->waitFor("[ Action ]"));
    EXPECT_TRUE(t->waitFor("[ Actions Monsters - RND : 1 ]"));
    EXPECT_EQ(trimmed(rowIds(*t, 6)), k.secondPage);
    EXPECT_EQ(t->cellChar(8, 14), "╚");
  }
}

// Twelve active monsters come before the three idle ones across both pages, not page by page: the
// first page takes B to M without E and J, the second the remaining N and O, then A, E and J.
TEST(ActionsForm, FifteenMonstersWithTwelveActionsFillTwoPages) {
  LaunchOptions o;
  std::string mon(20 * sizeof(Combatant), '\0');
  for (int i = 0; i < 15; ++i) {
    const bool idle = i == 0 || i == 4 || i == 9;  // A, E and J do nothing
    const Combatant c = fighter(("Goblin " + std::to_string(i)).c_str(), idle ? "0" : "5A");
    std::memcpy(mon.data() + i * sizeof(Combatant), &c, sizeof c);
  }
  o.files["p.pty"] = std::string(kPartyImageSize, '\0');
  o.files["m.mon"] = mon;
  o.args = {"p.pty", "m.mon"};
  auto t = startAtMainMenu(o);
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Round Menu"));
  openActions(*t, "M", "[ Actions Monsters - RND : 1 ]");
  ASSERT_TRUE(t->waitFor("[ Action ]"));
  EXPECT_EQ(rowIds(*t, 10), "BCDFGHIKLM");
  press(*t, "End");
  press(*t, "End");
  ASSERT_TRUE(t->waitFor("[ Action ]"));
  EXPECT_EQ(trimmed(rowIds(*t, 6)), "NOAEJ");
  // Row 4 is the third row of the second page, where the first idle monster, A, stands after N and
  // O.
  EXPECT_EQ(t->text(4, kActCol, 2), "0 ");
  EXPECT_EQ(t->cellChar(8, 14), "╚");
}

// Choosing the parry changes Act from 5A to 5P at once, but OB goes from 60 to 30 when Tab leaves
// Act. The OB is therefore read again after the Tab.
TEST(ActionsChoice, ParryHalvesTheObWhenTheActFieldIsLeft) {
  auto t = start({{0, fighter("Guard", "5A")}});
  openActions(*t, "P", "[ Actions Party - RND : 1 ]");
  ASSERT_TRUE(t->waitFor("[ Action ]"));
  EXPECT_EQ(t->text(2, kObCol, 3), "60 ");
  choose(*t, "[ Action ]", "0");
  EXPECT_EQ(t->text(2, kActCol, 2), "5P");
  EXPECT_FALSE(t->attr(2, kNameCol).blink);
  press(*t, "Tab");
  EXPECT_EQ(t->text(2, kObCol, 3), "30 ");
  EXPECT_EQ(t->cursor(), std::make_pair(2, kObCol));
  EXPECT_EQ(t->beeps(), 0);
  // The Effects of a parry stay as typed: nothing targets itself.
  press(*t, "End");
  // Back on the round menu the line shows the stored choice: 50 of 50 hits as 100%, the armour,
  // the weapon and the new action 5P.
  EXPECT_TRUE(t->waitFor("0 Guard     100%/Ch/1E 5P"));
}

// Members sit in slots 0 and 3 so that row and ID differ: the second row must get the target "3",
// its slot, and not "1", its place on the form.
TEST(ActionsChoice, ManeuverTargetsTheCombatantItself) {
  auto t = start({{0, fighter("Alda", "5A")}, {3, fighter("Brand", "5A")}});
  openActions(*t, "P", "[ Actions Party - RND : 1 ]");
  choose(*t, "[ Action ]", "7");
  EXPECT_EQ(t->text(2, kActCol, 2), "4 ");
  press(*t, "Tab");
  press(*t, "Tab");
  EXPECT_EQ(t->cursor(), std::make_pair(2, kEffectsCol));
  EXPECT_EQ(t->text(2, kEffectsCol, 8), "0       ");
  // Second row: M & M of member 3 targets "3".
  press(*t, "Tab", 3);
  // Three Tabs led from Effects over DB and +OB to the next row's Act, since In is passed over
  // without "/i". Arriving on Act opened this list.
  choose(*t, "[ Action ]", "7");
  press(*t, "Tab", 2);
  EXPECT_EQ(t->text(3, kEffectsCol, 8), "3       ");
  EXPECT_EQ(t->beeps(), 0);
}

// Any stun left swaps the usual action list for a shorter one that has Parry and None but no
// Attack. The hot key 9 stores action 6 here.
TEST(ActionsChoice, StunnedCombatantIsOfferedTheStunList) {
  Combatant dazed = fighter("Dazed", "5A");
  dazed.stunned = 2;
  auto t = start({{0, dazed}});
  openActions(*t, "P", "[ Actions Party - RND : 1 ]");
  ASSERT_TRUE(t->waitFor("[ Stun Act ]"));
  EXPECT_EQ(t->find("[ Stun Act ]"), std::make_pair(7, 64));
  EXPECT_EQ(t->find("[ Action ]"), std::make_pair(-1, -1));
  EXPECT_EQ(t->find("1 Attack"), std::make_pair(-1, -1));
  EXPECT_TRUE(t->waitFor("0 Parry"));
  EXPECT_TRUE(t->waitFor("E None"));
  choose(*t, "[ Stun Act ]", "9");
  EXPECT_EQ(t->text(2, kActCol, 2), "6 ");
  // Here the halved OB, 30 instead of 60, is already shown before Act is left, whereas the parry
  // test sees it after a Tab.
  EXPECT_EQ(t->text(2, kObCol, 3), "30 ") << "a stunned combatant's OB is halved";
}

// An opportunity action takes two characters from a chain of lists. Without "/i" the first comes
// from the phase list; with "/i" that list is skipped and the first character is "O".
TEST(ActionsChoice, OpportunityAskedByPhaseOnlyWithoutInitiatives) {
  {
    auto t = start({{0, fighter("Waiter", "")}});
    openActions(*t, "P", "[ Actions Party - RND : 1 ]");
    choose(*t, "[ Action ]", "C");
    choose(*t, "[ Op Occur ]");  // "1 Attack": the attack phase
    choose(*t, "[ Op Acts ]", "2");
    // The 5 comes from the attack phase chosen in the second list and the 2 from the hot key in
    // the third.
    EXPECT_EQ(t->text(2, kActCol, 2), "52");
  }
  {
    auto t = start({{0, fighter("Waiter", "")}}, {}, true);
    openActions(*t, "P", "[ Actions Party - RND : 1 ]");
    choose(*t, "[ Action ]", "C");
    ASSERT_TRUE(t->waitFor("[ Op Acts ]"));
    EXPECT_EQ(t->find("[ Op Occur ]"), std::make_pair(-1, -1));
    choose(*t, "[ Op Acts ]", "3");  // a spell: its kind is asked next
    choose(*t, "[ Spell Atks ]", "S");
    EXPECT_EQ(t->text(2, kActCol, 2), "OS");
    // A list left without a choice keeps the action as far as it was set.
    press(*t, "Tab");
    // Up from OB returns to Act, which opens the action list again.
    press(*t, "Up");
    choose(*t, "[ Action ]", "C");
    ASSERT_TRUE(t->waitFor("[ Op Acts ]"));
    t->key("End");
    ASSERT_TRUE(t->waitGone("[ Op Acts ]"));
    t->waitQuiet();
    // The "O" is stored before the next list opens, and the second character, "S" until now, is
    // blank when that list is left with End.
    EXPECT_EQ(t->text(2, kActCol, 2), "O ");
  }
}

// beeps() counts from the start of the program, so the expected numbers add up: 0 after the good
// targets, 2 after an unknown ID, 4 after an empty slot, 5 after the own side and still 5 after no
// target.
TEST(ActionsTargets, BlanksAreSqueezedUnknownIdsRefusedOwnSideWarned) {
  auto t = start({{0, fighter("Hunter", "5A")}, {1, fighter("Friend", "5A")}},
                 {{10, fighter("Wolf", "5A")}, {11, fighter("Bear", "5A")}});
  openActions(*t, "P", "[ Actions Party - RND : 1 ]");
  choose(*t, "[ Action ]");  // keeps "1 Attack"
  ASSERT_TRUE(t->waitGone("[ Action ]"));
  t->waitQuiet();
  press(*t, "Tab", 2);
  ASSERT_EQ(t->cursor(), std::make_pair(2, kEffectsCol));
  t->type("A B");
  t->waitQuiet();
  press(*t, "Tab");
  EXPECT_EQ(t->beeps(), 0);
  EXPECT_EQ(t->text(2, kEffectsCol, 8), "AB      ");
  EXPECT_EQ(t->cursor().second, 50) << "accepted: on to DB";

  press(*t, "Up");
  ASSERT_EQ(t->cursor(), std::make_pair(2, kEffectsCol));
  t->type("AZ");
  t->waitQuiet();
  press(*t, "Tab");
  EXPECT_EQ(t->beeps(), 2);
  EXPECT_EQ(t->cursor(), std::make_pair(2, kEffectsCol)) << "refused: stays in Effects";

  t->type("C");  // an empty monster slot
  // ^E erases the rest of the field from the cursor. Without it the Z of the refused "AZ" would
  // stay behind the C, and the refusal would prove nothing about the empty slot.
  t->key("^E");
  t->waitQuiet();
  press(*t, "Tab");
  EXPECT_EQ(t->beeps(), 4);
  EXPECT_EQ(t->cursor(), std::make_pair(2, kEffectsCol));

  t->type("1");
  t->key("^E");
  t->waitQuiet();
  press(*t, "Tab");
  // Targeting a friend is a warning and not a refusal: the cursor goes on to DB and the target
  // stays.
  EXPECT_EQ(t->beeps(), 5) << "own side: one beep";
  EXPECT_EQ(t->cursor().second, 50);
  EXPECT_EQ(t->text(2, kEffectsCol, 8), "1       ");

  // An attack without targets is refused silently.
  press(*t, "Up");
  t->key("^E");
  t->waitQuiet();
  press(*t, "Tab");
  EXPECT_EQ(t->beeps(), 5);
  // With no beep to show it, the refusal is seen from the cursor, which has stayed in Effects.
  EXPECT_EQ(t->cursor(), std::make_pair(2, kEffectsCol));
}

// The check runs when OB is left: one beep, and the cursor stays. The blank after "-5" covers the
// third character of the field.
TEST(ActionsTargets, NegativeObIsRefusedWithOneBeep) {
  auto t = start({{0, fighter("Hunter", "5A")}});
  openActions(*t, "P", "[ Actions Party - RND : 1 ]");
  choose(*t, "[ Action ]");
  press(*t, "Tab");
  t->type("-5 ");
  press(*t, "Tab");
  EXPECT_EQ(t->beeps(), 1);
  EXPECT_EQ(t->cursor(), std::make_pair(2, kObCol));
}

// Having fewer than half the hits adds 15 in both groups: 5 becomes 20 for the party, and the
// monsters' roll of 1 to 50 becomes 16 to 65. Monsters are checked by range because the roll isn't
// fixed here.
TEST(ActionsInitiative, MoveGivesFiveToThePartyAndARollToMonsters) {
  Combatant hurt = fighter("Limper", "");
  hurt.curHits = 20;  // below half of 50
  Combatant hurtMonster = fighter("Hurt Troll", "");
  hurtMonster.curHits = 24;
  auto t = start({{0, fighter("Walker", "")}, {1, hurt}},
                 {{10, fighter("Troll", "")}, {11, hurtMonster}}, true);

  openActions(*t, "P", "[ Actions Party - RND : 1 ]");
  for (int row = 0; row < 2; ++row) {
    choose(*t, "[ Action ]", "9");
    press(*t, "Tab", 5);  // Act, OB, Effects, DB, +OB: the In field takes the cursor
    ASSERT_EQ(t->cursor(), std::make_pair(kFirstRow + row, kInCol));
    EXPECT_EQ(trimmed(t->text(kFirstRow + row, kInCol, 2)), row == 0 ? "5" : "20");
    // Tab from In leads to the next row's Act and opens the list that the next pass waits for.
    // After the last row End closes the form instead.
    if (row == 0) press(*t, "Tab");
  }
  press(*t, "End");
  ASSERT_TRUE(t->waitGone("[ Actions Party"));

  openActions(*t, "M", "[ Actions Monsters - RND : 1 ]");
  for (int row = 0; row < 2; ++row) {
    choose(*t, "[ Action ]", "9");
    press(*t, "Tab", 5);
    ASSERT_EQ(t->cursor(), std::make_pair(kFirstRow + row, kInCol));
    // stoi stops at the blank after a single digit. An empty field would throw and fail the test.
    const int in = std::stoi(t->text(kFirstRow + row, kInCol, 2));
    if (row == 0) {
      EXPECT_GE(in, 1);
      EXPECT_LE(in, 50);
    } else {
      EXPECT_GE(in, 16);
      EXPECT_LE(in, 65);
    }
    if (row == 0) press(*t, "Tab");
  }
  press(*t, "End");
  ASSERT_TRUE(t->waitGone("[ Actions Monsters"));
  EXPECT_TRUE(t->waitFor("A Troll     100%/Ch/1E  6"));
}

// Four Tabs go from Act over OB, Effects and DB to +OB. The fifth must pass over In, which the
// opening of the second row's list shows, and In keeps its 0.
TEST(ActionsInitiative, InColumnIsProtectedWithoutInitiatives) {
  auto t = start({{0, fighter("Walker", "")}, {1, fighter("Runner", "")}});
  openActions(*t, "P", "[ Actions Party - RND : 1 ]");
  choose(*t, "[ Action ]", "9");
  press(*t, "Tab", 4);
  EXPECT_EQ(t->cursor().second, 55) << "on +OB";
  press(*t, "Tab");
  EXPECT_TRUE(t->waitFor("[ Action ]")) << "past In straight to the next row's Act";
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Action ]"));
  t->waitQuiet();
  EXPECT_EQ(t->cursor(), std::make_pair(3, kActCol));
  EXPECT_EQ(trimmed(t->text(2, kInCol, 2)), "0");
}

}  // namespace
