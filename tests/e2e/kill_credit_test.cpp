// A kill is the blow that brought its target from 1 or more hits below 1:
// an attack on a comrade who was down before it is resolved as the rules
// say (the lines, the hits), but earns no kill.
#include <gtest/gtest.h>

#include <string>

#include "fight_steps.h"
#include "harness/fixtures.h"
#include "harness/terminal.h"

namespace {

// Hero attacks Corpse, at `corpseHits` since before the round, and
// strikes for 5; the battle log is on. Returns the screen of Calc XP
// after the round, and the log in `log`.
std::string attackComrade(int corpseHits, std::string& log) {
  Combatant hero = stockFighter("Hero", "5A", "1", 0);
  hero.level = 1;
  Combatant corpse = makeCombatant({"Corpse", static_cast<int16_t>(corpseHits), 20});
  corpse.level = 5;
  LaunchOptions o;
  o.args = {"/l", "p.pty"};
  o.files = {{"p.pty", partyFile({hero, corpse})}};
  auto t = startAtMainMenu(o);
  fight::openRoundMenu(*t, 1);
  fight::runItem(*t, "I");
  if (corpseHits < 1) {
    EXPECT_TRUE(fight::waitForLine(*t, "  Hero ->  Corpse DEAD")) << t->screenText();
  }
  EXPECT_TRUE(t->waitFor("  Hero(OB 50/bs) ->  Corpse(DB 0/No)")) << t->screenText();
  fight::typeResult(*t, {.hits = 5});
  // Down either way: the screen says so and waits.
  fight::confirmDeath(*t, "Corpse");
  EXPECT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();
  EXPECT_NE(t->find("0 Hero").first, -1);
  openCalcXpFromRoundMenu(*t);
  const std::string calc = t->screenText();
  log = t->readFile("logfile.out");
  return calc;
}

TEST(KillCredit, ABlowOnAComradeAlreadyDownEarnsNoKill) {
  std::string log;
  const std::string calc = attackComrade(0, log);
  EXPECT_NE(log.find("Attack: Hero at Corpse (5/"), std::string::npos) << log;
  EXPECT_EQ(log.find("Killed:"), std::string::npos) << log;
  // No kill event: none on Hero's line, no kill points.
  EXPECT_EQ(calc.find("K:"), std::string::npos) << calc;
  EXPECT_EQ(calc.find("Hero:   400"), std::string::npos) << calc;
  EXPECT_NE(calc.find("Corpse:    5 = 5"), std::string::npos) << "the hits still count\n" << calc;
}

TEST(KillCredit, TheBlowThatBringsAComradeDownIsAKill) {
  std::string log;
  const std::string calc = attackComrade(3, log);
  EXPECT_NE(log.find("Killed: Corpse by Hero"), std::string::npos) << log;
  // 200 + 50 x (5 - 1) for a level 5 victim of a level 1 killer.
  EXPECT_NE(calc.find("Kill Points:"), std::string::npos) << calc;
  EXPECT_NE(calc.find("Hero:   400"), std::string::npos) << calc;
}

}  // namespace
