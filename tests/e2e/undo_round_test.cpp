// "Undo RND": the U key of the Round Menu takes played rounds back, one a
// press, to the state their "Init RND" began with, and a "Fin Cmbt" back
// to the fight before it; Init and the loads start the history afresh.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fight_steps.h"
#include "harness/fixtures.h"
#include "harness/terminal.h"
#include "model/combat_state.h"

namespace {

using fight::openRoundMenu;
using fight::runItem;

// Brannoc (faster: higher maneuver bonus) and an orc attack each other.
Combatant fighter() {
  Combatant c = makeCombatant({.name = "Brannoc",
                               .curHits = 40,
                               .maxHits = 40,
                               .armor = "Ch",
                               .meleeWeapon = "1E",
                               .action = "5A"});
  std::strcpy(c.targets, "A");
  c.meleeOb = c.curOb = 60;
  c.baseDb = c.curDb = 10;
  c.maxMm = c.curMm = 30;
  c.level = 3;
  return c;
}

Combatant orc() {
  Combatant c = makeCombatant({.name = "Orc",
                               .curHits = 20,
                               .maxHits = 20,
                               .armor = "No",
                               .meleeWeapon = "1E",
                               .action = "5A"});
  std::strcpy(c.targets, "0");
  c.meleeOb = c.curOb = 40;
  c.level = 2;
  return c;
}

// Round 3 of the extras file still lies ahead: a trigger and a healing
// modifier that count down in every round played.
std::string extras() {
  std::string image(kExtrasImageSize, '\0');
  const int16_t round = 1;
  std::memcpy(image.data(), &round, sizeof round);
  Trigger trigger{};
  std::strcpy(trigger.description, "Horns sound");
  trigger.roundsLeft = 5;
  std::memcpy(image.data() + 2, &trigger, sizeof trigger);
  Modifier modifier{};
  std::strcpy(modifier.types, "H");
  std::strcpy(modifier.ids, "0");
  modifier.bonus = 1;
  modifier.rounds = 4;
  std::memcpy(image.data() + 2 + kTriggerCount * sizeof(Trigger), &modifier, sizeof modifier);
  return image;
}

LaunchOptions fightOptions() {
  LaunchOptions o;
  o.args = {"/l", "p.pty", "m.mon"};
  o.files = {
      {"p.pty", partyFile({fighter()})}, {"m.mon", monsterFile({orc()})}, {"e.xta", extras()}};
  o.fakeTime = "2026-03-01 20:00:00";
  return o;
}

struct QuickSave {
  std::string party, monsters, extras;
};

QuickSave quickSave(Terminal& t) {
  t.waitQuiet(30, 1000);
  runItem(t, "Q");
  t.waitQuiet(200, 3000);
  return {t.readFile("0party.pty"), t.readFile("0monst.mon"), t.readFile("0extra.xta")};
}

void typeHits(Terminal& t, int hits) { fight::typeResult(t, {.hits = hits}); }

// One round of the fight from the Round Menu of `round`; in the second
// the orc dies before it can strike. `orcLine` takes the orc's walk line,
// whose Roll Adj holds its roll.
void playRound(Terminal& t, int round, std::string* orcLine = nullptr) {
  runItem(t, "I");
  ASSERT_TRUE(t.waitFor(" Brannoc(OB 60/1E) -> (A) Orc(DB 0/No)")) << t.screenText();
  if (round == 1) {
    typeHits(t, 5);
    ASSERT_TRUE(t.waitFor("(A) Orc(OB 40/1E) -> ")) << t.screenText();
    if (orcLine) *orcLine = t.row(t.find("(A) Orc(OB 40/1E) -> ").first);
    typeHits(t, 3);
  } else {
    // The in-round Help Menu keeps its own items: U does nothing there.
    t.waitQuiet(30, 1000);
    t.key("F1");
    ASSERT_TRUE(t.waitFor("[ Help Menu ]"));
    t.type("u");
    t.waitQuiet(200, 2000);
    EXPECT_EQ(t.find("Undo RND").first, -1) << t.screenText();
    t.key("End");
    ASSERT_TRUE(t.waitGone("[ Help Menu ]"));
    typeHits(t, 30);
    fight::confirmDeath(t, "Orc");
  }
  ASSERT_TRUE(t.waitFor("[ Round Menu  RND : " + std::to_string(round + 1) + " ]"))
      << t.screenText();
}

void undo(Terminal& t, int round) {
  t.waitQuiet(30, 1000);
  t.type("U");
  ASSERT_TRUE(t.waitFor("Undo RND " + std::to_string(round) + " (Y/N) ")) << t.screenText();
  t.type("y");
  ASSERT_TRUE(t.waitFor("[ Round Menu  RND : " + std::to_string(round) + " ]")) << t.screenText();
}

void expectNothingToUndo(Terminal& t) {
  t.waitQuiet(30, 1000);
  t.type("u");
  ASSERT_TRUE(t.waitFor("Nothing to undo")) << t.screenText();
  t.waitQuiet(100, 1000);
  EXPECT_NE(t.find("Nothing to undo").first, -1) << "the notice waits for a key";
  t.type(" ");
  ASSERT_TRUE(t.waitGone("Nothing to undo"));
}

}  // namespace

TEST(UndoRoundE2E, TwoRoundsWithAKillComeBackToTheQuickSaveBeforeThem) {
  auto t = startAtMainMenu(fightOptions());
  ASSERT_NO_FATAL_FAILURE(fight::loadExtras(*t, "e.xta"));
  ASSERT_NO_FATAL_FAILURE(openRoundMenu(*t, 1));
  // The hidden entry is drawn nowhere and the cursor never reaches it:
  // Left from the first item wraps to "Exit".
  EXPECT_EQ(t->find("Undo").first, -1);
  t->key("Left");
  t->waitQuiet(100, 1000);
  const auto exitAt = t->find("Exit");
  EXPECT_TRUE(t->attr(exitAt.first, exitAt.second).reverse);
  t->key("Right");

  const QuickSave before = quickSave(*t);
  ASSERT_EQ(before.party.size(), 2040u);
  const std::string orcCell = "A Orc       100%/No/1E 5A";
  const std::string brannocCell = "0 Brannoc   100%/Ch/1E 5A";
  ASSERT_TRUE(t->waitFor(orcCell)) << t->screenText();

  std::string orcLine;
  ASSERT_NO_FATAL_FAILURE(playRound(*t, 1, &orcLine));
  ASSERT_NO_FATAL_FAILURE(playRound(*t, 2));
  EXPECT_TRUE(t->waitFor("A Orc       -75%/No/1E IN")) << t->screenText();

  // No is no.
  t->waitQuiet(30, 1000);
  t->type("U");
  ASSERT_TRUE(t->waitFor("Undo RND 2 (Y/N) "));
  t->type("n");
  ASSERT_TRUE(t->waitGone("Undo RND 2 (Y/N) "));
  EXPECT_TRUE(t->waitFor("[ Round Menu  RND : 3 ]"));

  ASSERT_NO_FATAL_FAILURE(undo(*t, 2));
  // The displays show the round-2 state at once: the orc alive again.
  EXPECT_TRUE(t->waitFor("A Orc       75%/No/1E 5A")) << t->screenText();
  ASSERT_NO_FATAL_FAILURE(undo(*t, 1));
  EXPECT_TRUE(t->waitFor(orcCell)) << t->screenText();
  EXPECT_TRUE(t->waitFor(brannocCell)) << t->screenText();
  ASSERT_NO_FATAL_FAILURE(expectNothingToUndo(*t));

  const QuickSave after = quickSave(*t);
  EXPECT_EQ(after.party, before.party);
  EXPECT_EQ(after.monsters, before.monsters);
  EXPECT_EQ(after.extras, before.extras);

  const std::string log = t->readFile("logfile.out");
  const size_t kill = log.find("Killed: Orc by Brannoc\n");
  ASSERT_NE(kill, std::string::npos) << log;
  EXPECT_NE(log.find("   Undo RND 2\n   Undo RND 1\n", kill), std::string::npos) << log;

  // The round is played again from where it was, the dice included: the
  // orc rolls what it rolled the first time.
  std::string again;
  ASSERT_NO_FATAL_FAILURE(playRound(*t, 1, &again));
  EXPECT_EQ(again, orcLine);
}

// "Fin Cmbt" is taken back like a round: the events it folded, and then
// the rounds before it.
TEST(UndoRoundE2E, UndoAfterFinCmbtBringsTheFightBackAsItStoodBeforeIt) {
  auto t = startAtMainMenu(fightOptions());
  ASSERT_NO_FATAL_FAILURE(openRoundMenu(*t, 1));
  ASSERT_NO_FATAL_FAILURE(playRound(*t, 1));
  ASSERT_NO_FATAL_FAILURE(playRound(*t, 2));
  const QuickSave beforeFin = quickSave(*t);
  runItem(*t, "F");
  ASSERT_TRUE(t->waitFor("Continue .... Press Any Key"));
  t->type(" ");
  ASSERT_TRUE(t->waitGone("Continue .... Press Any Key"));
  const QuickSave folded = quickSave(*t);
  ASSERT_NE(folded.party, beforeFin.party) << "the kill was folded into points";

  ASSERT_NO_FATAL_FAILURE(undo(*t, 3));
  const QuickSave back = quickSave(*t);
  EXPECT_EQ(back.party, beforeFin.party);
  EXPECT_EQ(back.monsters, beforeFin.monsters);
  EXPECT_EQ(back.extras, beforeFin.extras);
  // The rounds before it are still there.
  ASSERT_NO_FATAL_FAILURE(undo(*t, 2));
  EXPECT_TRUE(t->waitFor("A Orc       75%/No/1E 5A")) << t->screenText();
}

// Init and a load each start the history afresh.
TEST(UndoRoundE2E, InitAndLoadsLeaveNothingToUndo) {
  auto t = startAtMainMenu(fightOptions());
  ASSERT_NO_FATAL_FAILURE(openRoundMenu(*t, 1));
  ASSERT_NO_FATAL_FAILURE(expectNothingToUndo(*t));
  ASSERT_NO_FATAL_FAILURE(playRound(*t, 1));
  ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Round Menu"));

  // A load from the Extras menu (an empty name starts the extras afresh).
  ASSERT_NO_FATAL_FAILURE(openRoundMenu(*t, 2));
  ASSERT_NO_FATAL_FAILURE(playRound(*t, 2));
  ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Round Menu"));
  ASSERT_NO_FATAL_FAILURE(fight::loadExtras(*t, ""));
  ASSERT_NO_FATAL_FAILURE(openRoundMenu(*t, 1));
  ASSERT_NO_FATAL_FAILURE(expectNothingToUndo(*t));
  ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Round Menu"));

  // Init, after a round played with the orc dead already.
  ASSERT_NO_FATAL_FAILURE(openRoundMenu(*t, 1));
  runItem(*t, "I");
  ASSERT_TRUE(t->waitFor(" Brannoc(1E) -> (A) Orc(No) DEAD")) << t->screenText();
  t->waitQuiet(30, 1000);
  t->type(" ");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();
  ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Round Menu"));
  runItem(*t, "I");
  ASSERT_TRUE(t->waitFor("Are You Sure (Y/N) "));
  t->type("y");
  ASSERT_TRUE(t->waitGone("Are You Sure (Y/N) "));
  ASSERT_NO_FATAL_FAILURE(openRoundMenu(*t, 1));
  ASSERT_NO_FATAL_FAILURE(expectNothingToUndo(*t));
}

// A load from a file starts the history afresh as well: an undo after it
// would throw the loaded party, monsters or extras away.
TEST(UndoRoundE2E, EveryLoadFromAFileLeavesNothingToUndo) {
  struct Load {
    const char* menuKey;
    const char* menu;
    const char* prompt;
    const char* file;
    bool asksMergeAndCollate;
    int roundAfter;  // the extras file holds round 1
  } loads[] = {
      {"P", "[ Party Menu ]", "Enter Party Load File Name :", "p.pty", false, 2},
      {"M", "[ Monster Menu ]", "Enter Monster Load File Name :", "m.mon", true, 2},
      {"E", "[ Extra Menu ]", "Enter Extras Load File Name :", "e.xta", false, 1},
  };
  for (const Load& load : loads) {
    SCOPED_TRACE(load.file);
    auto t = startAtMainMenu(fightOptions());
    ASSERT_NO_FATAL_FAILURE(openRoundMenu(*t, 1));
    ASSERT_NO_FATAL_FAILURE(playRound(*t, 1));
    ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Round Menu"));
    ASSERT_NO_FATAL_FAILURE(fight::openMenu(*t, load.menuKey, load.menu));
    runItem(*t, "L");
    ASSERT_TRUE(t->waitFor(load.prompt)) << t->screenText();
    t->type(load.file);
    t->key("Enter");
    if (load.asksMergeAndCollate) {
      for (const char* question : {"merge load file ? (Y/N)", "collate XP ? (Y/N)"}) {
        ASSERT_TRUE(t->waitFor(question)) << t->screenText();
        t->type("n");
      }
    }
    ASSERT_TRUE(t->waitGone(load.prompt)) << t->screenText();
    ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, load.menu));
    ASSERT_NO_FATAL_FAILURE(openRoundMenu(*t, load.roundAfter));
    ASSERT_NO_FATAL_FAILURE(expectNothingToUndo(*t));
  }
}
