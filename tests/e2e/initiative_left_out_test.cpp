// An initiative round leaves out combatants whose initiative is 0 even
// with an action and targets (actions loaded from a file and confirmed
// with End): the walk-through says so before it goes on.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "harness/fixtures.h"
#include "harness/terminal.h"

namespace {

// Sets meleeOb and curOb alike because the walk-through line is later checked for "OB 40/1E". An
// init of 0 is what gets a fighter left out; the tests vary only the action, the targets and this
// value.
Combatant fighter(const char* name, const char* action, const char* targets, int init) {
  Combatant c = makeCombatant({name, 50, 50, "No", "1E", action});
  std::strncpy(c.targets, targets, sizeof c.targets - 1);
  c.meleeOb = c.curOb = 40;
  c.curInit = static_cast<int16_t>(init);
  return c;
}

// Returns right after Init RND is pressed, without waiting for what it draws, so each test must
// wait for its own first text. The check inside is an EXPECT because gtest's ASSERT macros cannot
// be used in a function that returns a value.
std::unique_ptr<Terminal> startRound(SlotRecords party, SlotRecords monsters) {
  LaunchOptions o;
  o.fakeTime = "2026-01-01 10:00:00";
  o.args = {"/i", "p.pty", "m.mon"};
  o.files["p.pty"] = slotImage(0, 10, party);
  o.files["m.mon"] = slotImage(10, 20, monsters);
  auto t = startAtMainMenu(o);
  t->key("Enter");  // RND
  EXPECT_TRUE(t->waitFor("[ Round Menu  RND : 1 ]"));
  t->type("I");
  t->waitQuiet();
  t->key("Enter");  // Init RND
  return t;
}

TEST(InitiativeLeftOut, TheFirstLineNamesThemAndWaitsForAKey) {
  // Ann and the orc have no initiative; Bob has one, and the idle rat is
  // not missed: it has no action.
  auto t = startRound({{0, fighter("Ann", "5A", "A", 0)}, {1, fighter("Bob", "5A", "A", 6)}},
                      {{10, fighter("Orc", "5A", "0", 0)}, {11, fighter("Rat", "0", "1", 0)}});
  ASSERT_TRUE(t->waitFor("No initiative, left out: ")) << t->screenText();
  EXPECT_EQ(t->row(0), " No initiative, left out: Ann, Orc");
  // The pause gives a walk that failed to wait for the key time to appear; without it the absence
  // checks below could pass too early.
  t->waitQuiet(300);
  EXPECT_EQ(t->find(" < Attack Result > ").first, -1) << "waits for a key first";
  EXPECT_EQ(t->find("Set In in Pty Acts").first, -1) << "Bob is in the order";
  t->key("Space");
  ASSERT_TRUE(t->waitFor(" < Attack Result > ")) << t->screenText();
  EXPECT_EQ(t->row(0), " No initiative, left out: Ann, Orc") << "the line stays above the walk";
  // rfind with position 0 is a starts-with test, so the rest of the row is free to vary.
  EXPECT_EQ(t->row(1).rfind("  Bob(OB 40/1E) -> (A) Orc", 0), 0u) << t->row(1);
  t->key("End");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();
}

TEST(InitiativeLeftOut, WithNobodyInTheOrderItSaysHowToMendItAndTheRoundGoesOn) {
  Combatant ann = fighter("Ann", "5A", "A", 0);
  // Bleeding gives the round a visible effect: 50 hits less 2 leaves 48 of 50, the 96% expected at
  // the end.
  ann.bleeding = 2;
  auto t = startRound({{0, ann}}, {{10, fighter("Orc", "0", "", 0)}});
  ASSERT_TRUE(t->waitFor("No initiative, left out: ")) << t->screenText();
  EXPECT_EQ(t->row(0), " No initiative, left out: Ann");
  EXPECT_EQ(t->row(1), " Set In in Pty Acts / Mon Acts, or choose the actions again");
  t->waitQuiet(300);
  EXPECT_EQ(t->find("RND : 2").first, -1) << "waits for a key first";
  t->key("Space");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();
  EXPECT_TRUE(t->waitFor("0 Ann       96%/No/1E 5A")) << "the round ended: Ann bled";
}

TEST(InitiativeLeftOut, NothingIsSaidWhenEveryoneIsInTheOrder) {
  auto t = startRound({{0, fighter("Bob", "5A", "A", 6)}}, {{10, fighter("Orc", "0", "", 0)}});
  ASSERT_TRUE(t->waitFor(" < Attack Result > ")) << t->screenText();
  EXPECT_EQ(t->find("No initiative").first, -1);
  // The walk begins on row 1 even when row 0 carries no notice.
  EXPECT_EQ(t->row(1).rfind("  Bob(OB 40/1E) -> (A) Orc", 0), 0u) << t->row(1);
}

}  // namespace
