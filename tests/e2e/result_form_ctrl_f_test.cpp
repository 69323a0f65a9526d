// Attack result form paths that finish the form in one key: ^F runs the
// checks of every later field, protected or not, before the form closes.

// The expected rolls come from the very generator the program runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "harness/dice.h"
#include "harness/table_fixtures.h"
#include "harness/terminal.h"
#include "model/combatant.h"
#include "rules/dice.h"

namespace {

Combatant fighter(const char* name, const char* action, const char* targets) {
  Combatant c{};
  std::strncpy(c.name, name, sizeof c.name - 1);
  std::strcpy(c.armor, "No");
  std::strncpy(c.action, action, 2);
  std::strncpy(c.targets, targets, sizeof c.targets - 1);
  std::strcpy(c.meleeWeapon, "1E");
  std::strcpy(c.meleeCrit, "S");
  c.level = 1;
  c.maxHits = 60;
  c.curHits = 60;
  c.size = 'M';
  return c;
}

}  // namespace

TEST(ResultFormCtrlF, FinishingWithCtrlFAfterAHitWithoutCriticalAddsNoCritical) {
  // A second of the clock at which the monster's critical roll, the one
  // after its attack roll, lands in the slash table's 51-80 row, and at
  // which the attack roll the form opens with would miss: only the total
  // typed over it gives the hit.
  int second = -1;
  for (int s = 0; s < 60 && second < 0; ++s) {
    RandomState dice = seededAt(10, 0, s);
    const int attack = rollOpenEnded(dice);
    const int crit = rollPercent(dice);
    if (attack <= 50 && crit >= 51 && crit <= 80) second = s;
  }
  ASSERT_GE(second, 0);

  std::string party(10 * sizeof(Combatant), '\0');
  std::string monsters(20 * sizeof(Combatant), '\0');
  const Combatant hero = fighter("Hero", "", "");
  const Combatant orc = fighter("Orc", "5A", "0");
  std::memcpy(party.data(), &hero, sizeof hero);
  std::memcpy(monsters.data(), &orc, sizeof orc);
  LaunchOptions o;
  o.args = {"/t", "/l", "fight.pty", "fight.mon"};
  o.env["SKRMLOG"] = "battle.log";
  o.files["fight.pty"] = party;
  o.files["fight.mon"] = monsters;
  o.files["tab_1E.dat"] = tableFixtureBytes("1E");
  o.files["tab_CS.dat"] = tableFixtureBytes("CS");
  char clock[32];
  std::snprintf(clock, sizeof clock, "2026-01-01 10:00:%02d", second);
  o.fakeTime = clock;
  auto t = startAtMainMenu(o);

  t->key("Enter");  // RND
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 1 ]")) << t->screenText();
  t->type("I");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor(" < Attack Result > ")) << t->screenText();
  t->waitQuiet();
  t->key("^E");
  t->type("60");  // against no armour: 5 hits and no critical
  t->key("^F");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();

  const std::string log = t->readFile("battle.log");
  EXPECT_NE(log.find("Attack: Orc at Hero (5/-)\n"), std::string::npos) << log;
}
