// "Init RND" on the real program: the walk-through lines with their attack
// figures, the result forms, spells, experience, stun and death, the scroll
// of the main window, the battle log and the round menu after the round.
// The rosters come from files with actions and targets already set.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fight_steps.h"
#include "harness/fixtures.h"
#include "harness/terminal.h"
#include "model/combat_state.h"
#include "model/combatant.h"
#include "rules/dice.h"

namespace {

constexpr const char* kStart = "2026-01-01 10:00:00";

Combatant fighter(const char* name, const char* action, const char* targets) {
  Combatant c{};
  std::strncpy(c.name, name, sizeof c.name - 1);
  std::memcpy(c.armor, "No", 3);
  std::memcpy(c.meleeWeapon, "bs", 3);
  c.maxHits = c.curHits = 50;
  std::strncpy(c.action, action, sizeof c.action - 1);
  std::strncpy(c.targets, targets, sizeof c.targets - 1);
  return c;
}

using Slots = SlotRecords;

struct Setup {
  Slots party;
  Slots monsters;
  std::vector<std::string> options = {};
  std::map<std::string, std::string> env = {};
};

// Starts under a fixed clock with the rosters loaded and opens the round
// menu.
std::unique_ptr<Terminal> startRound(const Setup& s) {
  LaunchOptions o;
  o.fakeTime = kStart;
  o.args = s.options;
  o.env = s.env;
  o.files["fight.pty"] = slotImage(0, 10, s.party);
  o.files["fight.mon"] = slotImage(10, 20, s.monsters);
  o.args.push_back("fight.pty");
  o.args.push_back("fight.mon");
  auto t = startAtMainMenu(o);
  t->key("Enter");  // RND
  EXPECT_TRUE(t->waitFor("[ Round Menu  RND : 1 ]"));
  return t;
}

void initRound(Terminal& t) {
  t.type("I");
  t.waitQuiet();
  t.key("Enter");
}

// The dice as the program seeds them at start-up.
RandomState startDice() {
  std::tm tm{};
  strptime(kStart, "%Y-%m-%d %H:%M:%S", &tm);
  RandomState dice;
  seedRandom(dice, timegm(&tm));
  return dice;
}

constexpr const char* kResultTitle = " < Attack Result > ";

TEST(RoundWalk, MonsterSplitsItsObAndRollsOpenEnded) {
  Combatant orc = fighter("Orc", "5A", "01");
  orc.meleeOb = orc.curOb = 60;
  Combatant hero = fighter("Hero", "", "");
  hero.baseDb = hero.curDb = 30;
  Combatant mage = fighter("Mage", "", "");
  mage.baseDb = 20;
  auto t = startRound({{{0, hero}, {1, mage}}, {{10, orc}}});
  RandomState dice = startDice();
  const int first = rollOpenEnded(dice);
  const int second = rollOpenEnded(dice);

  initRound(*t);
  ASSERT_TRUE(t->waitFor(kResultTitle)) << t->screenText();
  EXPECT_EQ(t->find("--< Attack >--"), std::make_pair(0, 33));
  EXPECT_TRUE(t->attr(0, 33).reverse);
  EXPECT_EQ(t->row(1),
            " (A) Orc(OB 30/bs) ->  Hero(DB 30/No)   Roll Adj : " + std::to_string(first));
  // The plain form opens right under its line.
  EXPECT_EQ(t->find(kResultTitle), std::make_pair(2, 44));
  EXPECT_EQ(t->find("Hits "), std::make_pair(3, 31));
  EXPECT_EQ(t->find("A Pen"), std::make_pair(3, 40));
  EXPECT_EQ(t->find("Crit "), std::make_pair(3, 70));
  t->key("End");
  ASSERT_TRUE(t->waitFor("Mage(DB")) << t->screenText();
  EXPECT_EQ(t->row(2), " (A) Orc(OB 30/bs) ->  Mage(DB 20/No)   Roll Adj : " +
                           std::to_string(30 - 20 + second));
  EXPECT_TRUE(t->waitFor(kResultTitle));
  t->key("End");

  // After the round the menu shows round 2 with "Pty Acts" highlighted.
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();
  t->waitQuiet();
  const auto [row, col] = t->find("Pty Acts");
  ASSERT_EQ(row, 7);
  EXPECT_TRUE(t->attr(row, col).reverse);
  EXPECT_FALSE(t->attr(row, t->find("Init RND").second).reverse);
}

// The monster's rolls as literal numbers, worked out from the generator's
// rules apart from the program (whose generator the other screen tests
// call to know the rolls, so a fault in it would move both). At 10:01:09 on
// 1 January 2026 (UTC) the seeds are
//   s1 = 100 * 1 + 1000 * 9 + 1 = 9101, s2 = 1000 * 1 + 100 * 9 + 126 = 2026,
//   s3 = 100 * 10 + 1000 * 9 + 0 = 10000.
// Step 1: s1 = 157 * (9101 - 206 * 44) - 21 * 44 = 4885;
//   s2 = 146 * (2026 - 217 * 9) - 45 * 9 = 10253;
//   s3 = 142 * (10000 - 222 * 45) - 133 * 45 + 31657 = 27092;
//   z = 4885 - 10253 + 27092 = 21724; trunc(z * 3.0899e-5 * 32767.99) = 21995: 96.
// Steps 2-4 give z = 1032, 12529, 16381 and the rolls 45, 86, 86.
// So the first open-ended roll is 96 + 45 = 141 and the second 86.
// The orc's one-round +OB of 10 joins its OB of 60 before the split over
// its two targets: OB (60 + 10) / 2 = 35.
TEST(RoundWalk, MonsterRollsUnderAFixedClockAreTheHandWorkedFigures) {
  Combatant orc = fighter("Orc", "5A", "01");
  orc.meleeOb = orc.curOb = 60;
  orc.addOb = 10;
  Combatant hero = fighter("Hero", "", "");
  hero.baseDb = hero.curDb = 30;
  Combatant mage = fighter("Mage", "", "");
  mage.baseDb = 20;
  LaunchOptions o;
  o.fakeTime = "2026-01-01 10:01:09";
  o.files["fight.pty"] = slotImage(0, 10, {{0, hero}, {1, mage}});
  o.files["fight.mon"] = slotImage(10, 20, {{10, orc}});
  o.args = {"fight.pty", "fight.mon"};
  auto t = startAtMainMenu(o);
  t->key("Enter");  // RND
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 1 ]")) << t->screenText();
  initRound(*t);
  ASSERT_TRUE(t->waitFor(kResultTitle)) << t->screenText();
  EXPECT_EQ(t->row(1), " (A) Orc(OB 35/bs) ->  Hero(DB 30/No)   Roll Adj : 146");  // 35 - 30 + 141
  t->key("End");
  ASSERT_TRUE(t->waitFor("Mage(DB")) << t->screenText();
  EXPECT_EQ(t->row(2), " (A) Orc(OB 35/bs) ->  Mage(DB 20/No)   Roll Adj : 101");  // 35 - 20 + 86
  t->key("End");
  EXPECT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();
}

TEST(RoundWalk, SplitDbForTwoAttackersAndAParryForOne) {
  Combatant knight = fighter("Knight", "5P", "");
  std::memcpy(knight.meleeWeapon, "1s", 3);
  knight.meleeOb = 30;
  knight.curOb = 15;
  knight.baseDb = knight.curDb = 30;
  knight.shieldDb = 10;
  Combatant guard = fighter("Guard", "5P", "");
  guard.meleeOb = 80;
  guard.curOb = 40;
  guard.baseDb = guard.curDb = 20;
  Combatant orc = fighter("Orc", "5A", "0");
  Combatant goblin = fighter("Goblin", "5A", "0");
  Combatant troll = fighter("Troll", "5A", "1");
  auto t = startRound({{{0, knight}, {1, guard}}, {{10, orc}, {11, goblin}, {12, troll}}});
  RandomState dice = startDice();
  const int orcRoll = rollOpenEnded(dice);

  initRound(*t);
  ASSERT_TRUE(t->waitFor(kResultTitle)) << t->screenText();
  // Shield and parry are shown; only the plain DB enters the adjustment.
  EXPECT_EQ(t->row(1), " (A) Orc(OB 0/bs) ->  Knight(DB 30+10+15/No)   Roll Adj : " +
                           std::to_string(0 - 30 + orcRoll));
  t->key("End");
  ASSERT_TRUE(t->waitFor("(B) Goblin"));
  EXPECT_NE(t->row(2).find("Knight(DB 30+10+15/No)"), std::string::npos);
  t->key("End");
  // The guard keeps 40 of its 80 to attack and parries with the rest.
  ASSERT_TRUE(t->waitFor("(C) Troll"));
  EXPECT_NE(t->row(3).find("Guard(DB 60/No)"), std::string::npos) << t->row(3);
  t->key("End");
  EXPECT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]"));
}

// A member doing nothing holds an "A" bonus entered in the modifier editor:
// that is no parry, so its DB stays 0 and the orc's adjustment is OB + roll.
TEST(RoundWalk, ATargetDoingNothingGainsNoParryFromItsAttackBonus) {
  for (const char* action : {"0", "IN"}) {
    Combatant blessed = fighter("Blessed", action, "");
    blessed.meleeOb = blessed.curOb = 50;
    Combatant orc = fighter("Orc", "5A", "0");
    orc.meleeOb = orc.curOb = 60;
    LaunchOptions o;
    o.fakeTime = kStart;
    o.files["fight.pty"] = slotImage(0, 10, {{0, blessed}});
    o.files["fight.mon"] = slotImage(10, 20, {{10, orc}});
    o.args = {"fight.pty", "fight.mon"};
    auto t = startAtMainMenu(o);
    ASSERT_NO_FATAL_FAILURE(fight::enterModifier(*t, 3, "A", 10, "0"));
    ASSERT_NO_FATAL_FAILURE(fight::openRoundMenu(*t, 1));
    RandomState dice = startDice();
    const int roll = rollOpenEnded(dice);

    initRound(*t);
    ASSERT_TRUE(t->waitFor(kResultTitle)) << t->screenText();
    EXPECT_EQ(t->row(1),
              " (A) Orc(OB 60/bs) ->  Blessed(DB 0/No)   Roll Adj : " + std::to_string(60 + roll))
        << action;
    t->key("End");
    EXPECT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();
  }
}

TEST(RoundWalk, SpellAsksItsLevelOnceAndCreditsCastingOnce) {
  Combatant mage = fighter("Mage", "1A", "ABC");
  mage.level = 5;
  mage.charges = 2;
  Combatant orc = fighter("Orc", "", "");
  orc.level = 3;
  Combatant imp = fighter("Imp", "", "");
  imp.level = 3;
  Combatant bat = fighter("Bat", "", "");
  bat.level = 1;
  auto t = startRound({{{0, mage}}, {{10, orc}, {11, imp}, {12, bat}}});
  initRound(*t);
  ASSERT_TRUE(t->waitFor("Spell lvl:")) << t->screenText();
  EXPECT_EQ(t->find("--< Spells >--"), std::make_pair(0, 33));
  EXPECT_EQ(t->row(1), "  Mage -> (A) Orc(No). Chrg # 2. Base RR : 60. Spell lvl:");
  t->type("7");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor(kResultTitle));
  t->key("End");
  ASSERT_TRUE(t->waitFor("(B) Imp"));
  EXPECT_EQ(t->row(2), "  Mage -> (B) Imp(No). Base RR : 60.");
  ASSERT_TRUE(t->waitFor(kResultTitle));
  t->key("End");
  ASSERT_TRUE(t->waitFor("(C) Bat"));
  EXPECT_EQ(t->row(3), "  Mage -> (C) Bat(No). Base RR : 70.");
  t->key("End");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]"));

  // Level 7 cast at level 5: 100 + 10 x 2, once.
  ASSERT_NO_FATAL_FAILURE(openCalcXpFromRoundMenu(*t));
  EXPECT_TRUE(t->waitFor("Mage:    120 = 120")) << t->screenText();
}

TEST(RoundWalk, CriticalAndKillEventsAndTheDeathNotice) {
  Combatant hero = fighter("Hero", "5A", "B");
  hero.meleeOb = hero.curOb = 70;
  hero.level = 3;
  Combatant orc = fighter("Orc", "", "");
  Combatant goblin = fighter("Goblin", "5A", "0");
  goblin.level = 2;
  auto t = startRound({{{0, hero}}, {{10, orc}, {11, goblin}}});
  initRound(*t);
  ASSERT_TRUE(t->waitFor(kResultTitle)) << t->screenText();
  EXPECT_EQ(t->row(1), "  Hero(OB 70/bs) -> (B) Goblin(DB 0/No)   Roll Adj : 70");
  t->type("60");
  t->key("Tab");
  t->key("Tab");
  t->key("Tab");
  t->key("Tab");
  t->type("c");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Goblin is DEAD")) << t->screenText();
  EXPECT_EQ(t->row(2), " Goblin is DEAD");
  t->type(" ");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]"));
  // The dead goblin did not act: its action became "IN".
  ASSERT_NO_FATAL_FAILURE(openCalcXpFromRoundMenu(*t));
  // A "C" critical (kind 2) on B and the kill of B: 3 x 5 x level 2 = 30.
  EXPECT_TRUE(t->waitFor("Hero:    0 + 30:B + K:B = 30")) << t->screenText();
}

TEST(RoundWalk, StunnedTargetLosesItsAttack) {
  Combatant hero = fighter("Hero", "5A", "A");
  hero.meleeOb = hero.curOb = 50;
  hero.curInit = 1;
  hero.level = 5;
  Combatant orc = fighter("Orc", "5A", "0");
  orc.meleeOb = orc.curOb = 60;
  orc.curInit = 50;
  auto t = startRound({{{0, hero}}, {{10, orc}}, {"/i"}});
  initRound(*t);
  ASSERT_TRUE(t->waitFor(kResultTitle)) << t->screenText();
  EXPECT_EQ(t->find("--<"), std::make_pair(-1, -1)) << "no phase titles with initiatives";
  EXPECT_EQ(t->row(1).rfind("  Hero(OB 50/bs) -> (A) Orc", 0), 0u) << t->row(1);
  t->key("Tab");
  t->key("Tab");
  t->key("Tab");
  t->type("2");
  t->key("End");
  // The orc's "5A" became "9": a special, no attack.
  ASSERT_TRUE(t->waitFor("Difficulty Lvl :")) << t->screenText();
  EXPECT_EQ(t->row(2), " (A) Orc (Stunned) @0  Difficulty Lvl :");
  EXPECT_EQ(t->row(2).find("Roll Adj"), std::string::npos);
  t->type("0");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]"));
}

TEST(RoundWalk, InPhaseModeATargetStunnedInItsOwnPhaseLosesItsAttack) {
  // Both attack in phase 5 at the same position; the hero acts first and
  // stuns the orc, whose action becomes "9": it does not attack in this
  // phase but shows up stunned among the specials.
  Combatant hero = fighter("Hero", "5A", "A");
  hero.meleeOb = hero.curOb = 50;
  Combatant orc = fighter("Orc", "5A", "0");
  orc.meleeOb = orc.curOb = 60;
  auto t = startRound({{{0, hero}}, {{10, orc}}});
  initRound(*t);
  ASSERT_TRUE(t->waitFor(kResultTitle)) << t->screenText();
  EXPECT_EQ(t->row(1).rfind("  Hero(OB 50/bs) -> (A) Orc", 0), 0u) << t->row(1);
  t->key("Tab");
  t->key("Tab");
  t->key("Tab");
  t->type("2");
  t->key("End");
  ASSERT_TRUE(t->waitFor("--< Special >--")) << t->screenText();
  ASSERT_TRUE(t->waitFor("Difficulty Lvl :")) << t->screenText();
  EXPECT_EQ(t->row(1), " (A) Orc (Stunned) @0  Difficulty Lvl :");
  t->type("0");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]"));
}

TEST(RoundWalk, ScrollsByThreeBelowRowSeventeen) {
  Combatant hero = fighter("Hero", "", "");
  Combatant a = fighter("Ann", "1C", "00000000");
  a.maxMm = 80;
  Combatant b = fighter("Bob", "1C", "00000000");
  b.maxMm = 60;
  Combatant c = fighter("Cid", "1C", "0");
  c.maxMm = 40;
  Combatant d = fighter("Dee", "1A", "0");
  auto t = startRound({{{0, hero}}, {{10, a}, {11, b}, {12, c}, {13, d}}});
  initRound(*t);
  ASSERT_TRUE(t->waitFor("Spell lvl:")) << t->screenText();
  // 17 lines filled rows 1-17; the 18th scrolled them up by three.
  EXPECT_EQ(t->row(15), " (D) Dee ->  Hero(No). Chrg # 0. Base RR : 50. Spell lvl:");
  EXPECT_EQ(t->row(14), " (C) Cid Charges their Spell");
  EXPECT_EQ(t->row(13), " (B) Bob Charges their Spell");
  EXPECT_EQ(t->row(0), " (A) Ann Charges their Spell");  // the title is gone
  EXPECT_EQ(t->row(16), "");
  t->type("1");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor(kResultTitle));
  EXPECT_EQ(t->find(kResultTitle).first, 16);
  t->key("End");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]"));
}

// A battle log that cannot be written (a full disk) is told once, on the
// bottom line under the displays when the round is over, where no line of
// the walk stands; the walk, the results and the next round go on as ever.
TEST(RoundWalk, BattleLogThatCannotBeWrittenIsToldOnceAndTheFightGoesOn) {
  Combatant hero = fighter("Hero", "5A", "A");
  hero.meleeOb = hero.curOb = 70;
  Combatant orc = fighter("Orc", "", "");
  auto t = startRound({{{0, hero}}, {{10, orc}}, {"/l"}, {{"SKRMLOG", "/dev/full"}}});
  const std::string notice = "Battle log: cannot write /dev/full: No space left on device";
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    initRound(*t);
    ASSERT_TRUE(t->waitFor(kResultTitle)) << t->screenText();
    EXPECT_EQ(t->row(1), "  Hero(OB 70/bs) -> (A) Orc(DB 0/No)   Roll Adj : 70");
    EXPECT_EQ(t->find("Battle log").first, -1) << t->screenText();
    t->type("5");
    t->key("End");
    ASSERT_TRUE(t->waitFor("[ Round Menu  RND : " + std::to_string(round + 1) + " ]"))
        << t->screenText();
    t->waitQuiet();
    EXPECT_EQ(t->row(24), round == 1 ? notice : "") << t->screenText();
    EXPECT_EQ(t->find(notice).first, round == 1 ? 24 : -1) << t->screenText();
    EXPECT_EQ(t->text(16, 1, 21), "A Orc       " + std::to_string(100 - 10 * round) + "%/No/bs");
  }
}

TEST(RoundWalk, BattleLogHoldsEveryLineOfTheRound) {
  Combatant mage = fighter("Mage", "1A", "A");
  mage.curHits = 3;
  Combatant archer = fighter("Archer", "2A", "A");
  Combatant orc = fighter("Orc", "5A", "01");
  orc.meleeOb = orc.curOb = 60;
  auto t = startRound({{{0, mage}, {1, archer}}, {{10, orc}}, {"/l"}, {{"SKRMLOG", "battle.log"}}});
  initRound(*t);
  ASSERT_TRUE(t->waitFor("Spell lvl:")) << t->screenText();
  t->type("2");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor(kResultTitle));
  t->type("4");
  t->key("Tab");
  t->key("Tab");
  t->key("Tab");
  t->key("Tab");
  t->type("A");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("--< Missiles >--"));
  ASSERT_TRUE(t->waitFor(kResultTitle));
  t->type("6");
  t->key("Tab");
  t->key("Tab");
  t->key("Tab");
  t->key("Tab");
  t->type("B");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("--< Attack >--"));
  ASSERT_TRUE(t->waitFor(kResultTitle));
  t->type("3");
  t->key("Tab");
  t->key("Tab");
  t->key("Tab");
  t->key("Tab");
  t->type("E");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Mage is DEAD"));
  t->type(" ");
  ASSERT_TRUE(t->waitFor("Archer(DB"));
  ASSERT_TRUE(t->waitFor(kResultTitle));
  t->type("1");
  t->key("Tab");
  t->key("Tab");
  t->key("Tab");
  t->key("Tab");
  t->type("D");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]"));
  t->type("E");
  t->waitQuiet();
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Main Menu ]"));
  t->type("Q");
  t->waitQuiet();
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Are You Sure"));
  t->type("Y");
  EXPECT_EQ(t->waitExit(), 0);
  EXPECT_EQ(t->readFile("battle.log"),
            "\n   Start RND 1\n"
            "Spell casting: Mage at Orc (2) (4/A)\n"
            "Attack (Miss): Archer at Orc (6/B)\n"
            "Attack: Orc at Mage (3/E)\n"
            "Killed: Mage by Orc\n"
            "Attack: Orc at Archer (1/D)\n");
}

TEST(RoundWalk, ManeuversAskTheirDifficultyAndAward) {
  Combatant runner = fighter("Runner", "6", "0");
  runner.maxMm = 80;
  runner.actPen = 10;
  Combatant climber = fighter("Climber", "4", "1");
  climber.level = 2;
  Combatant scout = fighter("Scout", "7", "2");
  auto t = startRound({{{0, runner}, {1, climber}, {2, scout}}, {}});
  initRound(*t);
  ASSERT_TRUE(t->waitFor("Difficulty Lvl :")) << t->screenText();
  EXPECT_EQ(t->find("--< M & M >--"), std::make_pair(0, 34));
  EXPECT_EQ(t->row(1), "  Climber @0  Difficulty Lvl :");
  t->type("4");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("--< Move >--")) << t->screenText();
  ASSERT_TRUE(t->waitForRow(1, "Difficulty Lvl :")) << t->screenText();
  EXPECT_EQ(t->row(1), "  Runner @10  Difficulty Lvl :");
  t->type("3");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("--< Static M&M >--")) << t->screenText();
  ASSERT_TRUE(t->waitForRow(1, "Difficulty Lvl :")) << t->screenText();
  EXPECT_EQ(t->row(1), "  Scout @0  Difficulty Lvl :");
  t->type("x");  // unreadable: 0, no award
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]"));
  ASSERT_NO_FATAL_FAILURE(openCalcXpFromRoundMenu(*t));
  // Difficulty 3 XOR 2 = 1: 5 points; an M&M of level 4 at level 2: 120.
  EXPECT_TRUE(t->waitFor("Runner:    5 = 5")) << t->screenText();
  EXPECT_TRUE(t->waitFor("Climber:    120 = 120"));
  EXPECT_EQ(t->find("Scout:"), std::make_pair(-1, -1));
}

TEST(RoundWalk, WithTablesTheTableFormsOpen) {
  Combatant hero = fighter("Hero", "5A", "A");
  hero.meleeOb = hero.curOb = 45;
  Combatant runner = fighter("Runner", "6", "1");
  Combatant orc = fighter("Orc", "", "");
  orc.baseDb = 15;
  auto t = startRound({{{0, hero}, {1, runner}}, {{10, orc}}, {"/t"}});
  initRound(*t);
  ASSERT_TRUE(t->waitFor(kResultTitle)) << t->screenText();
  // The table form stands at column 10 with the adjustment in "Attk ".
  EXPECT_EQ(t->find(kResultTitle), std::make_pair(2, 10 + (68 - 19) / 2));
  EXPECT_EQ(t->find("Attk "), std::make_pair(3, 11));
  EXPECT_EQ(t->text(3, 16, 3), "30 ");
  t->key("End");
  ASSERT_TRUE(t->waitFor(" < M&M Result > ")) << t->screenText();
  EXPECT_EQ(t->row(1).rfind("  Runner @0  Difficulty Lvl :", 0), 0u);
  EXPECT_EQ(t->find(" < M&M Result > ").first, 2);
  ASSERT_TRUE(t->waitFor("[ M&M Mods ]"));
  t->key("End");  // the difficulty list
  ASSERT_TRUE(t->waitGone("[ M&M Mods ]"));
  t->key("End");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]"));
}

TEST(RoundWalk, DeadTargets) {
  // A party member's dead comrade is announced with a beep and resolved;
  // a dead target of a monster is announced and ends the monster's turn.
  Combatant fallen = fighter("Fallen", "", "");
  fallen.curHits = 0;
  Combatant healer = fighter("Healer", "5A", "0");
  healer.maxMm = 40;  // acts first
  Combatant orc = fighter("Orc", "5A", "01");
  auto t = startRound({{{0, fallen}, {1, healer}}, {{10, orc}}});
  const int beepsBefore = t->beeps();
  initRound(*t);
  ASSERT_TRUE(t->waitFor(kResultTitle)) << t->screenText();
  EXPECT_EQ(t->row(1), "  Healer ->  Fallen DEAD");
  EXPECT_EQ(t->row(2).rfind("  Healer(OB 0/bs) ->  Fallen(DB", 0), 0u) << t->row(2);
  EXPECT_GT(t->beeps(), beepsBefore);
  t->key("End");
  ASSERT_TRUE(t->waitFor("Fallen is DEAD"));
  t->type(" ");
  ASSERT_TRUE(t->waitFor("(A) Orc(bs) ->  Fallen(No) DEAD")) << t->screenText();
  t->waitQuiet();
  EXPECT_EQ(t->find(kResultTitle), std::make_pair(-1, -1)) << "the healer is not attacked";
  t->type(" ");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]"));
}

TEST(RoundWalk, ManyDeadTargetsStayOnTheScreen) {
  // 29 turns that each end on a dead target: the notices must scroll like
  // every other line instead of running off the bottom of the screen.
  std::string party(kPartyImageSize, '\0');
  std::string monsters(kMonsterImageSize, '\0');
  Combatant dead = fighter("Corpse", "", "");
  dead.curHits = 0;
  std::memcpy(party.data(), &dead, sizeof dead);
  for (int slot = 1; slot < 10; ++slot) {
    Combatant c = fighter(("Hero" + std::to_string(slot)).c_str(), "5A", "A");
    std::memcpy(party.data() + slot * sizeof c, &c, sizeof c);
  }
  Combatant deadMonster = fighter("Carcass", "", "");
  deadMonster.curHits = -2;
  std::memcpy(monsters.data(), &deadMonster, sizeof deadMonster);
  for (int slot = 11; slot < 30; ++slot) {
    Combatant c = fighter(("Orc" + std::to_string(slot)).c_str(), "5A", "0");
    std::memcpy(monsters.data() + (slot - 10) * sizeof c, &c, sizeof c);
  }
  LaunchOptions o;
  o.files["fight.pty"] = party;
  o.files["fight.mon"] = monsters;
  o.args = {"fight.pty", "fight.mon"};
  auto t = startAtMainMenu(o);
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 1 ]"));
  initRound(*t);
  std::vector<std::string> notices;
  for (int slot = 1; slot < 10; ++slot)
    notices.push_back("Hero" + std::to_string(slot) + "(bs) -> (A) Carcass(No) DEAD");
  // Past the ten places each newcomer goes right after Orc12, so the later
  // monsters follow it in reverse slot order.
  std::vector<int> monsterOrder = {11, 12};
  for (int slot = 29; slot > 12; --slot) monsterOrder.push_back(slot);
  for (int slot : monsterOrder)
    notices.push_back(std::string("(") + static_cast<char>(slot + 55) + ") Orc" +
                      std::to_string(slot) + "(bs) ->  Corpse(No) DEAD");
  for (size_t i = 0; i < notices.size(); ++i) {
    if (i > 0) t->type(" ");
    ASSERT_TRUE(t->waitFor(notices[i])) << i << "\n" << t->screenText();
  }
  const int row = t->find(notices.back()).first;
  EXPECT_LE(row, 17);
  EXPECT_NE(t->row(row - 1).find(notices[notices.size() - 2]), std::string::npos)
      << t->screenText();
  t->type(" ");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]"));
}

}  // namespace
