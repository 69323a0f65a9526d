// A whole fight in phase mode without attack tables, played only by keys:
// the party typed into the party editor, orcs from "Qk Add" and a troll
// from the monster editor, four rounds with a spell, a missile load and
// shot, a parry, maneuvers, an opportunity action held for a phase,
// criticals and deaths, a trigger and a modifier that fall due, a quick
// save in the middle of a round, experience, the saved files read back
// field by field, and the battle log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fight_steps.h"
#include "harness/kill_resume.h"

namespace {

using namespace fight;
using namespace fight::phase;

#define STEP(x) ASSERT_NO_FATAL_FAILURE(x)

// Round 2: a charge, the loaded shot with a quick save in the middle of
// it, an M&M, and the trigger and the modifier falling due at its end.
void playRound2(Terminal& t, Dice& dice) {
  STEP(startRound2UpToTheShot(t));
  STEP(quickSaveInTheWalk(t));
  namespace fs = std::filesystem;
  EXPECT_EQ(fs::file_size(t.dir() + "/0party.pty"), 2040u);
  EXPECT_EQ(fs::file_size(t.dir() + "/0monst.mon"), 4080u);
  EXPECT_EQ(fs::file_size(t.dir() + "/0extra.xta"), 646u);
  // The extras as they stand in the middle of round 2.
  auto extras = showFile(t.dir(), "0extra.xta");
  EXPECT_EQ(extras[""]["roundNumber"], "2");
  EXPECT_EQ(extras["trigger 0"]["description"], "Reinforcements arrive");
  EXPECT_EQ(extras["trigger 0"]["roundsLeft"], "1");
  EXPECT_EQ(extras["modifier 0"]["types"], "A");
  EXPECT_EQ(extras["modifier 0"]["ids"], "0");
  EXPECT_EQ(extras["modifier 0"]["bonus"], "10");
  EXPECT_EQ(extras["modifier 0"]["rounds"], "1");
  auto party = showFile(t.dir(), "0party.pty");
  EXPECT_EQ(party["slot 3 (3)"]["curHits"], "50");
  EXPECT_EQ(party["slot 3 (3)"]["bleeding"], "1");
  EXPECT_EQ(party["slot 3 (3)"]["xpPoints"], "121");
  EXPECT_EQ(party["slot 2 (2)"]["charges"], "1");
  // The walk and its form are back.
  EXPECT_TRUE(waitForLine(t, "  Legolas(OB 65) -> (B) Orc 2(DB 10/RL). Chrg # 1.  Roll Adj : 55"));
  STEP(typeResult(t, {.hits = 15, .crit = "B"}));

  ASSERT_TRUE(t.waitFor("--< M & M >--")) << t.screenText();
  STEP(answerPrompt(t, "  Aragorn @0  Difficulty Lvl :", "6"));

  ASSERT_TRUE(t.waitFor("--< Attack >--")) << t.screenText();
  int roll = dice.openEnded();
  ASSERT_TRUE(
      waitForLine(t, " (B) Orc 2(OB 40/1E) ->  Legolas(DB 25/SL)" + rollAdj(40 - 25 + roll)))
      << t.screenText();
  STEP(typeResult(t, {.hits = 7}));
  roll = dice.openEnded();
  ASSERT_TRUE(
      waitForLine(t, " (C) Orc 3(OB 40/1E) ->  Gandalf(DB 10/No)" + rollAdj(40 - 10 + roll)))
      << t.screenText();
  STEP(typeResult(t, {.hits = 5}));
  ASSERT_TRUE(waitForLine(t, "  Gimli(OB 60/1C) -> (G) Troll(DB 5/RL)" + rollAdj(55)))
      << t.screenText();
  STEP(typeResult(t, {.hits = 20, .crit = "C"}));
  // Gimli no longer parries: shield only.
  roll = dice.openEnded();
  ASSERT_TRUE(waitForLine(t, " (G) Troll(OB 80/Cl) ->  Gimli(DB 30/Pl)" + rollAdj(80 - 30 + roll)))
      << t.screenText();
  STEP(typeResult(t, {.hits = 10, .activityPenalty = 5, .crit = "B"}));

  ASSERT_TRUE(t.waitFor("Any key to continue")) << t.screenText();
  EXPECT_EQ(t.find("--< TRIGGERS - COMPLETED >--"), std::make_pair(0, 32));
  EXPECT_TRUE(t.attr(0, 32).reverse);
  EXPECT_EQ(t.row(2), "Reinforcements arrive");
  EXPECT_EQ(t.find("--< MODIFIERS - COMPLETED >--"), std::make_pair(5, 32));
  EXPECT_EQ(t.row(7), "0 -> A (10)");
  EXPECT_EQ(t.row(9), "   Any key to continue");
  t.type(" ");
  ASSERT_TRUE(t.waitFor("[ Round Menu  RND : 3 ]")) << t.screenText();
  STEP(leaveMenu(t, "[ Round Menu  RND : 3 ]"));
}

// Round 3: a spell at two targets, a kill with a missile, two attackers
// on the troll, and the troll's end.
void playRound3(Terminal& t, Dice& dice) {
  STEP(openRoundMenu(t, 3));
  STEP(recordActions(t, "P",
                     {{'0', {"1 Attack"}, "G"},
                      {'1', {"2 Mis Attack"}, "B"},
                      {'2', {"4 Sp Cast", "A Base Spell"}, "CD"},
                      {'3', {"1 Attack"}, "G"}}));
  STEP(recordActions(
      t, "M", {{'B', {"1 Attack"}, "1"}, {'C', {"1 Attack"}, "2"}, {'G', {"1 Attack"}, "0"}}));
  runItem(t, "I");

  ASSERT_TRUE(t.waitFor("--< Spells >--")) << t.screenText();
  STEP(answerPrompt(t, "  Gandalf -> (C) Orc 3(RL). Chrg # 1. Base RR : 71. Spell lvl:", "8"));
  STEP(typeResult(t, {}));
  // The level is asked once; the second target only shows its RR.
  ASSERT_TRUE(waitForLine(t, "  Gandalf -> (D) Orc 4(RL). Base RR : 71.")) << t.screenText();
  STEP(typeResult(t, {}));

  ASSERT_TRUE(t.waitFor("--< Missiles >--")) << t.screenText();
  ASSERT_TRUE(waitForLine(t, "  Legolas(OB 65) -> (B) Orc 2(DB 10/RL). Chrg # 0.  Roll Adj : 55"))
      << t.screenText();
  STEP(typeResult(t, {.hits = 16}));
  STEP(confirmDeath(t, "Orc 2"));

  ASSERT_TRUE(t.waitFor("--< Attack >--")) << t.screenText();
  ASSERT_TRUE(waitForLine(t, "  Aragorn(OB 70/1E) -> (G) Troll(DB 5+0+0/RL)" + rollAdj(65)))
      << t.screenText();
  STEP(typeResult(t, {.hits = 15, .crit = "D"}));
  int roll = dice.openEnded();
  ASSERT_TRUE(waitForLine(t, " (C) Orc 3(OB 40/1E) ->  Gandalf(DB 10/No)" + rollAdj(30 + roll)))
      << t.screenText();
  STEP(typeResult(t, {.hits = 6}));
  roll = dice.openEnded();
  ASSERT_TRUE(waitForLine(t, " (G) Troll(OB 80/Cl) ->  Aragorn(DB 30/Ch)" + rollAdj(50 + roll)))
      << t.screenText();
  STEP(typeResult(t, {.hits = 9, .bleeding = 2, .crit = "A"}));
  // Gimli moved last: his activity penalty lowered his maneuver bonus.
  ASSERT_TRUE(waitForLine(t, "  Gimli(OB 55/1C) -> (G) Troll(DB 5+0+0/RL)" + rollAdj(50)))
      << t.screenText();
  STEP(typeResult(t, {.hits = 50}));
  STEP(confirmDeath(t, "Troll"));
  ASSERT_TRUE(t.waitFor("[ Round Menu  RND : 4 ]")) << t.screenText();
  STEP(leaveMenu(t, "[ Round Menu  RND : 4 ]"));
}

// Round 4: Legolas holds a shot for the attack phase, an opportunity
// action shot there with his missile OB before Aragorn ends the last orc
// that fought; Gandalf moves.
void playRound4(Terminal& t) {
  STEP(openRoundMenu(t, 4));
  STEP(recordActions(t, "P",
                     {{'0', {"1 Attack"}, "C"},
                      {'1', {"C Opp Act", "1 Attack", "2 Missile"}, "C"},
                      {'2', {"9 Move"}},
                      {'3', {"E None"}}}));
  EXPECT_TRUE(t.waitFor("1 Legolas   87%/SL/1E 52")) << t.screenText();
  STEP(recordActions(t, "M", {{'C', {"1 Attack"}, "0"}}));
  runItem(t, "I");
  ASSERT_TRUE(t.waitFor("--< Attack >--")) << t.screenText();
  // Both count as attackers of the orc: its DB is shown split.
  ASSERT_TRUE(
      waitForLine(t, "  Legolas(OB 65) -> (C) Orc 3(DB 10+0+0/RL). Chrg # 0.  Roll Adj : 55"))
      << t.screenText();
  STEP(typeResult(t, {.hits = 10}));
  ASSERT_TRUE(waitForLine(t, "  Aragorn(OB 70/1E) -> (C) Orc 3(DB 10+0+0/RL)" + rollAdj(60)))
      << t.screenText();
  STEP(typeResult(t, {.hits = 31, .crit = "E"}));
  STEP(confirmDeath(t, "Orc 3"));
  ASSERT_TRUE(t.waitFor("--< Move >--")) << t.screenText();
  STEP(answerPrompt(t, "  Gandalf @0  Difficulty Lvl :", "4"));
  ASSERT_TRUE(t.waitFor("[ Round Menu  RND : 5 ]")) << t.screenText();
}

// Main menu -> Calc XP: waits for `lines` and answers N to "Clear XP".
void expectExperience(Terminal& t, const std::vector<std::string>& lines) {
  STEP(openMenu(t, "C", "EXPERIENCE CALCULATOR"));
  EXPECT_FALSE(waitForLines(t, lines).empty()) << t.screenText();
  ASSERT_TRUE(t.waitFor("Clear XP (Y/N) :")) << t.screenText();
  t.type("N");
  ASSERT_TRUE(t.waitFor("Press Any Key")) << t.screenText();
  t.type(" ");
  ASSERT_TRUE(t.waitGone("EXPERIENCE CALCULATOR")) << t.screenText();
}

// What experience the four rounds earned. Points: Aragorn 110 for the M&M
// of level 6 at level 5, 100 + 9 + 2 for the A critical, hits and bleeding
// he took; Legolas 7 hits; Gandalf 100 and 110 for spells of levels 3 and
// 8 at level 7, 11 hits and 30 for a move of level 4 (4 XOR 2 = 6);
// Gimli 100 + 9, 12 and 200 + 10. Criticals dealt are worth (kind + 1) x 5
// x the victim's level; a kill 200 + 50 or 30 x the level difference, less
// the criticals all of the party dealt that victim.
void checkExperience(Terminal& t) {
  STEP(expectExperience(t, {std::string(30, ' ') + "EXPERIENCE CALCULATOR",
                            "Aragorn:    221 + 30:A + K:A + 120:G + 50:C + K:C = 421",
                            "Legolas:    7 + 20:B + K:B = 27", "Gandalf:    251 = 251",
                            "Gimli:    331 + 60:G + 90:G + K:G = 481", "Kill Points:",
                            "Aragorn:   80",   // Orc 1: 200 - 90 - 30
                            "Legolas:   120",  // Orc 2: 200 - 60 - 20
                            "Aragorn:   60",   // Orc 3: 200 - 90 - 50
                            "Gimli:   30",     // Troll: 200 + 100 - 270
                            "Grand Total : 1470"}));
  // Finishing the combat folds the events into the points.
  STEP(openRoundMenu(t, 5));
  runItem(t, "F");
  ASSERT_TRUE(t.waitFor("Finished This Combat")) << t.screenText();
  ASSERT_TRUE(t.waitFor("Calculating XP for this combat .....")) << t.screenText();
  ASSERT_TRUE(t.waitFor("Continue .... Press Any Key")) << t.screenText();
  EXPECT_TRUE(waitForLine(t, "Grand Total : 1470")) << t.screenText();
  t.type(" ");
  ASSERT_TRUE(t.waitGone("Finished This Combat")) << t.screenText();
  STEP(leaveMenu(t, "[ Round Menu  RND : 5 ]"));
  STEP(expectExperience(t,
                        {"Aragorn:    561 = 561", "Legolas:    147 = 147", "Gandalf:    251 = 251",
                         "Gimli:    511 = 511", "Kill Points:", "Grand Total : 1470"}));
}

// Party -> Save and Monst -> Save, then every field of the files as the
// fight left them.
void checkSavedFiles(Terminal& t) {
  STEP(saveParty(t, "fellowship.pty"));
  STEP(saveMonsters(t, "foes.mon"));
  auto party = showFile(t.dir(), "fellowship.pty");
  EXPECT_EQ(party[""]["kind"], "party");
  const std::vector<Fields> partyChanges = {
      {{"curOb", "70"},
       {"roundShieldDb", "10"},
       {"curDb", "20"},
       {"curHits", "69"},
       {"bleeding", "2"},
       {"curMm", "15"},
       {"xpPoints", "561"},
       {"targets", "C"},
       {"action", "5A"}},
      {{"curOb", "65"},
       {"curDb", "25"},
       {"curHits", "48"},
       {"curMm", "20"},
       {"xpPoints", "147"},
       {"targets", "C"},
       {"action", "52"}},
      {{"curOb", "30"},
       {"curDb", "10"},
       {"curHits", "34"},
       {"curMm", "5"},
       {"xpPoints", "251"},
       {"targets", "2"},
       {"action", "6"}},
      {{"curOb", "55"},
       {"roundShieldDb", "15"},
       {"curDb", "15"},
       {"curHits", "37"},
       {"bleeding", "1"},
       {"curMm", "-5"},
       {"actPen", "5"},
       {"xpPoints", "511"},
       {"targets", "3"},
       {"action", "0"}},
  };
  for (int slot = 0; slot < 4; ++slot) {
    Fields expected = enteredFields(kParty[slot], false);
    for (const auto& [field, value] : partyChanges[slot]) expected[field] = value;
    const std::string heading = "slot " + std::to_string(slot) + " (" + std::to_string(slot) + ")";
    expectFields(party[heading], expected, kParty[slot].name);
  }
  for (int slot = 4; slot < 10; ++slot) {
    const std::string id = std::to_string(slot);
    EXPECT_TRUE(party.count("slot " + id + " (" + id + ") empty")) << slot;
  }

  auto monsters = showFile(t.dir(), "foes.mon");
  EXPECT_EQ(monsters[""]["kind"], "monster");
  // The dead: 20 OB left of 40 (below half hits), hits taken as points.
  const Fields dead = {{"curOb", "20"}, {"curDb", "10"},    {"curHits", "-1"},
                       {"curMm", "5"},  {"xpPoints", "31"}, {"action", "IN"}};
  const Fields idle = {{"curOb", "40"}, {"curDb", "10"}, {"curMm", "5"}, {"action", "0"}};
  Fields lastDead = dead;
  lastDead["curHits"] = "-11";
  lastDead["xpPoints"] = "41";
  const std::vector<std::pair<Fields, std::string>> orcs = {
      {dead, "0"}, {dead, "1"}, {lastDead, "0"}, {idle, "D"}, {idle, "E"}, {idle, "F"}};
  for (int i = 0; i < 6; ++i) {
    Member orc = kOrc;
    orc.name = "Orc " + std::to_string(i + 1);
    Fields expected = enteredFields(orc, true);
    for (const auto& [field, value] : orcs[i].first) expected[field] = value;
    expected["targets"] = orcs[i].second;
    const char id = static_cast<char>('A' + i);
    expectFields(monsters["slot " + std::to_string(10 + i) + " (" + id + ")"], expected, orc.name);
  }
  Fields troll = enteredFields(kTroll, true);
  for (const auto& [field, value] : Fields{{"curOb", "60"},
                                           {"curDb", "5"},
                                           {"curHits", "-5"},
                                           {"xpPoints", "95"},
                                           {"targets", "0"},
                                           {"action", "IN"}})
    troll[field] = value;
  expectFields(monsters["slot 16 (G)"], troll, "Troll");
  for (int slot = 17; slot < 30; ++slot) {
    const char id = static_cast<char>('A' + slot - 10);
    EXPECT_TRUE(monsters.count("slot " + std::to_string(slot) + " (" + id + ") empty")) << slot;
  }
}

// Every line the four rounds wrote to the battle log; a spell or an attack
// without a critical ends in "-" for the missing letter.
std::string expectedLog() {
  return "\n   Start RND 1\n"
         "Spell casting: Gandalf at Orc 1 (3) (5/-)\n"
         "Missile load: Legolas\n"
         "Attack: Aragorn at Orc 1 (26/C)\n"
         "Killed: Orc 1 by Aragorn\n"
         "Attack: Orc 2 at Gimli (8/A)\n"
         "Attack: Gimli at Troll (10/B)\n"
         "Attack: Troll at Gimli (12/-)\n"
         "\n   Start RND 2\n"
         "Spell charging: Gandalf\n"
         "Attack (Miss): Legolas at Orc 2 (15/B)\n"
         "M & M: Aragorn (6)\n"
         "Attack: Orc 2 at Legolas (7/-)\n"
         "Attack: Orc 3 at Gandalf (5/-)\n"
         "Attack: Gimli at Troll (20/C)\n"
         "Attack: Troll at Gimli (10/B)\n"
         "Trigger: Reinforcements arrive\n"
         "\n   Start RND 3\n"
         "Spell casting: Gandalf at Orc 3 (8) (0/-)\n"
         "Spell casting: Gandalf at Orc 4 (0/-)\n"
         "Attack (Miss): Legolas at Orc 2 (16/-)\n"
         "Killed: Orc 2 by Legolas\n"
         "Attack: Aragorn at Troll (15/D)\n"
         "Attack: Orc 3 at Gandalf (6/-)\n"
         "Attack: Troll at Aragorn (9/A)\n"
         "Attack: Gimli at Troll (50/-)\n"
         "Killed: Troll by Gimli\n"
         "\n   Start RND 4\n"
         "Attack (Miss): Legolas at Orc 3 (10/-)\n"
         "Attack: Aragorn at Orc 3 (31/E)\n"
         "Killed: Orc 3 by Aragorn\n"
         "Moving: Gandalf (4)\n";
}

// Monst -> Clean: the three orcs left alive move up to A, B and C.
void cleanAwayTheDead(Terminal& t) {
  STEP(openMenu(t, "M", "[ Monster Menu ]"));
  t.type("C");  // "Clear", then "Clean"
  t.type("C");
  t.waitQuiet(60, 1000);
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("Are You Sure (Y/N)")) << t.screenText();
  t.type("Y");
  EXPECT_TRUE(t.waitFor("A Orc 4     100%/RL/1E  0")) << t.screenText();
  EXPECT_TRUE(t.waitFor("C Orc 6     100%/RL/1E  0"));
  EXPECT_EQ(t.find("Troll"), std::make_pair(-1, -1));
  EXPECT_EQ(t.find("Orc 1"), std::make_pair(-1, -1));
  STEP(leaveMenu(t, "[ Monster Menu ]"));
}

void quit(Terminal& t) {
  STEP(openMenu(t, "Q", "Are You Sure (Y/N)"));
  t.type("Y");
  EXPECT_EQ(t.waitExit(), 0);
}

// The whole fight from the main menu: four rounds, the experience, the
// saves and Clean; then Quit, after a quick save when `quickSaveFirst`.
void playTheFight(Terminal& t, bool quickSaveFirst) {
  Dice dice(kStart);
  STEP(setUpRoster(t));
  EXPECT_TRUE(t.waitFor("0 Aragorn   100%/Ch/1E")) << t.screenText();
  EXPECT_TRUE(t.waitFor("3 Gimli     100%/Pl/1C"));
  EXPECT_TRUE(t.waitFor("F Orc 6     100%/RL/1E"));
  EXPECT_TRUE(t.waitFor("G Troll     100%/RL/Cl"));
  STEP(enterExtras(t));
  STEP(playRound1(t, dice));
  STEP(playRound2(t, dice));
  STEP(playRound3(t, dice));
  STEP(playRound4(t));
  // The displays after the fight: hit percentages truncate toward zero.
  for (const char* cell :
       {"0 Aragorn   86%/Ch/1E 5A", "1 Legolas   87%/SL/1E 52", "2 Gandalf   75%/No/2H  6",
        "3 Gimli     52%/Pl/1C  0", "A Orc 1     -3%/RL/1E IN", "B Orc 2     -3%/RL/1E IN",
        "C Orc 3     -36%/RL/1E IN", "D Orc 4     100%/RL/1E  0", "G Troll     -5%/RL/Cl IN"})
    EXPECT_TRUE(t.waitFor(cell, 1000)) << cell << "\n" << t.screenText();
  STEP(leaveMenu(t, "[ Round Menu  RND : 5 ]"));
  STEP(checkExperience(t));
  STEP(checkSavedFiles(t));
  STEP(cleanAwayTheDead(t));
  if (quickSaveFirst) {
    STEP(quickSaveAndQuit(t, 5));
  } else {
    STEP(quit(t));
  }
}

TEST(PhaseFight, FourRoundsByKeys) {
  auto t = start();
  STEP(playTheFight(*t, false));
  const std::string log = t->readFile("battle.log");
  EXPECT_EQ(log, expectedLog());
}

// The kill test (harness/kill_resume.h) over this fight: a few moments
// here, 50 in `make soak` (KILL_SOAK_MOMENTS).
TEST(KillResume, PhaseFight) {
  const kill_resume::Recorded fight = kill_resume::record(
      phase::options(), "battle.log", [](Terminal& t) { playTheFight(t, true); });
  ASSERT_FALSE(HasFailure());
  STEP(kill_resume::runMoments(fight, 0x9A5E));
}

}  // namespace
