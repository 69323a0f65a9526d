// Opportunity actions started during a round walk with initiatives: "Opp
// Acts" in the in-round Help Menu, opened from a result form.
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

using Slots = SlotRecords;

std::unique_ptr<Terminal> startRound(Slots party, Slots monsters) {
  LaunchOptions o;
  o.args = {"/i"};
  o.files["fight.pty"] = slotImage(0, 10, party);
  o.files["fight.mon"] = slotImage(10, 20, monsters);
  o.args.push_back("fight.pty");
  o.args.push_back("fight.mon");
  auto t = startAtMainMenu(o);
  t->key("Enter");  // RND
  EXPECT_TRUE(t->waitFor("[ Round Menu  RND : 1 ]"));
  return t;
}

void press(Terminal& t, const std::string& key, int times = 1) {
  for (int i = 0; i < times; ++i) {
    t.key(key);
    t.waitQuiet(60);
  }
}

void pick(Terminal& t, const std::string& hotKey) {
  t.type(hotKey);
  t.waitQuiet(60);
  t.key("Enter");
}

constexpr const char* kResultTitle = " < Attack Result > ";

TEST(RoundOpportunity, StartedMidRoundTheyActRightAfterTheCurrentActor) {
  // Troll (key 70) acts before Goblin (key 55); Ann, Ben and Cat wait.
  auto t = startRound({{0, stockFighter("Ann", "O5", "", 0)},
                       {1, stockFighter("Ben", "O5", "", 0)},
                       {2, stockFighter("Cat", "O2", "", 0)}},
                      {{10, stockFighter("Orc", "", "", 0)},
                       {11, stockFighter("Goblin", "5A", "0", 40)},
                       {12, stockFighter("Troll", "5A", "0", 10)}});
  pick(*t, "I");
  ASSERT_TRUE(t->waitFor(kResultTitle)) << t->screenText();
  const std::string trollLine = t->row(1);
  EXPECT_EQ(trollLine.rfind(" (C) Troll(OB 50/bs) ->  Ann(DB 0+0+0/No)", 0), 0u) << trollLine;

  // The result form's help key opens the in-round Help Menu.
  t->key("F1");
  ASSERT_TRUE(t->waitFor("[ Help Menu ]"));
  pick(*t, "O");
  ASSERT_TRUE(t->waitFor("[ Initiate Opportunity Actions ]")) << t->screenText();
  t->waitQuiet();
  EXPECT_EQ(t->text(2, 15, 1), "0");
  EXPECT_EQ(t->text(3, 15, 1), "1");
  EXPECT_EQ(t->text(4, 15, 1), "2");
  EXPECT_EQ(t->text(4, 31, 2), "O2");
  // Act is protected: editing starts on the first OB field.
  EXPECT_EQ(t->cursor(), std::make_pair(2, 35));
  press(*t, "Tab", 4);  // Ann's targets stay empty
  EXPECT_EQ(t->cursor(), std::make_pair(3, 35)) << "Act and In are passed over";
  press(*t, "Tab");
  t->type("B");
  press(*t, "Tab", 4);
  t->type("B");
  press(*t, "End");
  ASSERT_TRUE(t->waitGone("[ Initiate Opportunity Actions ]"));
  pick(*t, "E");
  ASSERT_TRUE(t->waitGone("[ Help Menu ]"));
  // The walk-through is shown again behind the result form.
  EXPECT_TRUE(t->waitForRow(1, trollLine)) << t->screenText();
  EXPECT_TRUE(t->waitFor(kResultTitle));

  t->key("End");
  ASSERT_TRUE(t->waitFor("Ben(OB")) << t->screenText();
  EXPECT_EQ(t->row(2), "  Ben(OB 50/bs) -> (B) Goblin(DB 0/No)   Roll Adj : 50");
  ASSERT_TRUE(t->waitFor(kResultTitle));
  t->key("End");
  ASSERT_TRUE(t->waitFor("Cat(OB")) << t->screenText();
  EXPECT_EQ(t->row(3).rfind("  Cat(OB 50) -> (B) Goblin(DB 0/No). Chrg # 0.  Roll Adj : 50", 0), 0u)
      << t->row(3);
  ASSERT_TRUE(t->waitFor(kResultTitle));
  t->key("End");
  ASSERT_TRUE(t->waitFor("(B) Goblin(OB")) << t->screenText();
  EXPECT_EQ(t->row(4).rfind(" (B) Goblin(OB 50/bs) ->  Ann", 0), 0u) << t->row(4);
  t->key("End");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();

  // The action form is back to normal: its Act fields take a pick list.
  t->waitQuiet();
  pick(*t, "P");
  ASSERT_TRUE(t->waitFor("[ Actions Party - RND : 2 ]"));
  EXPECT_TRUE(t->waitFor("[ Action ]")) << t->screenText();
}

TEST(RoundOpportunity, ManeuverModifierEnteredDuringTheWalkMovesItsCombatant) {
  // Keys: Troll 70, Goblin 60, Orc 55. An "M" +20 on the orc during the
  // troll's turn lifts its key to 75, past the troll's place: it acts next.
  auto t = startRound({{0, stockFighter("Ann", "", "", 0)}},
                      {{10, stockFighter("Orc", "5A", "0", 40)},
                       {11, stockFighter("Goblin", "5A", "0", 30)},
                       {12, stockFighter("Troll", "5A", "0", 10)}});
  pick(*t, "I");
  ASSERT_TRUE(t->waitFor(kResultTitle)) << t->screenText();
  EXPECT_EQ(t->row(1).rfind(" (C) Troll", 0), 0u);
  t->key("F1");
  ASSERT_TRUE(t->waitFor("[ Help Menu ]"));
  pick(*t, "M");
  ASSERT_TRUE(t->waitFor("[ Edit - Modifiers ]")) << t->screenText();
  t->waitQuiet();
  t->type("1");
  press(*t, "Tab");
  t->type("M");
  press(*t, "Tab");
  t->type("20");
  press(*t, "Tab");
  t->type("A");
  press(*t, "End");
  ASSERT_TRUE(t->waitGone("[ Edit - Modifiers ]"));
  pick(*t, "E");
  ASSERT_TRUE(t->waitGone("[ Help Menu ]"));
  t->key("End");
  ASSERT_TRUE(t->waitFor("(A) Orc(OB")) << t->screenText();
  EXPECT_EQ(t->row(2).rfind(" (A) Orc(OB 50/bs)", 0), 0u) << t->screenText();
  ASSERT_TRUE(t->waitFor(kResultTitle));
  t->key("End");
  ASSERT_TRUE(t->waitFor("(B) Goblin(OB")) << t->screenText();
  EXPECT_EQ(t->row(3).rfind(" (B) Goblin(OB 50/bs)", 0), 0u);
  t->key("End");
  // The one-round modifier expires at this round end, which pauses.
  ASSERT_TRUE(t->waitFor("Any key to continue")) << t->screenText();
  EXPECT_TRUE(t->waitFor("A -> M (20)"));
  t->type(" ");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();
}

}  // namespace
