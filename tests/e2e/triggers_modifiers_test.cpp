// The trigger and modifier editors of the Extras menu, and the immediate
// effect of modifiers entered there.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fight_steps.h"
#include "harness/fixtures.h"
#include "harness/terminal.h"
#include "model/combat_state.h"

namespace {

// Trigger form: window at column 21, row 1; record k on screen row k + 3,
// Rnd at column 22 and Desc at column 26.
constexpr int kTriggerRow = 3;
// Screen positions here count from 0 and come as row, then column. The field is three cells wide,
// so a fresh record reads "0  ".
constexpr int kTriggerRndCol = 22;
constexpr int kTriggerDescCol = 26;
// Modifier form: window at column 6, row 1; records 0-5 on screen rows
// 3-8 at columns 8 (Rnd), 12 (Type), 18 (Bon), 22 (Effects); records 6-11
// on the same rows at columns 45, 49, 55, 59.
constexpr int kModRow = 3;
// Indexed in tab order: 0 is Rnd, 1 Type, 2 Bon, 3 Effects. kRight uses the same indexes, so a
// check can be moved to the other column by swapping the array.
constexpr int kLeft[] = {8, 12, 18, 22};
constexpr int kRight[] = {45, 49, 55, 59};

// Both files are written and named on the command line even when a side is empty, party first.
std::unique_ptr<Terminal> start(const std::vector<Combatant>& party,
                                const std::vector<Combatant>& monsters) {
  LaunchOptions o;
  o.files["p.pty"] = partyFile(party);
  o.files["m.mon"] = monsterFile(monsters);
  o.args = {"p.pty", "m.mon"};
  return startAtMainMenu(o);
}

// The maximum comes before the current hits here, while makeCombatant takes them the other way
// round. OB 50 and DB 20 are set as both base and current values, so a bonus of 10 must show as 60
// and 30.
Combatant fighter(const char* name, int maxHits, int curHits) {
  Combatant c = makeCombatant({name, static_cast<int16_t>(curHits), static_cast<int16_t>(maxHits)});
  c.meleeOb = 50;
  c.curOb = 50;
  c.baseDb = 20;
  c.curDb = 20;
  return c;
}

// Expects the main menu to be open. A failed ASSERT in a void helper leaves only the helper, not
// the test that called it, so later failures may stem from this one.
void openExtras(Terminal& t) {
  t.type("E");
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("[ Extra Menu ]")) << t.screenText();
  t.waitQuiet();
}

// Expects the Extra Menu to be open. The form starts with the cursor on the Rnd field of record 0,
// which enterModifier relies on.
void openModifiers(Terminal& t) {
  t.type("M");
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("[ Edit - Modifiers ]")) << t.screenText();
  t.waitQuiet();
}

// Types `text` into the current field and steps on with Tab.
void fill(Terminal& t, const std::string& text) {
  // The wait at the end lets the program finish reacting, so that a cursor position or beep count
  // read right after a call is the settled one.
  t.type(text);
  t.key("Tab");
  t.waitQuiet();
}

// Enters a complete modifier in record 0 from its Rnd field and closes
// the form.
void enterModifier(Terminal& t, const char* rounds, const char* types, const char* bonus,
                   const char* ids) {
  // The order is the form's tab order. The IDs must belong to combatants in play: the form holds
  // the cursor in Effects when a live record's IDs are refused.
  fill(t, rounds);
  fill(t, types);
  fill(t, bonus);
  fill(t, ids);
  t.key("End");
  ASSERT_TRUE(t.waitGone("[ Edit - Modifiers ]")) << t.screenText();
  t.waitQuiet();
}

// Opens the party or monster editor on one ID from the main menu and
// returns the editor's screen; the editor and its menu are closed again.
std::string editorScreen(Terminal& t, const char* menuKey, const char* menuTitle,
                         const char* selection, const char* id, const char* editorTitle) {
  t.type(menuKey);
  t.key("Enter");
  // EXPECT is used because an ASSERT can't stand in a function that returns a value. After a
  // failure the remaining keys are therefore still sent.
  EXPECT_TRUE(t.waitFor(menuTitle)) << t.screenText();
  t.waitQuiet();
  t.key("Enter");  // "Edit" is the first item
  EXPECT_TRUE(t.waitFor(selection)) << t.screenText();
  t.type(id);
  t.key("Enter");
  EXPECT_TRUE(t.waitFor(editorTitle)) << t.screenText();
  t.waitQuiet();
  // The screen has to be copied before End, as closing the editor takes away the text the caller
  // wants to search.
  const std::string screen = t.screenText();
  t.key("End");
  EXPECT_TRUE(t.waitGone(editorTitle));
  // This second End closes the menu and brings back the main menu, so calls for the party and the
  // monsters can follow each other directly.
  t.key("End");
  EXPECT_TRUE(t.waitGone(menuTitle));
  t.waitQuiet();
  return screen;
}

TEST(TriggerEditorScreen, ShowsItsRowsAndKeepsWhatIsTyped) {
  auto t = start({fighter("Frodo", 40, 40)}, {});
  openExtras(*t);
  t->type("T");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Trigger Editor ]")) << t->screenText();
  t->waitQuiet();
  // The title is centred in the frame: the window is 37 wide and the title 18, so it starts (37 -
  // 18) / 2 = 9 cells in, at column 30.
  EXPECT_EQ(t->find("[ Trigger Editor ]"), std::make_pair(1, 21 + (37 - 18) / 2));
  EXPECT_EQ(t->text(2, 22, 9), "Rnd  Desc");
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(t->text(kTriggerRow + k, kTriggerRndCol, 3), "0  ") << k;
    // Offset 29 is the last cell of the 30-character description. Its reverse video shows that an
    // empty field is drawn at full width.
    EXPECT_TRUE(t->attr(kTriggerRow + k, kTriggerDescCol + 29).reverse) << k;
  }
  EXPECT_EQ(t->cursor(), std::make_pair(kTriggerRow, kTriggerRndCol));

  fill(*t, "3");
  fill(*t, "Reinforcements arrive");
  // Record 1 is typed without leaving its description by Tab, so the End below also has to store
  // the field still being edited.
  t->type("1");
  t->key("Tab");
  t->waitQuiet();
  t->type("An exactly thirty chars long!!xyz");  // the rest is dropped
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Trigger Editor ]"));
  t->waitQuiet();

  t->key("Enter");  // Triggers is still the current item
  ASSERT_TRUE(t->waitFor("[ Trigger Editor ]"));
  t->waitQuiet();
  EXPECT_EQ(t->text(kTriggerRow, kTriggerRndCol, 3), "3  ");
  EXPECT_EQ(t->text(kTriggerRow, kTriggerDescCol, 30), "Reinforcements arrive         ");
  EXPECT_EQ(t->text(kTriggerRow + 1, kTriggerRndCol, 3), "1  ");
  EXPECT_EQ(t->text(kTriggerRow + 1, kTriggerDescCol, 30), "An exactly thirty chars long!!");
  // Column 26 + 31 = 57 is the right border of the window (21 + 37 - 1). It must survive the three
  // surplus characters.
  EXPECT_EQ(t->cellChar(kTriggerRow + 1, kTriggerDescCol + 31), "║");
}

TEST(ModifierEditorScreen, ShowsTwoColumnsOfSix) {
  auto t = start({fighter("Frodo", 40, 40)}, {});
  openExtras(*t);
  openModifiers(*t);
  EXPECT_EQ(t->find("[ Edit - Modifiers ]"), std::make_pair(1, 6 + (69 - 20) / 2));
  EXPECT_EQ(t->text(2, 7, 59), " Rnd Type  Bon Effects                Rnd Type  Bon Effects");
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(t->text(kModRow + r, kLeft[0], 3), "0  ") << r;
    EXPECT_EQ(t->text(kModRow + r, kLeft[2], 3), "0  ") << r;
    EXPECT_EQ(t->text(kModRow + r, kRight[0], 3), "0  ") << r;
    EXPECT_EQ(t->text(kModRow + r, kRight[2], 3), "0  ") << r;
    // The last cell of the four-wide Type field. The next two checks pin the right edge of Effects
    // the same way: 14 cells from column 59 end at 72, and 73 is plain again.
    EXPECT_TRUE(t->attr(kModRow + r, kLeft[1] + 3).reverse) << r;
    EXPECT_TRUE(t->attr(kModRow + r, kRight[3] + 13).reverse) << r;
    EXPECT_FALSE(t->attr(kModRow + r, kRight[3] + 14).reverse) << r;
  }
  // Six records fill rows 3 to 8. A "0" on row 9 would mean that a seventh record had been drawn.
  EXPECT_EQ(t->row(kModRow + 6).find("0"), std::string::npos) << t->row(kModRow + 6);
  EXPECT_EQ(t->cursor(), std::make_pair(kModRow, kLeft[0]));
  // Tab order: across record 0, then down the left column.
  for (int col : {kLeft[1], kLeft[2], kLeft[3]}) {
    t->key("Tab");
    t->waitQuiet();
    EXPECT_EQ(t->cursor(), std::make_pair(kModRow, col));
  }
  t->key("Tab");
  t->waitQuiet();
  EXPECT_EQ(t->cursor(), std::make_pair(kModRow + 1, kLeft[0]));
  // PgDn jumps to the last field of the form, the Effects of record 11, in the right column's
  // bottom row.
  t->key("PgDn");
  t->waitQuiet();
  EXPECT_EQ(t->cursor(), std::make_pair(kModRow + 5, kRight[3]));
}

TEST(ModifierEditorScreen, RefusesUnknownTypesAndMissingIdsWithOneBeep) {
  auto t = start({fighter("Frodo", 40, 40)}, {fighter("Orc", 30, 30)});
  openExtras(*t);
  openModifiers(*t);
  // A round count above 0 makes the record live, and the Effects check below depends on that.
  fill(*t, "3");
  // Beeps are compared with this starting count, so any sounded earlier do not matter.
  const int before = t->beeps();
  fill(*t, "X");
  EXPECT_EQ(t->beeps(), before + 1);
  EXPECT_EQ(t->cursor(), std::make_pair(kModRow, kLeft[1]));
  // The cursor was held in Type, so this replaces the refused "X". The reopened form further down
  // shows "AM  " with nothing of it left.
  fill(*t, "AM");
  EXPECT_EQ(t->beeps(), before + 1);
  EXPECT_EQ(t->cursor(), std::make_pair(kModRow, kLeft[2]));
  fill(*t, "10");
  t->key("Tab");  // Effects left empty on a live modifier
  t->waitQuiet();
  EXPECT_EQ(t->beeps(), before + 2);
  EXPECT_EQ(t->cursor(), std::make_pair(kModRow, kLeft[3]));
  fill(*t, "0A");
  EXPECT_EQ(t->beeps(), before + 2);
  EXPECT_EQ(t->cursor(), std::make_pair(kModRow + 1, kLeft[0]));
  // A record switched off needs no IDs.
  for (int i = 0; i < 3; ++i) {
    // Three Tabs go from Rnd through Type and Bon to the empty Effects of record 1. The fourth,
    // below, leaves that field without a beep because Rnd is still 0.
    t->key("Tab");
    t->waitQuiet();
  }
  t->key("Tab");
  t->waitQuiet();
  EXPECT_EQ(t->beeps(), before + 2);
  EXPECT_EQ(t->cursor(), std::make_pair(kModRow + 2, kLeft[0]));
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Edit - Modifiers ]"));
  t->waitQuiet();

  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Edit - Modifiers ]"));
  t->waitQuiet();
  EXPECT_EQ(t->text(kModRow, kLeft[0], 3), "3  ");
  EXPECT_EQ(t->text(kModRow, kLeft[1], 4), "AM  ");
  EXPECT_EQ(t->text(kModRow, kLeft[2], 3), "10 ");
  EXPECT_EQ(t->text(kModRow, kLeft[3], 14), "0A            ");
}

TEST(ModifierEffects, AttackAndDefenceReachBothSidesAtOnce) {
  auto t = start({fighter("Frodo", 40, 40)}, {fighter("Orc", 30, 30)});
  openExtras(*t);
  openModifiers(*t);
  // No round is run between this entry and the editor screens, so the higher values can only come
  // from closing the form. "AD" raises OB from 50 to 60 and DB from 20 to 30.
  enterModifier(*t, "3", "AD", "10", "0A");
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Extra Menu ]"));
  t->waitQuiet();

  const std::string party =
      editorScreen(*t, "P", "[ Party Menu ]", "[ Player Selection ]", "0", "[ Party Editor (00) ]");
  EXPECT_NE(party.find("Cur OB       60 "), std::string::npos) << party;
  EXPECT_NE(party.find("Cur DB 30"), std::string::npos) << party;
  const std::string monster = editorScreen(*t, "M", "[ Monster Menu ]", "[ Monster Selection ]",
                                           "A", "[ Monster Editor (A) ]");
  EXPECT_NE(monster.find("Cur OB       60 "), std::string::npos) << monster;
  EXPECT_NE(monster.find("Cur DB 30"), std::string::npos) << monster;
}

TEST(ModifierEffects, HealingIsCappedAndShownInTheDisplay) {
  // Frodo has 37 of 40 hits, which is 92.5 percent and shows as 92%. Healing 5 would give 42, so
  // the cap at 40 makes it 100%. The Orc goes from 10 to 15 of 30, or 50%.
  auto t = start({fighter("Frodo", 40, 37)}, {fighter("Orc", 30, 10)});
  ASSERT_TRUE(t->waitFor("0 Frodo     92%"));
  openExtras(*t);
  openModifiers(*t);
  enterModifier(*t, "2", "H", "5", "0A");
  EXPECT_TRUE(t->waitFor("0 Frodo     100%")) << t->screenText();
  EXPECT_TRUE(t->waitFor("A Orc       50%")) << t->screenText();

  // Editing the live modifier does not apply it a second time.
  openModifiers(*t);
  // Two Tabs with nothing typed pass Rnd and Type and leave them as they are, so only the bonus
  // changes.
  t->key("Tab");
  t->key("Tab");
  fill(*t, "9 ");
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Edit - Modifiers ]"));
  t->waitQuiet();
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Extra Menu ]"));
  t->type("M");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Monster Menu ]"));
  // Had the edited bonus of 9 been applied, the Orc would stand at 24 of 30, or 80%.
  EXPECT_TRUE(t->waitFor("A Orc       50%")) << t->screenText();
}

TEST(RoundEndCountdowns, AnnounceWhatFellDueThenPause) {
  LaunchOptions o;
  o.files["p.pty"] = partyFile({fighter("Frodo", 40, 40)});  // no actions: nothing to walk
  o.files["m.mon"] = monsterFile({fighter("Orc", 30, 30)});
  o.args = {"/l", "p.pty", "m.mon"};
  o.env["SKRMLOG"] = "fight.log";
  auto t = startAtMainMenu(o);
  openExtras(*t);
  t->type("T");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Trigger Editor ]"));
  t->waitQuiet();
  // The round counts 1, 2, 1 put a trigger that is not yet due between two that are. The
  // announcement must skip it without leaving a gap, and it must still be there a round later.
  fill(*t, "1");
  fill(*t, "Orcs arrive");
  fill(*t, "2");
  fill(*t, "Bridge falls");
  fill(*t, "1");
  fill(*t, "Torch burns out");
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Trigger Editor ]"));
  t->waitQuiet();
  openModifiers(*t);
  enterModifier(*t, "1", "AD", "10", "0A");
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Extra Menu ]"));
  t->waitQuiet();

  t->type("R");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 1 ]")) << t->screenText();
  t->waitQuiet();
  t->type("I");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Any key to continue")) << t->screenText();
  t->waitQuiet();
  // Expected rows: heading on 0, the two due triggers on 2 and 3, two blank rows, the modifier
  // heading on 6, its one line on 8 and the prompt on 10.
  EXPECT_EQ(t->find("--< TRIGGERS - COMPLETED >--"), std::make_pair(0, 32)) << t->screenText();
  EXPECT_TRUE(t->attr(0, 32).reverse);
  EXPECT_FALSE(t->attr(2, 0).reverse);
  EXPECT_EQ(t->row(2), "Orcs arrive");
  EXPECT_EQ(t->row(3), "Torch burns out");
  EXPECT_EQ(t->row(4), "");
  EXPECT_EQ(t->row(5), "");
  EXPECT_EQ(t->find("--< MODIFIERS - COMPLETED >--"), std::make_pair(6, 32)) << t->screenText();
  EXPECT_TRUE(t->attr(6, 40).reverse);
  EXPECT_EQ(t->row(8), "0A -> AD (10)");
  EXPECT_EQ(t->row(10), "   Any key to continue");
  // find gives row -1 when the text is nowhere on the screen.
  EXPECT_EQ(t->find("Bridge falls").first, -1);

  t->type(" ");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();
  t->waitQuiet();
  const std::string log = t->readFile("fight.log");
  EXPECT_NE(log.find("Trigger: Orcs arrive\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Trigger: Torch burns out\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("Bridge"), std::string::npos) << log;

  // The next round end announces the trigger of two rounds only.
  t->type("I");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Any key to continue")) << t->screenText();
  t->waitQuiet();
  EXPECT_EQ(t->row(2), "Bridge falls");
  // The only modifier expired a round earlier, so its heading must be left out altogether and not
  // shown over an empty list.
  EXPECT_EQ(t->find("MODIFIERS").first, -1);
  t->type(" ");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 3 ]")) << t->screenText();
  // A round end with nothing due does not pause.
  t->waitQuiet();
  t->type("I");
  t->key("Enter");
  EXPECT_TRUE(t->waitFor("[ Round Menu  RND : 4 ]")) << t->screenText();
  EXPECT_EQ(t->find("Any key to continue").first, -1);

  // The triggers that fell due are gone from the editor, and so is the
  // expired modifier.
  t->waitQuiet();
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Round Menu  RND : 4 ]"));
  openExtras(*t);
  t->type("T");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Trigger Editor ]"));
  t->waitQuiet();
  for (int k = 0; k < 3; ++k) {
    // All three records have come due by now, two at the first round end and one at the second.
    // They are blanked in place, description included.
    EXPECT_EQ(t->text(kTriggerRow + k, kTriggerRndCol, 3), "0  ") << k;
    EXPECT_EQ(t->text(kTriggerRow + k, kTriggerDescCol, 30), std::string(30, ' ')) << k;
  }
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Trigger Editor ]"));
  t->waitQuiet();
  openModifiers(*t);
  EXPECT_EQ(t->text(kModRow, kLeft[0], 3), "0  ");
  EXPECT_EQ(t->text(kModRow, kLeft[1], 4), "    ");
  EXPECT_EQ(t->text(kModRow, kLeft[3], 14), std::string(14, ' '));
}

// Eight triggers and twelve modifiers falling due at once fill more rows
// than the screen holds: the window scrolls, stopping while a full page
// would scroll away unseen, and "Any key to continue" is never overwritten.
TEST(RoundEndCountdowns, AnnouncementsBeyondTheScreenArePaged) {
  // The extras file is built directly from these structures, which spares the test typing twenty
  // records into the forms.
  CombatState due;
  for (int k = 0; k < kUsedTriggers; ++k) {
    Trigger& t = due.triggers[static_cast<size_t>(k)];
    std::snprintf(t.description, sizeof t.description, "Trigger %d", k + 1);
    t.roundsLeft = 1;
  }
  // One round left makes them all fall due together. The bonus runs from 1 to 12, so each
  // announced line can be told from the others.
  for (int k = 0; k < kUsedModifiers; ++k)
    due.modifiers[static_cast<size_t>(k)] = Modifier{"A", "0", static_cast<int16_t>(k + 1), 1};
  // The image starts zeroed. It holds a two-byte round number with the low byte first, then the
  // triggers, then the modifiers, copied as they lie in memory. A change to either structure's
  // layout therefore changes this file too.
  std::string extras(kExtrasImageSize, '\0');
  extras[0] = 1;  // round 1
  std::memcpy(&extras[2], due.triggers.data(), sizeof due.triggers);
  std::memcpy(&extras[2 + sizeof due.triggers], due.modifiers.data(), sizeof due.modifiers);
  LaunchOptions o;
  o.files["p.pty"] = partyFile({fighter("Frodo", 40, 40)});
  o.files["due.xta"] = extras;
  o.args = {"p.pty"};
  auto t = startAtMainMenu(o);
  ASSERT_NO_FATAL_FAILURE(fight::loadExtras(*t, "due.xta"));
  ASSERT_NO_FATAL_FAILURE(fight::openRoundMenu(*t, 1));
  t->type("I");
  t->key("Enter");

  // The first page is full: triggers on rows 2 to 9, the second heading on 12, modifiers 1 to 10
  // on rows 14 to 23. Row 24 is left for the paging prompt, with two modifiers still to come.
  ASSERT_TRUE(t->waitForRow(24, "More .... Press Any Key")) << t->screenText();
  t->waitQuiet();
  EXPECT_EQ(t->find("--< TRIGGERS - COMPLETED >--"), std::make_pair(0, 32)) << t->screenText();
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(t->row(1 + k), "Trigger " + std::to_string(k));
  EXPECT_EQ(t->find("--< MODIFIERS - COMPLETED >--"), std::make_pair(12, 32));
  for (int k = 1; k <= 10; ++k)
    EXPECT_EQ(t->row(13 + k), "0 -> A (" + std::to_string(k) + ")") << t->screenText();
  EXPECT_EQ(t->find("Any key to continue").first, -1);

  t->type(" ");
  ASSERT_TRUE(t->waitForRow(24, "   Any key to continue")) << t->screenText();
  t->waitQuiet();
  EXPECT_EQ(t->find("More ....").first, -1) << t->screenText();
  // Two more modifiers, a blank row and the final prompt need three rows beyond the page, so
  // everything moves up by three and the heading goes from row 12 to 9.
  EXPECT_EQ(t->find("--< MODIFIERS - COMPLETED >--"), std::make_pair(9, 32)) << t->screenText();
  for (int k = 1; k <= 12; ++k)
    EXPECT_EQ(t->row(10 + k), "0 -> A (" + std::to_string(k) + ")") << t->screenText();
  EXPECT_EQ(t->row(23), "");
  t->type(" ");
  // The earlier key only turned the page. It takes this second one to end the pause and start
  // round 2.
  EXPECT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();
}

}  // namespace
