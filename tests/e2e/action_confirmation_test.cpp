// Action entry: a protected Act field (the opportunity form) is never asked
// for an action nor confirmed, whatever key finishes the form; an action
// chosen after "None" in the same round still gets an initiative.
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

void pick(Terminal& t, const std::string& hotKey) {
  t.type(hotKey);
  t.waitQuiet(60);
  t.key("Enter");
}

constexpr const char* kResultTitle = " < Attack Result > ";

TEST(ActionConfirmationProtectedAct, FinishingTheOpportunityFormAsksForNoActionAndStartsNothing) {
  // Ann holds an attack and Ben a move, both waiting; the troll's attack
  // is the round's only step.
  LaunchOptions o;
  o.args = {"/i"};
  o.files["fight.pty"] = slotImage(
      0, 10, {{0, stockFighter("Ann", "O5", "", 0)}, {1, stockFighter("Ben", "O6", "", 0)}});
  o.files["fight.mon"] = slotImage(10, 20, {{10, stockFighter("Troll", "5A", "0", 10)}});
  o.args.push_back("fight.pty");
  o.args.push_back("fight.mon");
  auto t = startAtMainMenu(o);
  t->key("Enter");  // RND
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 1 ]"));
  t->waitQuiet();
  pick(*t, "I");
  ASSERT_TRUE(t->waitFor(kResultTitle)) << t->screenText();
  t->key("F1");
  ASSERT_TRUE(t->waitFor("[ Help Menu ]"));
  pick(*t, "O");
  ASSERT_TRUE(t->waitFor("[ Initiate Opportunity Actions ]")) << t->screenText();
  t->waitQuiet();
  ASSERT_EQ(t->cursor(), std::make_pair(2, 35));

  // ^F runs the routines of the later fields: Ben's protected Act field
  // must neither pop up the action list nor make the move target Ben.
  t->key("^F");
  t->waitQuiet(300);
  EXPECT_EQ(t->find("[ Action ]"), std::make_pair(-1, -1)) << t->screenText();
  if (t->find("[ Action ]").first >= 0) {
    t->key("End");
    t->waitQuiet();
  }
  ASSERT_TRUE(t->waitGone("[ Initiate Opportunity Actions ]")) << t->screenText();
  pick(*t, "E");
  ASSERT_TRUE(t->waitGone("[ Help Menu ]"));

  // Nobody was started: the troll's turn is the last of the round.
  t->key("End");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();
  t->waitQuiet();
  EXPECT_EQ(t->find("Ben(OB").first, -1);

  // Both actions still wait, without targets.
  pick(*t, "P");
  ASSERT_TRUE(t->waitFor("[ Actions Party - RND : 2 ]"));
  ASSERT_TRUE(t->waitFor("[ Action ]"));
  t->waitQuiet();
  EXPECT_EQ(t->text(3, 31, 2), "O6");
  EXPECT_EQ(t->text(3, 40, 8), "        ");
  t->key("End");
  t->waitQuiet();
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Actions Party"));
}

TEST(ActionConfirmationInitiative, AttackChosenAfterNoneInTheSameRoundIsWalked) {
  LaunchOptions o;
  o.args = {"/i"};
  Combatant walker = stockFighter("Walker", "", "", 0);
  walker.meleeInit = 4;
  o.files["fight.pty"] = slotImage(0, 10, {{0, walker}});
  o.files["fight.mon"] = slotImage(10, 20, {{10, stockFighter("Troll", "", "", 0)}});
  o.args.push_back("fight.pty");
  o.args.push_back("fight.mon");
  auto t = startAtMainMenu(o);
  t->key("Enter");  // RND
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 1 ]"));
  t->waitQuiet();
  pick(*t, "P");
  ASSERT_TRUE(t->waitFor("[ Actions Party - RND : 1 ]"));
  auto choose = [&](const char* hotKey) {
    ASSERT_TRUE(t->waitFor("[ Action ]"));
    t->waitQuiet();
    pick(*t, hotKey);
    ASSERT_TRUE(t->waitGone("[ Action ]"));
    t->waitQuiet();
  };
  auto press = [&](const char* key, int times) {
    for (int i = 0; i < times; ++i) {
      t->key(key);
      t->waitQuiet(60);
    }
  };
  choose("9");  // a move fixes the round's initiative: 5
  press("Tab", 1);
  press("Up", 1);
  choose("E");  // then nothing
  press("Tab", 1);
  press("Up", 1);
  choose("1");  // and an attack after all
  press("Tab", 2);
  t->type("A");
  press("Tab", 3);
  ASSERT_EQ(t->cursor(), std::make_pair(2, 60));
  EXPECT_EQ(t->text(2, 60, 2), "4 ") << "the attack's own initiative, not the 0 of None";
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Actions Party"));
  t->waitQuiet();

  pick(*t, "I");
  EXPECT_TRUE(t->waitFor("Walker(OB")) << t->screenText();
  EXPECT_TRUE(t->waitFor(kResultTitle)) << t->screenText();
}

}  // namespace
