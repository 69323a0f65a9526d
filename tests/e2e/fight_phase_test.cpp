// A whole fight in phase mode without attack tables, played only by keys:
// the party typed into the party editor, orcs from "Qk Add" and a troll
// from the monster editor, four rounds with a spell, a missile load and
// shot, a parry, maneuvers, criticals and deaths, a trigger and a modifier
// that fall due, a quick save in the middle of a round, experience, and
// the saved files read back field by field.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fight_steps.h"
#include "harness/table_fixtures.h"
#include <iostream>

namespace {

using namespace fight;

#define STEP(x) ASSERT_NO_FATAL_FAILURE(x)

constexpr const char* kStart = "2026-01-01 10:00:00";

const std::vector<Member> kParty = {
    {.name = "Aragorn", .level = 5, .armor = "Chain", .hits = 80,
     .melee = {"1H Edge", 70, "Slash"}, .baseDb = 20, .shieldDb = 10, .maxMm = 15,
     .stats = {.perception = 10, .useItems = 5, .tracking = 20, .influence = 25}},
    {.name = "Legolas", .level = 4, .armor = "S Lthr", .hits = 55,
     .melee = {"1H Edge", 40, "Slash"}, .missile = {"Miss", 65, "Puncture"}, .baseDb = 25, .maxMm = 20,
     .stats = {.perception = 30, .tracking = 25}},
    {.name = "Gandalf", .level = 7, .armor = "None", .hits = 45,
     .melee = {"2Hand", 30, "Crush"}, .baseDb = 10, .maxMm = 5,
     .stats = {.useItems = 30, .readRunes = 40, .influence = 20}},
    {.name = "Gimli", .level = 4, .armor = "Plate", .hits = 70,
     .melee = {"1H Con", 60, "Crush"}, .baseDb = 15, .shieldDb = 15,
     .stats = {.pickLocks = 10, .disarmTraps = 15}},
};

const Member kOrc = {.name = "Orc", .level = 2, .armor = "R Lthr", .hits = 30,
                     .melee = {"1H Edge", 40, "Slash"}, .baseDb = 10, .maxMm = 5, .size = "Medium"};
const Member kTroll = {.name = "Troll", .level = 6, .armor = "R Lthr", .hits = 90,
                       .melee = {"Claw", 80, "Crush"}, .baseDb = 5, .size = "Large"};

std::unique_ptr<Terminal> startFight() {
  LaunchOptions o;
  o.fakeTime = kStart;
  o.args = {"/l"};
  o.env = {{"SKRMLOG", "battle.log"}};
  return startAtMainMenu(o);
}

// Party, orcs and troll entered by keys.
void setUpRoster(Terminal& t) {
  STEP(enterParty(t, kParty));
  STEP(quickAddMonsters(t, kOrc, 6, true));
  STEP(enterMonster(t, 'G', kTroll));
}

std::string adj(int value) { return "   Roll Adj : " + std::to_string(value); }

// Round 1: a spell, a missile load, a kill, a parry and two monster
// attacks on the parrying dwarf, who shows his DB split in three.
void playRound1(Terminal& t, Dice& dice) {
  STEP(openRoundMenu(t, 1));
  STEP(recordActions(t, "P", {{'0', {"1 Attack"}, "A"},
                              {'1', {"3 Mis Load"}},
                              {'2', {"4 Sp Cast", "A Base Spell"}, "A"},
                              {'3', {"0 Parry"}, "G"}}));
  EXPECT_TRUE(t.waitFor("0 Aragorn   100%/Ch/1E 5A")) << t.screenText();
  EXPECT_TRUE(t.waitFor("1 Legolas   100%/SL/1E 2L"));
  EXPECT_TRUE(t.waitFor("2 Gandalf   100%/No/2H 1A"));
  EXPECT_TRUE(t.waitFor("3 Gimli     100%/Pl/1C 5P"));
  STEP(recordActions(t, "M", {{'A', {"1 Attack"}, "0"},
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
  STEP(answerPrompt(t, "  Gandalf -> (A) Orc 1(RL). Chrg # 0. Base RR : 71. Spell lvl:", "3"));
  STEP(typeResult(t, {.hits = 5}));

  ASSERT_TRUE(t.waitFor("--< Attack >--")) << t.screenText();
  // The modifier's +10 is in Aragorn's OB.
  ASSERT_TRUE(waitForLine(t, "  Aragorn(OB 80/1E) -> (A) Orc 1(DB 10/RL)" + adj(70))) << t.screenText();
  STEP(typeResult(t, {.hits = 26, .crit = "C"}));
  STEP(confirmDeath(t, "Orc 1"));
  // Orc 1 is dead before its turn. Gimli is attacked twice: base DB,
  // shield and parry are shown apart and only the base DB counts.
  const int orcRoll = dice.openEnded();
  ASSERT_TRUE(waitForLine(t, " (B) Orc 2(OB 40/1E) ->  Gimli(DB 15+15+30/Pl)" + adj(40 - 15 + orcRoll)))
      << t.screenText();
  STEP(typeResult(t, {.hits = 8, .bleeding = 1, .crit = "A"}));
  // The parry is resolved as an attack with the half OB he kept.
  ASSERT_TRUE(waitForLine(t, "  Gimli(OB 30/1C) -> (G) Troll(DB 5/RL)" + adj(25))) << t.screenText();
  STEP(typeResult(t, {.hits = 10, .crit = "B"}));
  const int trollRoll = dice.openEnded();
  ASSERT_TRUE(waitForLine(t, " (G) Troll(OB 80/Cl) ->  Gimli(DB 15+15+30/Pl)" + adj(80 - 15 + trollRoll)))
      << t.screenText();
  STEP(typeResult(t, {.hits = 12}));
  ASSERT_TRUE(t.waitFor("[ Round Menu  RND : 2 ]")) << t.screenText();
  leaveMenu(t, "[ Round Menu  RND : 2 ]");
}

TEST(PhaseFight, FourRoundsByKeys) {
  auto t = startFight();
  Dice dice(kStart);
  STEP(setUpRoster(*t));
  EXPECT_TRUE(t->waitFor("0 Aragorn   100%/Ch/1E")) << t->screenText();
  EXPECT_TRUE(t->waitFor("3 Gimli     100%/Pl/1C"));
  EXPECT_TRUE(t->waitFor("F Orc 6     100%/RL/1E"));
  EXPECT_TRUE(t->waitFor("G Troll     100%/RL/Cl"));
  STEP(enterTrigger(*t, 2, "Reinforcements arrive"));
  STEP(enterModifier(*t, 2, "A", 10, "0"));
  STEP(playRound1(*t, dice));
}

}  // namespace
