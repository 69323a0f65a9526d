// The party and monster editors on the real program: the selection
// prompt, walking a side, the per-side fields and the editor's Action.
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

// The editor window's top-left corner is screen column 1, row 4.
constexpr int kTop = 4;
constexpr int kLeft = 1;

// Turns an editor position into screen coordinates. The arguments come column first, but the pair
// is row first, the order that cursor() and find() results are compared in. Adding the label width
// lands on the first cell of the value: valueAt(2, 18, 13) is row 4 + 18 = 22, column 1 + 2 + 13 =
// 16.
std::pair<int, int> valueAt(int col, int row, int labelWidth) {
  return {kTop + row, kLeft + col + labelWidth};
}

// Builds a record whose values the tests look for on the screen. The two OBs must differ, because
// the Action test tells from 45 or 55 which one was used. Fields not set here are zero.
Combatant named(const char* name) {
  Combatant c{};
  // Copying one byte less than the array holds keeps the last byte zero from the initialisation,
  // so a name that is too long is cut but still terminated.
  std::strncpy(c.name, name, sizeof c.name - 1);
  c.maxHits = 40;
  c.curHits = 40;
  c.meleeOb = 55;
  c.missileOb = 45;
  c.missileInit = 3;
  c.perception = 25;
  c.size = 'L';
  return c;
}

using Slots = SlotRecords;

// Party records are numbered from slot 0 and monster records from slot 10, so {10, named("Orc")}
// is the monster edited as A. The switch, when wanted, goes before the two file names.
std::unique_ptr<Terminal> start(Slots party, Slots monsters = {}, bool initiatives = false) {
  LaunchOptions o;
  if (initiatives) o.args.push_back("/i");
  o.files["crew.pty"] = slotImage(0, 10, party);
  o.files["foes.mon"] = slotImage(10, 20, monsters);
  o.args.push_back("crew.pty");
  o.args.push_back("foes.mon");
  return startAtMainMenu(o);
}

// Waiting after each key, not just after the last, lets the screen settle so that a list opened by
// one key is there before the next is sent.
void press(Terminal& t, const std::string& key, int times = 1) {
  for (int i = 0; i < times; ++i) {
    t.key(key);
    t.waitQuiet();
  }
}

// Main menu "Party" or "Monst", then its "Edit": the selection prompt.
void openSelection(Terminal& t, const std::string& menuHotKey, const std::string& prompt) {
  t.type(menuHotKey);
  t.waitQuiet();
  // The first Enter opens the side's menu and the second takes its highlighted entry, so this
  // works only from the main menu and with Edit highlighted.
  press(t, "Enter");
  press(t, "Enter");
  ASSERT_TRUE(t.waitFor(prompt));
  EXPECT_TRUE(t.waitFor("Enter ID (BLANK=ALL)"));
  EXPECT_EQ(t.find("Identifier"), std::make_pair(8, 28));
}

// Types the ID (or nothing) and leaves the prompt.
void select(Terminal& t, const std::string& id) {
  // An empty ID types nothing, which leaves the field blank and so asks for the whole side.
  if (!id.empty()) t.type(id);
  t.waitQuiet();
  press(t, "Enter");
}

// Steps through the editor with `key`, cancelling every pick list that
// pops up on the way, so that the cursor stays in the form.
void step(Terminal& t, const std::string& key, int times = 1) {
  for (int i = 0; i < times; ++i) {
    press(t, key);
    // A list left open would take the next key instead of the form. A test that wants to see one
    // of these lists must therefore make its last move with press(). The stun list is not among
    // them and stays open.
    for (const char* list : {"[ Armor ]", "[ Weapon ]", "[ Crits ]", "[ Size ]", "[ Action ]"})
      if (t.find(list).first >= 0) press(t, "End");
  }
}

TEST(EditorSelection, BlankWalksTheSideUpToTheFirstEmptySlot) {
  auto t = start({{0, named("Ann")}, {1, named("Ben")}, {2, named("Cid")}, {5, named("Eve")}});
  openSelection(*t, "P", "[ Player Selection ]");
  select(*t, "");
  // Three named slots give four editors: the walk also offers the first empty slot, 03, so that a
  // new record could be entered there.
  for (const char* title : {"[ Party Editor (00) ]", "[ Party Editor (01) ]",
                            "[ Party Editor (02) ]", "[ Party Editor (03) ]"}) {
    ASSERT_TRUE(t->waitFor(title)) << title;
    press(*t, "End");
  }
  // Slot 3 was left without a name: the walk ends and Eve is not offered.
  EXPECT_TRUE(t->waitGone("[ Party Editor"));
  EXPECT_EQ(t->find("[ Party Editor (05) ]"), std::make_pair(-1, -1));
  // Eve is still in the party display, so she was loaded and it is the gap at slots 3 and 4 that
  // kept her out of the walk.
  EXPECT_TRUE(t->waitFor("5 Eve"));
}

TEST(EditorSelection, AnIdOfTheSideEditsThatSlotOnly) {
  auto t = start({{0, named("Ann")}, {1, named("Ben")}});
  openSelection(*t, "M", "[ Monster Selection ]");
  // The ID is typed in lower case while the title shows U. No monsters were loaded, so the slot
  // has no name until one is typed.
  select(*t, "u");
  ASSERT_TRUE(t->waitFor("[ Monster Editor (U) ]"));
  t->type("Ugluk");
  press(*t, "End");
  EXPECT_TRUE(t->waitGone("[ Monster Editor"));
  // Absence cannot be waited for, so the longer quiet time gives a further editor the chance to
  // appear before the check.
  t->waitQuiet(300);
  EXPECT_EQ(t->find("[ Monster Editor"), std::make_pair(-1, -1)) << "no other slot follows";
  EXPECT_TRUE(t->waitFor("U Ugluk"));

  press(*t, "Escape");
  press(*t, "End");  // back to the main menu
  openSelection(*t, "P", "[ Player Selection ]");
  select(*t, "1");
  ASSERT_TRUE(t->waitFor("[ Party Editor (01) ]"));
  // Column 16 is where the name's value starts, kLeft + 2 + 13.
  EXPECT_EQ(t->text(kTop + 1, 16, 3), "Ben");
  press(*t, "End");
  EXPECT_TRUE(t->waitGone("[ Party Editor"));
}

TEST(EditorSelection, AnIdOfTheOtherSideWalksTheWholeSide) {
  auto t = start({{0, named("Ann")}}, {{10, named("Orc")}});
  openSelection(*t, "P", "[ Player Selection ]");
  // A is a monster's ID, so the party prompt treats it like a blank one: Ann's slot comes up, then
  // the empty slot 01, where the walk ends.
  select(*t, "A");
  ASSERT_TRUE(t->waitFor("[ Party Editor (00) ]"));
  press(*t, "End");
  ASSERT_TRUE(t->waitFor("[ Party Editor (01) ]"));
  press(*t, "End");
  EXPECT_TRUE(t->waitGone("[ Party Editor"));

  // Leaves the party menu, since openSelection() starts from the main menu.
  press(*t, "End");
  openSelection(*t, "M", "[ Monster Selection ]");
  select(*t, "5");
  ASSERT_TRUE(t->waitFor("[ Monster Editor (A) ]"));
  press(*t, "End");
  ASSERT_TRUE(t->waitFor("[ Monster Editor (B) ]"));
  press(*t, "End");
  EXPECT_TRUE(t->waitGone("[ Monster Editor"));
}

TEST(EditorSelection, ClearingANameStopsTheWalk) {
  auto t = start({{0, named("Ann")}, {1, named("Ben")}, {2, named("Cid")}});
  // Seeing Ben first gives the later check that he is gone its meaning.
  EXPECT_TRUE(t->waitFor("1 Ben"));
  openSelection(*t, "P", "[ Player Selection ]");
  select(*t, "");
  ASSERT_TRUE(t->waitFor("[ Party Editor (00) ]"));
  press(*t, "End");
  ASSERT_TRUE(t->waitFor("[ Party Editor (01) ]"));
  t->key("^E");  // erase the name
  press(*t, "End");
  EXPECT_TRUE(t->waitGone("[ Party Editor"));
  t->waitQuiet(300);
  EXPECT_EQ(t->find("[ Party Editor (02) ]"), std::make_pair(-1, -1));
  EXPECT_EQ(t->find("1 Ben"), std::make_pair(-1, -1)) << "the party display was redrawn";
  EXPECT_TRUE(t->waitFor("2 Cid"));
}

TEST(EditorFields, MonsterEditorHasNoStatisticsAndEditsSize) {
  auto t = start({{0, named("Ann")}}, {{10, named("Orc")}});
  openSelection(*t, "P", "[ Player Selection ]");
  select(*t, "0");
  ASSERT_TRUE(t->waitFor("[ Party Editor (00) ]"));
  EXPECT_TRUE(t->waitFor("Stats: Perc  25"));
  EXPECT_TRUE(t->waitFor("      Influ"));
  EXPECT_EQ(t->cellChar(kTop + 19, kLeft), "╚");
  EXPECT_EQ(t->text(kTop + 11, 43, 1), "L") << "Size is shown";
  // From "# Stunned" back up: the cursor passes Size by.
  press(*t, "PgDn");
  EXPECT_EQ(t->cursor(), valueAt(2, 18, 13)) << "last field: Influ";
  // Twelve moves here against five from Attacks in the monster editor: the difference is the seven
  // statistics fields that only the party form has.
  step(*t, "Up", 12);
  EXPECT_EQ(t->cursor(), valueAt(2, 12, 13)) << "# Stunned";
  step(*t, "Up");
  EXPECT_EQ(t->cursor(), valueAt(20, 11, 10)) << "Cur M&M, not Size";
  press(*t, "End");
  EXPECT_TRUE(t->waitGone("[ Party Editor"));

  press(*t, "End");
  openSelection(*t, "M", "[ Monster Selection ]");
  select(*t, "A");
  ASSERT_TRUE(t->waitFor("[ Monster Editor (A) ]"));
  EXPECT_EQ(t->cellChar(kTop + 16, kLeft), "╚") << "17 lines";
  EXPECT_EQ(t->find("Stats: Perc"), std::make_pair(-1, -1));
  EXPECT_EQ(t->find("Track"), std::make_pair(-1, -1));
  EXPECT_EQ(t->find("Influ"), std::make_pair(-1, -1));
  press(*t, "PgDn");
  EXPECT_EQ(t->cursor(), valueAt(2, 15, 13)) << "last field: Attacks";
  step(*t, "Up", 5);
  EXPECT_EQ(t->cursor(), valueAt(2, 12, 13)) << "# Stunned";
  // press() and not step(), which would close the Size list at once.
  press(*t, "Up");
  ASSERT_TRUE(t->waitFor("[ Size ]"));
  EXPECT_EQ(t->find("[ Size ]"), std::make_pair(9, 56));
  t->type("h");
  t->waitQuiet();
  press(*t, "Enter");
  EXPECT_EQ(t->cursor(), valueAt(35, 11, 7));
  EXPECT_EQ(t->text(kTop + 11, 43, 1), "H");
  press(*t, "End");
  EXPECT_TRUE(t->waitGone("[ Monster Editor"));
}

TEST(EditorFields, InitFieldsTakeTheCursorOnlyWithInitiatives) {
  for (const bool initiatives : {false, true}) {
    SCOPED_TRACE(initiatives ? "with /i" : "without /i");
    auto t = start({{0, named("Ann")}}, {}, initiatives);
    openSelection(*t, "P", "[ Player Selection ]");
    select(*t, "0");
    ASSERT_TRUE(t->waitFor("[ Party Editor (00) ]"));
    // Going through step() matters here, as lists that open on the way to melee OB would otherwise
    // swallow the following Tabs.
    step(*t, "Tab", 6);
    ASSERT_EQ(t->cursor(), valueAt(20, 5, 10)) << "melee OB";
    press(*t, "Tab");
    if (initiatives) {
      EXPECT_EQ(t->cursor(), valueAt(35, 5, 5)) << "melee Init";
      EXPECT_EQ(t->find("[ Crits ]"), std::make_pair(-1, -1));
      t->type("7");
      press(*t, "Tab");
      ASSERT_TRUE(t->waitFor("[ Crits ]"));
      press(*t, "End");
    } else {
      EXPECT_TRUE(t->waitFor("[ Crits ]")) << "straight on to Crit";
      press(*t, "End");
      EXPECT_EQ(t->cursor(), valueAt(44, 5, 5));
    }
    press(*t, "End");
    EXPECT_TRUE(t->waitGone("[ Party Editor"));
    // The party menu still has Edit highlighted, so one Enter brings the prompt back. Opening the
    // record again shows what was stored, not just what was typed: 7 with initiatives, the initial
    // 0 without.
    press(*t, "Enter");
    select(*t, "0");
    ASSERT_TRUE(t->waitFor("[ Party Editor (00) ]"));
    EXPECT_EQ(t->text(kTop + 5, 41, 2), initiatives ? "7 " : "0 ");
  }
}

TEST(EditorFields, InitiativesOpenNoProtectedFieldButTheInitFields) {
  auto t = start({{0, named("Ann")}}, {{10, named("Orc")}}, true);
  openSelection(*t, "M", "[ Monster Selection ]");
  select(*t, "A");
  ASSERT_TRUE(t->waitFor("[ Monster Editor (A) ]"));
  // The statistics below the monster editor's window stay protected with
  // initiatives on: the last field is still Attacks.
  press(*t, "PgDn");
  EXPECT_EQ(t->cursor(), valueAt(2, 15, 13)) << "last field: Attacks";
  press(*t, "End");
  EXPECT_TRUE(t->waitGone("[ Monster Editor"));
}

TEST(EditorAction, OpportunityAlwaysAsksThePhaseAndNothingTargetsItself) {
  auto t = start({{0, named("Ann")}}, {{10, named("Orc")}}, true);
  openSelection(*t, "M", "[ Monster Selection ]");
  select(*t, "A");
  ASSERT_TRUE(t->waitFor("[ Monster Editor (A) ]"));
  // From Attacks, the last field, the first Up reaches Cur. Init and the second reaches Action,
  // whose list opens by itself.
  press(*t, "PgDn");
  press(*t, "Up");
  press(*t, "Up");
  ASSERT_TRUE(t->waitFor("[ Action ]"));
  EXPECT_EQ(t->find("[ Action ]"), std::make_pair(2, 65));
  EXPECT_FALSE(t->attr(kTop + 14, 3).blink);
  t->type("C");
  t->waitQuiet();
  press(*t, "Enter");
  ASSERT_TRUE(t->waitFor("[ Op Occur ]")) << "asked although initiatives are on";
  press(*t, "Enter");  // "1 Attack"
  ASSERT_TRUE(t->waitFor("[ Op Acts ]"));
  t->type("2");
  t->waitQuiet();
  press(*t, "Enter");  // a missile
  EXPECT_EQ(t->text(kTop + 14, 16, 2), "52");
  press(*t, "Tab");
  press(*t, "Tab");
  EXPECT_EQ(t->cursor(), valueAt(2, 15, 13));
  EXPECT_EQ(t->text(kTop + 15, 16, 8), "        ") << "the editor sets no targets";
  press(*t, "End");
  EXPECT_TRUE(t->waitFor("A Orc       100%// 52"));

  // The OB was worked out for the missile the action uses.
  press(*t, "Enter");
  select(*t, "A");
  ASSERT_TRUE(t->waitFor("[ Monster Editor (A) ]"));
  // 45 is the missile OB from named(); the melee OB would have shown 55.
  EXPECT_EQ(t->text(kTop + 8, 16, 3), "45 ");
}

TEST(EditorAction, StunnedRecordIsOfferedTheStunList) {
  Combatant dazed = named("Dazed");
  dazed.stunned = 1;
  auto t = start({{0, dazed}});
  openSelection(*t, "P", "[ Player Selection ]");
  select(*t, "0");
  ASSERT_TRUE(t->waitFor("[ Party Editor (00) ]"));
  press(*t, "PgDn");
  // Seven moves lead from Influ to Attacks and the eighth to Cur. Init. The ninth is made with
  // press() below, so that the list is still open for the checks.
  step(*t, "Up", 8);  // Influ up to Cur. Init
  press(*t, "Up");
  ASSERT_TRUE(t->waitFor("[ Stun Act ]"));
  EXPECT_EQ(t->find("[ Stun Act ]"), std::make_pair(3, 64));
  EXPECT_EQ(t->find("[ Action ]"), std::make_pair(-1, -1));
  t->type("7");
  t->waitQuiet();
  press(*t, "Enter");
  // The key typed in the list is not the code stored: choosing 7 puts 4 in the Action field.
  EXPECT_EQ(t->text(kTop + 14, 16, 2), "4 ");
}

}  // namespace
