// A phase-mode round in which every kind of action that is not a melee
// attack has its turn: the lines on the screen, the phase headings and the
// battle log, whose spell and missile lines are finished by the result.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "harness/terminal.h"
#include "model/combatant.h"

namespace {

// Fields not set here stay zero, among them the level, which the experience figures at the end of
// the test count on. Copying one byte less than the field holds keeps the terminating zero in
// place.
Combatant member(const char* name, const char* action, const char* targets, int maxMm) {
  Combatant c{};
  std::strncpy(c.name, name, sizeof c.name - 1);
  std::memcpy(c.armor, "No", 3);
  std::memcpy(c.meleeWeapon, "bs", 3);
  c.maxHits = c.curHits = 50;
  c.maxMm = static_cast<int16_t>(maxMm);
  std::strncpy(c.action, action, sizeof c.action - 1);
  std::strncpy(c.targets, targets, sizeof c.targets - 1);
  return c;
}

// Expects an open form with the cursor in the hits field. Four Tabs lead from there to the
// critical field, and Enter closes the form.
void enterResult(Terminal& t, const std::string& hits, const std::string& crit) {
  t.type(hits);
  for (int i = 0; i < 4; ++i) t.key("Tab");
  t.type(crit);
  t.key("Enter");
}

void answer(Terminal& t, const std::string& number) {
  t.type(number);
  t.key("Enter");
}

constexpr const char* kResultTitle = " < Attack Result > ";

// The party acts in the order of the digit that starts each action, from 1 to 9 with no 5. The
// test must answer each form or prompt before the walk goes on to the next member.
TEST(RoundActionKinds, EveryKindWritesItsLineAndItsLogEntry) {
  std::string party(kPartyImageSize, '\0');
  std::string monsters(kMonsterImageSize, '\0');
  Combatant bowman = member("Bowman", "2A", "A", 0);
  bowman.missileOb = bowman.curOb = 30;
  bowman.charges = 2;
  Combatant thrower = member("Thrower", "3A", "A", 0);
  thrower.thrownOb = thrower.curOb = 40;
  // The index here is the roster slot. Those who don't attack name their own slot as target, as
  // the Climber in slot 4 does with "4", so moving a member means changing its target too.
  const Combatant members[] = {
      member("Charger", "1C", "0", 0),
      member("Archer", "2L", "1", 20),  // loads first: the better maneuver bonus
      bowman,
      thrower,
      member("Climber", "4", "4", 0),
      member("Runner", "6", "5", 0),
      member("Scout", "7", "6", 0),
      member("Juggler", "9", "7", 0),
  };
  // The image is a plain run of records, slot after slot, and the slots not filled stay all zero
  // bytes.
  for (size_t i = 0; i < std::size(members); ++i)
    std::memcpy(party.data() + i * sizeof(Combatant), &members[i], sizeof(Combatant));
  Combatant orc = member("Orc", "", "", 0);
  // This DB enters both adjustments below: 30 - 10 = 20 for the Bowman and 40 - 10 = 30 for the
  // Thrower. No die roll is part of them, so the test needs no fixed clock.
  orc.baseDb = 10;
  std::memcpy(monsters.data(), &orc, sizeof orc);

  LaunchOptions o;
  o.args = {"/l", "fight.pty", "fight.mon"};
  o.env["SKRMLOG"] = "battle.log";
  o.files["fight.pty"] = party;
  o.files["fight.mon"] = monsters;
  auto t = startAtMainMenu(o);
  t->key("Enter");  // RND
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 1 ]"));
  t->type("I");
  t->waitQuiet();
  t->key("Enter");

  // Two attackers on the orc: its DB is shown split and not counted.
  ASSERT_TRUE(t->waitFor(kResultTitle)) << t->screenText();
  // Headings start at column 40 less half their length, rounded down: 16 characters give 32, the
  // 23 of the thrown missiles 29 and the 15 of the specials 33.
  EXPECT_EQ(t->find("--< Missiles >--"), std::make_pair(0, 32));
  // Loading opens no form, so the Archer's line and the Bowman's are both on the screen by the
  // time the first form waits.
  EXPECT_EQ(t->row(1), "  Archer Loads their Missile");
  EXPECT_EQ(t->row(2), "  Bowman(OB 30) -> (A) Orc(DB 10+0+0/No). Chrg # 2.  Roll Adj : 20");
  enterResult(*t, "3", "A");

  // The heading is awaited before the form, because the title of the Bowman's form may still be on
  // the screen and would match too early.
  ASSERT_TRUE(t->waitFor("--< Thrown Missiles >--")) << t->screenText();
  EXPECT_EQ(t->find("--< Thrown Missiles >--"), std::make_pair(0, 29));
  ASSERT_TRUE(t->waitFor(kResultTitle));
  EXPECT_EQ(t->row(1), "  Thrower(OB 40) -> (A) Orc(DB 10+0+0/No)   Roll Adj : 30");
  enterResult(*t, "7", "B");

  // Each wait includes the member's name, since the bare prompt could match the one just answered.
  ASSERT_TRUE(t->waitFor("  Climber @0  Difficulty Lvl :")) << t->screenText();
  answer(*t, "3");
  ASSERT_TRUE(t->waitFor("  Runner @0  Difficulty Lvl :")) << t->screenText();
  answer(*t, "2");
  ASSERT_TRUE(t->waitFor("  Scout @0  Difficulty Lvl :")) << t->screenText();
  answer(*t, "5");
  ASSERT_TRUE(t->waitFor("--< Special >--")) << t->screenText();
  EXPECT_EQ(t->find("--< Special >--"), std::make_pair(0, 33));
  // The heading can be there before its first line, so row 1 gets a wait of its own. Nobody
  // stunned the Juggler in this round: the action "9" alone brings up the word.
  ASSERT_TRUE(t->waitForRow(1, "  Juggler (Stunned) @0  Difficulty Lvl :")) << t->screenText();
  answer(*t, "4");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();
  t->waitQuiet();

  // An M&M of level 3 at level 0: 100 + 30; a move of 2: 2 XOR 2 = 0; a
  // static maneuver of 5: 7 x 5; a special of 4: 6 x 5.
  ASSERT_NO_FATAL_FAILURE(openCalcXpFromRoundMenu(*t));
  EXPECT_TRUE(t->waitFor("Climber:    130 = 130")) << t->screenText();
  EXPECT_TRUE(t->waitFor("Scout:    35 = 35")) << t->screenText();
  EXPECT_TRUE(t->waitFor("Juggler:    30 = 30")) << t->screenText();
  // An award of 0 leaves the Runner out of the list altogether.
  EXPECT_EQ(t->find("Runner:"), std::make_pair(-1, -1));
  t->type("n");  // keep the points
  ASSERT_TRUE(t->waitFor("Press Any Key")) << t->screenText();
  t->type(" ");
  ASSERT_TRUE(t->waitFor("[ Main Menu ]"));
  t->waitQuiet();
  t->type("Q");
  t->waitQuiet();
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Are You Sure")) << t->screenText();
  t->type("Y");
  // The log is read only after the program has ended, when nothing more can be written to it.
  EXPECT_EQ(t->waitExit(), 0);
  // The whole text is compared, so an extra, missing or misplaced line fails. The brackets hold
  // what the test typed, hits and critical for the attacks, such as 3/A, and the difficulty for
  // the maneuvers.
  EXPECT_EQ(t->readFile("battle.log"),
            "\n   Start RND 1\n"
            "Spell charging: Charger\n"
            "Missile load: Archer\n"
            "Attack (Miss): Bowman at Orc (3/A)\n"
            "Attack (Thrown): Thrower at Orc (7/B)\n"
            "M & M: Climber (3)\n"
            "Moving: Runner (2)\n"
            "Static MM: Scout (5)\n"
            "Special: Juggler (4)\n");
}

}  // namespace
