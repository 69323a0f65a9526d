// Clean moves monsters up; whatever named them by their letter (a
// combatant's targets, a modifier's IDs) goes with them, and what named a
// monster that Clean removed names nothing afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fight_steps.h"
#include "harness/fixtures.h"
#include "harness/terminal.h"
#include "model/combat_state.h"

namespace {

using fight::openMenu;
using fight::runItem;

// Monster A is dead, B a goblin, C a troll. The hero attacks all three;
// a D +50 modifier protects A and C.
LaunchOptions beforeClean() {
  Combatant hero = stockFighter("Hero", "5A", "ABC", 0);
  Combatant dead = makeCombatant({"Dead Orc", -5, 20, "No", "1E", "IN"});
  Combatant goblin = stockFighter("Goblin", "5A", "0", 0);
  Combatant troll = stockFighter("Troll", "5A", "0", 0);
  std::string extras(kExtrasImageSize, '\0');
  const int16_t round = 1;
  std::memcpy(extras.data(), &round, sizeof round);
  Modifier shield{};
  std::strcpy(shield.types, "D");
  std::strcpy(shield.ids, "AC");
  shield.bonus = 50;
  shield.rounds = 3;
  std::memcpy(extras.data() + 2 + kTriggerCount * sizeof(Trigger), &shield, sizeof shield);
  LaunchOptions o;
  o.args = {"p.pty", "m.mon"};
  o.files = {{"p.pty", partyFile({hero})},
             {"m.mon", monsterFile({dead, goblin, troll})},
             {"e.xta", extras}};
  return o;
}

// The value of the field labelled `label` in the open form: `width` cells
// from `offset` columns after the label.
std::string fieldAfter(Terminal& t, const std::string& label, int offset, int width) {
  const auto [row, col] = t.find(label);
  if (row < 0) return "(no " + label + ")";
  return t.text(row, col + offset, width);
}

TEST(CleanReferences, TargetsAndModifierIdsFollowTheMovedMonstersAndLoseTheRemovedOnes) {
  auto t = startAtMainMenu(beforeClean());
  ASSERT_NO_FATAL_FAILURE(fight::loadExtras(*t, "e.xta"));
  ASSERT_NO_FATAL_FAILURE(openMenu(*t, "M", "[ Monster Menu ]"));
  runItem(*t, "CC");  // past Clear to Clean
  ASSERT_TRUE(t->waitFor("Are You Sure (Y/N)")) << t->screenText();
  t->type("y");
  ASSERT_TRUE(t->waitGone("Are You Sure (Y/N)"));
  ASSERT_TRUE(t->waitFor("A Goblin")) << t->screenText();
  ASSERT_TRUE(t->waitFor("B Troll")) << t->screenText();
  ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Monster Menu ]"));

  // The hero's targets: the goblin and the troll, now A and B; the dead
  // orc is gone.
  ASSERT_NO_FATAL_FAILURE(openMenu(*t, "P", "[ Party Menu ]"));
  t->key("Enter");  // Edit, the first item
  ASSERT_TRUE(t->waitFor("[ Player Selection ]"));
  t->type("0");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Party Editor (00) ]")) << t->screenText();
  t->waitQuiet();
  EXPECT_EQ(fieldAfter(*t, "Attacks", 13, 8), "AB      ") << t->screenText();
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Party Editor (00) ]"));
  ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Party Menu ]"));

  // The troll keeps its +50 under its new letter; the orc's A is dropped,
  // so that nothing Qk Add puts in A later is protected by it.
  ASSERT_NO_FATAL_FAILURE(openMenu(*t, "E", "[ Extra Menu ]"));
  runItem(*t, "M");
  ASSERT_TRUE(t->waitFor("[ Edit - Modifiers ]")) << t->screenText();
  t->waitQuiet();
  const auto [titleRow, titleCol] = t->find("[ Edit - Modifiers ]");
  ASSERT_GE(titleRow, 0);
  // Record 0 on the form's second row: Rnd, Type, Bon, Effects.
  const std::string record0 = t->row(titleRow + 2);
  EXPECT_NE(record0.find("3   D     50  B "), std::string::npos) << t->screenText();
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Edit - Modifiers ]"));
  ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Extra Menu ]"));

  // The round: the hero's OB split between the two it meant, the troll
  // behind its shield.
  ASSERT_NO_FATAL_FAILURE(fight::openRoundMenu(*t, 1));
  runItem(*t, "I");
  ASSERT_TRUE(
      fight::waitForLine(*t, "  Hero(OB 25/bs) -> (A) Goblin(DB 0/No)" + fight::rollAdj(25)))
      << t->screenText();
  ASSERT_NO_FATAL_FAILURE(fight::typeResult(*t, {}));
  ASSERT_TRUE(t->waitFor("  Hero(OB 25/bs) -> (B) Troll(DB 50/No)")) << t->screenText();
}

}  // namespace
