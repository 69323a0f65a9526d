// The table-driven attack result form on the real program: "Init RND"
// walks crafted fights whose actions and targets are set, and the tests
// type attack totals and critical rolls and read what the tables gave.

// The expected rolls come from the very generator the program runs.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "harness/dice.h"
#include "harness/fixtures.h"
#include "harness/table_fixtures.h"
#include "harness/terminal.h"
#include "model/combatant.h"
#include "rules/dice.h"

namespace {

// Everything not set here is zero, including OB and activity penalty, so a typed total reaches the
// tables unchanged unless a test sets more. The default armour "No" means no armour.
Combatant combatant(const char* name, const char* action, const char* targets,
                    const char* armor = "No") {
  Combatant c{};
  std::strncpy(c.name, name, sizeof c.name - 1);
  std::strncpy(c.armor, armor, 2);
  std::strncpy(c.action, action, 2);
  std::strncpy(c.targets, targets, sizeof c.targets - 1);
  c.level = 1;
  c.maxHits = 60;
  c.curHits = 60;
  c.size = 'M';
  return c;
}

// The parameter binds to arrays of exactly three characters, which leaves room for two and the
// null. Clearing first keeps an old second letter from surviving a shorter text.
void setText(char (&field)[3], const char* text) {
  std::memset(field, 0, sizeof field);
  std::strncpy(field, text, 2);
}

using Slots = SlotRecords;

// Tables by code, each built from a fixture: {code, fixture name}.
using Tables = std::initializer_list<std::pair<const char*, const char*>>;

// Just the tables named here are put beside the program, so a test checks a fallback or a "No
// table" message by leaving one out. A caller that passes its own flags replaces "/t" and must
// repeat it.
LaunchOptions fight(Slots party, Slots monsters, Tables tables,
                    std::vector<std::string> flags = {"/t"}) {
  LaunchOptions o;
  o.args = flags;
  o.args.push_back("fight.pty");
  o.args.push_back("fight.mon");
  o.files["fight.pty"] = slotImage(0, 10, party);
  o.files["fight.mon"] = slotImage(10, 20, monsters);
  for (const auto& [code, fixture] : tables)
    o.files[std::string("tab_") + code + ".dat"] = tableFixtureBytes(fixture);
  return o;
}

// Screen columns of the table form's values (window at column 10) and of
// the secondary critical form's (also at column 10).
constexpr int kAttkCol = 16;
constexpr int kCritRollCol = 25;
constexpr int kHitsCol = 35;
constexpr int kPenCol = 46;
constexpr int kBledCol = 55;
constexpr int kStunCol = 65;
constexpr int kCritLetterCol = 75;
// The secondary form has no attack field, so its critical roll stands in the column where the
// first form has Attk. Reading with the wrong title gives another field's value and no error.
constexpr int kSecCritRollCol = 16;
constexpr int kSecHitsCol = 25;
constexpr int kSecCritLetterCol = 65;
constexpr int kMessageCol = 12;

// RND, then Init RND; a spell's level is typed at its prompt.
void startRound(Terminal& t, const char* spellLevel = nullptr) {
  // A spell attacker stops at the level prompt before the form appears, so its test must pass a
  // level. For a weapon attack the argument stays null, as waiting for the prompt would fail.
  t.key("Enter");  // RND
  ASSERT_TRUE(t.waitFor("[ Round Menu  RND : 1 ]")) << t.screenText();
  t.type("I");
  t.key("Enter");
  if (spellLevel) {
    ASSERT_TRUE(t.waitFor("Spell lvl:")) << t.screenText();
    t.type(spellLevel);
    t.key("Enter");
  }
  ASSERT_TRUE(t.waitFor(" < Attack Result > ")) << t.screenText();
  t.waitQuiet();
}

// The top frame row of the form titled `title`.
int formTop(Terminal& t, const char* title = " < Attack Result > ") { return t.find(title).first; }

// Reads from the row below the form's title and cuts trailing blanks, so an empty field gives "".
// Without the form on screen formTop is -1 and row 0 would be read, so wait for the form first.
std::string value(Terminal& t, int col, int width = 3, const char* title = " < Attack Result > ") {
  std::string v = t.text(formTop(t, title) + 1, col, width);
  while (!v.empty() && v.back() == ' ') v.pop_back();
  return v;
}

// Leaves the current field with `key` and waits for the form to settle.
void leave(Terminal& t, const char* key = "Tab") {
  t.key(key);
  t.waitQuiet();
}

// Works on whichever field has the cursor, critical rolls as well as totals. ^E clears the old
// number so that no digit is left behind, and leaving with Tab runs the field's check and table
// look-up.
void typeTotal(Terminal& t, const char* total) {
  t.key("^E");
  t.type(total);
  leave(t);
}

// Searching backwards from position 0 can match at the very start and nowhere else.
bool startsWith(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

// Messages are drawn over the form's lower border, two rows below the title. Pass the length of
// the expected text, or border characters come along.
std::string message(Terminal& t, int length, const char* title = " < Attack Result > ") {
  return t.text(formTop(t, title) + 2, kMessageCol, length);
}

}  // namespace

// The program rolls for the monster but not for the party: Orc shows 100 plus the roll, Hero the
// bare 100. The critical roll reads 0 on both until Attk is left, then Orc's is filled in and
// Hero's stays 0 to be typed.
TEST(AttackResultsE2E, MonsterCritRollArrivesFilledAndAPartyAttackersAtZero) {
  Combatant orc = combatant("Orc", "5A", "0");
  setText(orc.meleeWeapon, "1E");
  orc.meleeOb = orc.curOb = 100;  // every total finds a critical against no armour
  Combatant hero = combatant("Hero", "5A", "A");
  setText(hero.meleeWeapon, "1E");
  hero.meleeOb = hero.curOb = 100;
  LaunchOptions o = fight({{0, hero}}, {{10, orc}}, {{"1E", "1E"}, {"CS", "CS"}});
  o.fakeTime = "2026-01-01 10:00:00";
  auto t = startAtMainMenu(o);
  startRound(*t);

  // The order of these rolls matters: the program draws the open-ended attack roll first and the
  // critical roll second from the same state.
  RandomState dice = seededAt(10, 0, 0);
  const int attackRoll = rollOpenEnded(dice);
  const int critRoll = rollPercent(dice);
  bool seen[2] = {false, false};
  for (int turn = 0; turn < 2; ++turn) {
    t->waitQuiet();
    const int top = formTop(*t);
    // The line above the form shows an attacking monster with its OB, but a target with its
    // armour, as in "(A) Orc(Pl)". "(OB" therefore tells who attacks, and the test needs no fixed
    // order of turns.
    const bool monster = t->row(top - 1).find("(A) Orc(OB") != std::string::npos;
    seen[monster] = true;
    EXPECT_EQ(value(*t, kAttkCol), std::to_string(monster ? 100 + attackRoll : 100))
        << t->screenText();
    EXPECT_EQ(value(*t, kCritRollCol), "0");
    leave(*t);
    EXPECT_EQ(value(*t, kCritRollCol), monster ? std::to_string(critRoll) : "0") << t->screenText();
    EXPECT_EQ(t->cursor(), std::make_pair(top + 1, kCritRollCol))
        << "the critical roll is editable";
    t->key("End");
    if (turn == 0) {
      // The second form opens one row lower. Waiting for the title on that row keeps the first
      // form, which has the same title, from satisfying the wait.
      ASSERT_TRUE(t->waitForRow(top + 1, " < Attack Result > ")) << t->screenText();
    }
  }
  EXPECT_TRUE(seen[0] && seen[1]) << "one form for each attacker";
}

TEST(AttackResultsE2E, ALookUpThatFindsNoTableSaysSoInTheFrame) {
  // No "2H" table and no fallback for it; the "1E" attack's critical is an
  // unbalance, and no "CU" table is loaded either.
  Combatant brute = combatant("Brute", "5A", "A");
  setText(brute.meleeWeapon, "2H");
  Combatant hero = combatant("Hero", "5A", "A");
  setText(hero.meleeWeapon, "1E");
  setText(hero.meleeCrit, "U");
  // The two fights fail at different steps. For 2H the attack table itself is missing and hits
  // stay 0; for 1E the attack gives 7C, and the look-up fails after the critical roll, with the 7
  // hits kept.
  for (const bool twoHanded : {true, false}) {
    auto t = startAtMainMenu(fight({{0, twoHanded ? brute : hero}},
                                   {{10, combatant("Orc", "", "")}}, {{"1E", "1E"}, {"CS", "CS"}}));
    startRound(*t);
    typeTotal(*t, "90");
    if (twoHanded) {
      EXPECT_EQ(message(*t, 15), "No table for 2H") << t->screenText();
      EXPECT_EQ(value(*t, kHitsCol), "0") << "left to the game master";
      continue;
    }
    ASSERT_EQ(value(*t, kCritLetterCol, 1), "C") << t->screenText();
    t->type("50");
    leave(*t);
    EXPECT_EQ(message(*t, 15), "No table for CU") << t->screenText();
    EXPECT_EQ(value(*t, kHitsCol), "7") << "nothing added";
  }
}

// The critical roll can be edited once the attack has given a critical. A total of 60 gives 5 hits
// and no letter, so Tab goes from Attk straight to Hits.
TEST(AttackResultsE2E, CritRollStaysReadOnlyWithoutACritical) {
  Combatant hero = combatant("Hero", "5A", "A");
  setText(hero.meleeWeapon, "1E");
  auto t = startAtMainMenu(fight({{0, hero}}, {{10, combatant("Orc", "", "")}}, {{"1E", "1E"}}));
  startRound(*t);
  const int top = formTop(*t);
  typeTotal(*t, "60");  // No armour: 5 hits, no critical
  EXPECT_EQ(value(*t, kHitsCol), "5");
  EXPECT_EQ(value(*t, kCritLetterCol, 1), "");
  EXPECT_EQ(t->cursor(), std::make_pair(top + 1, kHitsCol)) << "the cursor passes over Crit";
}

// The field's type outlives the form: the next attack's form opens with
// "Crit " as the last look-up left it, until its own look-up sets it.
TEST(AttackResultsE2E, TheNextFormOpensWithCritRollAsTheLastLookUpLeftIt) {
  Combatant hero = combatant("Hero", "5A", "AB");
  setText(hero.meleeWeapon, "1E");
  auto t = startAtMainMenu(fight({{0, hero}},
                                 {{10, combatant("Orc", "", "")}, {11, combatant("Gob", "", "")}},
                                 {{"1E", "1E"}}));
  startRound(*t);
  typeTotal(*t, "90");  // No armour: a C critical, so "Crit " takes the cursor
  ASSERT_EQ(value(*t, kCritLetterCol, 1), "C") << t->screenText();
  t->key("End");
  ASSERT_TRUE(t->waitFor("Gob")) << t->screenText();
  t->waitQuiet();
  const int top = formTop(*t);
  t->key("PgDn");
  for (int i = 0; i < 5; ++i) t->key("Up");
  t->waitQuiet();
  EXPECT_EQ(t->cursor(), std::make_pair(top + 1, kCritRollCol)) << t->screenText();
}

TEST(AttackResultsE2E, NegativeTotalIsRefusedWithABeepAndClearedResults) {
  Combatant hero = combatant("Hero", "5A", "A");
  setText(hero.meleeWeapon, "1E");
  auto t = startAtMainMenu(fight({{0, hero}}, {{10, combatant("Orc", "", "")}}, {{"1E", "1E"}}));
  startRound(*t);
  typeTotal(*t, "90");
  ASSERT_EQ(value(*t, kHitsCol), "7");
  leave(*t, "Up");
  leave(*t, "Up");  // back on Attk
  // Taken after the moves back to Attk, so that the count covers the refused total alone.
  const int before = t->beeps();
  typeTotal(*t, "-5");
  EXPECT_EQ(t->beeps(), before + 1);
  // The clearing also removes the critical from the 90, so Crit is read-only again and the cursor
  // lands on Hits instead.
  EXPECT_EQ(t->cursor(), std::make_pair(formTop(*t) + 1, kHitsCol)) << "the cursor moves on";
  EXPECT_EQ(value(*t, kHitsCol), "0") << "loaded on arrival from the cleared results";
}

TEST(AttackResultsE2E, BaseSpellResistanceFailsAt49AndResistsAt50) {
  // Base RR 60 (target level 3, caster level 5) less Plate's 10 at 60.
  struct Case {
    const char* time;
    int second;
    int roll;  // the first roll from that clock: the resistance roll
    const char* shown;
  } cases[] = {{"2026-01-01 10:00:02", 2, 49, "Orc Fails (49)"},
               {"2026-01-01 10:00:47", 47, 50, "Orc Resists (50)"}};
  for (const Case& c : cases) {
    RandomState dice = seededAt(10, 0, c.second);
    // Checks the chosen clock before the program starts. If the generator ever gives other rolls,
    // the test stops here and not at a misleading screen text.
    ASSERT_EQ(rollPercent(dice), c.roll);
    Combatant mage = combatant("Mage", "1A", "A");
    mage.level = 5;
    mage.charges = 2;
    Combatant orc = combatant("Orc", "", "", "Pl");
    orc.level = 3;
    LaunchOptions o = fight({{0, mage}}, {{10, orc}}, {{"1A", "1A"}});
    o.fakeTime = c.time;
    auto t = startAtMainMenu(o);
    startRound(*t, "3");
    const int top = formTop(*t);
    // Before the total is entered the line shows the unadjusted 60 and both charges. Afterwards it
    // shows 60 - 10 = 50 between arrows and no charges left, so a roll of 49 fails and 50 resists.
    EXPECT_TRUE(
        startsWith(t->row(top - 1), "  Mage -> (A) Orc(Pl). Chrg # 2. Base RR : 60. Spell lvl:"))
        << t->row(top - 1);
    typeTotal(*t, "60");
    EXPECT_EQ(message(*t, static_cast<int>(std::strlen(c.shown))), c.shown) << t->screenText();
    EXPECT_EQ(t->row(top - 1), "  Mage -> (A) Orc(Pl). Chrg # 0. -> Base RR : 50 <-   Spell lvl:");
    EXPECT_EQ(value(*t, kHitsCol), "0") << "a base spell deals no hits";
  }
}

// Three kinds of spell read three tables: 1A its own, the ball 1R table 1B and the bolt 1F table
// 1O. A total of 2 lands in the fumble row of each, which gives the message, a beep and no hits.
TEST(AttackResultsE2E, FumbleRowOfBaseBallAndBoltSpells) {
  struct Case {
    const char* action;
    const char* table;
    const char* level;
  } cases[] = {{"1A", "1A", "2"}, {"1R", "1B", "2"}, {"1F", "1O", "2"}};
  for (const Case& c : cases) {
    auto t = startAtMainMenu(fight({{0, combatant("Mage", c.action, "A")}},
                                   {{10, combatant("Orc", "", "", "Ch")}}, {{c.table, c.table}}));
    startRound(*t, c.level);
    const int before = t->beeps();
    typeTotal(*t, "2");
    EXPECT_EQ(message(*t, 14), "->> FUMBLE <<-") << c.action << "\n" << t->screenText();
    EXPECT_EQ(value(*t, kHitsCol), "0") << c.action;
    EXPECT_GT(t->beeps(), before) << c.action;
  }
}

// The same total and the same table give different results because of the cap: shock is read at 90
// for 2 hits without a critical, fire at 150 for 4 hits and a C.
TEST(AttackResultsE2E, BoltTotalsOf200AreCappedShockAt90FireAt150) {
  struct Case {
    const char* action;
    const char* hits;
    const char* crit;
  } cases[] = {{"1S", "2", ""}, {"1F", "4", "C"}};
  for (const Case& c : cases) {
    auto t = startAtMainMenu(fight({{0, combatant("Mage", c.action, "A")}},
                                   {{10, combatant("Orc", "", "")}}, {{"1O", "results_1O"}}));
    startRound(*t, "1");
    typeTotal(*t, "200");
    EXPECT_EQ(value(*t, kHitsCol), c.hits) << c.action << "\n" << t->screenText();
    EXPECT_EQ(value(*t, kCritLetterCol, 1), c.crit) << c.action;
  }
}

// No "Bi" table is loaded, so the bite is read from TC. The same Small biter attacks once from
// each side to show that its size caps the total for a monster and not for a party member.
TEST(AttackResultsE2E, SmallMonsterBiteFallsBackToTCCappedAt105) {
  for (const bool monster : {true, false}) {
    Combatant biter = combatant("Rat", "5A", monster ? "0" : "A");
    setText(biter.meleeWeapon, "Bi");
    biter.size = 'S';
    Combatant other = combatant("Hero", "", "");
    LaunchOptions o = monster ? fight({{0, other}}, {{10, biter}}, {{"TC", "results_TC"}})
                              : fight({{0, biter}}, {{10, other}}, {{"TC", "results_TC"}});
    auto t = startAtMainMenu(o);
    startRound(*t);
    typeTotal(*t, "130");
    // Monster: 105, the Small cap (5A). Party: no size cap, 130 (9C).
    EXPECT_EQ(value(*t, kHitsCol), monster ? "5" : "9") << t->screenText();
    EXPECT_EQ(value(*t, kCritLetterCol, 1), monster ? "A" : "C");
  }
}

// The killing row adds the target's 60 maximum hits to the 14 of the attack, which makes 74. The
// critical roll of 95 gets 20 more for severity E, hence 115.
TEST(AttackResultsE2E, KillingBlowRowAddsTheDefendersMaxHits) {
  Combatant hero = combatant("Hero", "5A", "A");
  setText(hero.meleeWeapon, "1E");
  setText(hero.meleeCrit, "S");
  Combatant orc = combatant("Orc", "", "");
  orc.maxHits = 60;
  auto t = startAtMainMenu(fight({{0, hero}}, {{10, orc}}, {{"1E", "1E"}, {"CS", "CS"}}));
  startRound(*t);
  typeTotal(*t, "130");  // 14E
  ASSERT_EQ(value(*t, kCritLetterCol, 1), "E");
  const int before = t->beeps();
  typeTotal(*t, "95");  // E: 115, the killing row
  EXPECT_EQ(value(*t, kHitsCol), "74") << t->screenText();
  EXPECT_GT(t->beeps(), before);
  EXPECT_EQ(message(*t, 34), "Msg : Slash 101-120: killing blow.");
  const int border = formTop(*t) + 2;
  // The message takes 34 characters from column 12 and ends at 45, so columns 11 and 46 must still
  // show the border.
  EXPECT_EQ(t->cellChar(border, 46), "═") << "the message is drawn over the bottom border";
  EXPECT_EQ(t->cellChar(border, 11), "═");
}

// The second letter of the critical code asks for a second critical. A capital keeps the severity,
// so C gives C; a small letter lowers it, so C gives A. A B from the attack opens no second form.
TEST(AttackResultsE2E, WeaponSecondaryCriticalSameLevelLowerLevelOrNone) {
  struct Case {
    const char* crit;
    const char* total;      // against Rigid leather: 110 gives 8C, 90 gives 5B
    const char* secondary;  // severity shown on the secondary form, "" = none
    const char* secHits;    // slash at 70 by that severity
    const char* hits;       // primary 8 + puncture 11 at 50 + the secondary
    const char* stun;       // the longer of the two
  } cases[] = {{"PS", "110", "C", "3", "22", "1"},
               {"Ps", "110", "A", "1", "20", "0"},
               {"PS", "90", "", "", "16", ""}};
  for (const Case& c : cases) {
    Combatant hero = combatant("Hero", "5A", "A");
    setText(hero.meleeWeapon, "1E");
    setText(hero.meleeCrit, c.crit);
    auto t = startAtMainMenu(fight({{0, hero}}, {{10, combatant("Orc", "", "", "RL")}},
                                   {{"1E", "1E"}, {"CP", "CP"}, {"CS", "CS"}}));
    startRound(*t);
    typeTotal(*t, c.total);
    typeTotal(*t, "50");
    // An empty severity marks the case without a second form, where the attack's 5 hits and the
    // puncture's 11 make 16.
    if (*c.secondary == 0) {
      EXPECT_EQ(t->find(" < Secondary Crit Result > ").first, -1) << c.crit << " " << c.total;
      EXPECT_EQ(value(*t, kHitsCol), c.hits);  // 5 + puncture 11 at 50 - 10 for B
      continue;
    }
    ASSERT_TRUE(t->waitFor(" < Secondary Crit Result > ")) << t->screenText();
    EXPECT_EQ(formTop(*t, " < Secondary Crit Result > "), 5) << "four rows below the line";
    const char* sec = " < Secondary Crit Result > ";
    EXPECT_EQ(value(*t, kSecCritLetterCol, 1, sec), c.secondary) << c.crit;
    EXPECT_EQ(value(*t, kSecCritRollCol, 3, sec), "0");
    typeTotal(*t, "70");
    EXPECT_EQ(value(*t, kSecHitsCol, 3, sec), c.secHits) << c.crit << "\n" << t->screenText();
    t->key("End");
    // The sums are read on the first form, so the second must be gone before they are compared: 8
    // + 11 + 3 = 22 for "PS" and 8 + 11 + 1 = 20 for "Ps".
    ASSERT_TRUE(t->waitGone(sec));
    t->waitQuiet();
    EXPECT_EQ(value(*t, kHitsCol), c.hits) << c.crit << "\n" << t->screenText();
    EXPECT_EQ(value(*t, kStunCol), c.stun) << c.crit;
  }
}

// The second form arrives with the roll as the first one adjusted it, 65 and not the typed 60, and
// then adjusts it again for armour and severity. The 5 for rigid leather is thus taken off twice.
TEST(AttackResultsE2E, IceBoltSecondaryColdCriticalStartsAtBWithTheAdjustedRoll) {
  auto t = startAtMainMenu(fight({{0, combatant("Mage", "1I", "A")}},
                                 {{10, combatant("Orc", "", "", "RL")}},
                                 {{"1O", "1O"}, {"CI", "CI"}, {"CO", "CO"}}));
  startRound(*t, "1");
  typeTotal(*t, "140");  // capped at 130: Rigid leather 12D
  ASSERT_EQ(value(*t, kCritLetterCol, 1), "D") << t->screenText();
  typeTotal(*t, "60");  // 60 - 5 for rigid leather + 10 for D = 65: ice 33 hits
  const char* sec = " < Secondary Crit Result > ";
  ASSERT_TRUE(t->waitFor(sec)) << t->screenText();
  t->waitQuiet();
  EXPECT_EQ(value(*t, kSecCritLetterCol, 1, sec), "B");
  EXPECT_EQ(value(*t, kSecCritRollCol, 3, sec), "65");
  leave(*t);  // 65 - 5 - 10 = 50: cold 41 hits
  EXPECT_EQ(value(*t, kSecHitsCol, 3, sec), "41") << t->screenText();
  t->key("End");
  ASSERT_TRUE(t->waitGone(sec));
  t->waitQuiet();
  EXPECT_EQ(value(*t, kHitsCol), "86") << t->screenText();  // 12 + 33 + 41
}

// Leaving Crit isn't repeatable without effect: the slash result is added at each leaving, in
// either direction, so hits go 7, 10, 13, 16. Leaving Attk rebuilds the result from the table and
// drops all that was added.
TEST(AttackResultsE2E, LeavingCritAgainAddsAgainAndLeavingAttkAgainStartsOver) {
  Combatant hero = combatant("Hero", "5A", "A");
  setText(hero.meleeWeapon, "1E");
  setText(hero.meleeCrit, "S");
  auto t = startAtMainMenu(
      fight({{0, hero}}, {{10, combatant("Orc", "", "")}}, {{"1E", "1E"}, {"CS", "CS"}}));
  startRound(*t);
  typeTotal(*t, "90");  // 7C
  typeTotal(*t, "70");  // slash 51-80: 3 hits, 10, 1, 1
  EXPECT_EQ(value(*t, kHitsCol), "10");
  EXPECT_EQ(value(*t, kPenCol), "10");
  leave(*t, "Up");  // back onto Crit: Hits has no check
  leave(*t);        // Crit again
  EXPECT_EQ(value(*t, kHitsCol), "13");
  EXPECT_EQ(value(*t, kPenCol), "20");
  EXPECT_EQ(value(*t, kBledCol), "2");
  // The cursor is on Hits here, so this Up reaches Crit without running its check; the next one
  // leaves Crit and does.
  leave(*t, "Up");
  leave(*t, "Up");  // leaving Crit upward runs its check a third time
  EXPECT_EQ(value(*t, kHitsCol), "16");
  leave(*t);  // Attk again: a clean result
  EXPECT_EQ(value(*t, kHitsCol), "7") << t->screenText();
  EXPECT_EQ(value(*t, kPenCol), "0");
  EXPECT_EQ(value(*t, kBledCol), "0");
  EXPECT_EQ(value(*t, kStunCol), "0");
  EXPECT_EQ(value(*t, kCritLetterCol, 1), "C");
}

// A shorter message after a longer one leaves nothing of the longer one
// on the frame.
TEST(AttackResultsE2E, EachCriticalMessageStandsAloneOnTheFrame) {
  Combatant hero = combatant("Hero", "5A", "A");
  setText(hero.meleeWeapon, "1E");
  setText(hero.meleeCrit, "K");
  auto t = startAtMainMenu(
      fight({{0, hero}}, {{10, combatant("Orc", "", "")}}, {{"1E", "1E"}, {"CK", "CK"}}));
  startRound(*t);
  typeTotal(*t, "90");  // 7C
  typeTotal(*t, "70");
  ASSERT_EQ(message(*t, 51), "Msg : Krush 51-120: the blow rings through the foe.")
      << t->screenText();
  leave(*t, "Up");  // back onto Crit
  typeTotal(*t, "30");
  std::string frame;
  for (int i = 0; i < 51 - 25; ++i) frame += "\u2550";
  EXPECT_EQ(message(*t, 51), "Msg : Krush 0-50: bruise." + frame) << t->screenText();
}

// Where frames come from the terminal's line-drawing set, a message is
// wiped with the same single line the frame was drawn with.
TEST(AttackResultsE2E, AnAsciiLocaleWipesAMessageWithTheFramesOwnLine) {
  Combatant hero = combatant("Hero", "5A", "A");
  setText(hero.meleeWeapon, "1E");
  setText(hero.meleeCrit, "K");
  LaunchOptions o =
      fight({{0, hero}}, {{10, combatant("Orc", "", "")}}, {{"1E", "1E"}, {"CK", "CK"}});
  o.env["LANG"] = "C";
  o.env["LC_ALL"] = "C";
  auto t = startAtMainMenu(o);
  startRound(*t);
  typeTotal(*t, "90");  // 7C
  typeTotal(*t, "70");
  leave(*t, "Up");  // back onto Crit
  typeTotal(*t, "30");
  std::string frame;
  for (int i = 0; i < 51 - 25; ++i) frame += "\u2500";
  EXPECT_EQ(message(*t, 51), "Msg : Krush 0-50: bruise." + frame) << t->screenText();
}

// The total less the penalty is written back to the field, so leaving it again subtracts from the
// reduced number: 100 becomes 90, then 80, and the hits fall from 2 to 1.
TEST(AttackResultsE2E, LeavingASpellsAttkAgainTakesTheActivityPenaltyOffOnceMore) {
  Combatant mage = combatant("Mage", "1F", "A");
  mage.actPen = 10;
  auto t =
      startAtMainMenu(fight({{0, mage}}, {{10, combatant("Orc", "", "")}}, {{"1O", "results_1O"}}));
  startRound(*t, "1");
  typeTotal(*t, "100");  // 90: 2 hits
  EXPECT_EQ(value(*t, kHitsCol), "2");
  leave(*t, "Up");  // Crit is read-only: straight back to Attk, showing 90
  EXPECT_EQ(value(*t, kAttkCol), "90");
  leave(*t);  // 80: 1 hit
  EXPECT_EQ(value(*t, kHitsCol), "1") << t->screenText();
}

TEST(AttackResultsE2E, MerpOffDropsTheSpellCriticalsArmourAdjustment) {
  // Lightning against chain: +10 under the merp rules. Roll 35 with D:
  // 55 (electric 51-80) with them, 45 (21-50) without.
  struct Case {
    std::vector<std::string> flags;
    const char* shown;
  } cases[] = {{{"/t"}, "Msg : Electric 51-80: staggering blow."},
               {{"/t", "/r"}, "Msg : Electric 21-50: light blow."}};
  for (const Case& c : cases) {
    auto t = startAtMainMenu(fight({{0, combatant("Mage", "1L", "A")}},
                                   {{10, combatant("Orc", "", "", "Ch")}},
                                   {{"1O", "1O"}, {"CE", "CE"}, {"CI", "CI"}}, c.flags));
    startRound(*t, "1");
    typeTotal(*t, "140");  // chain 11D
    typeTotal(*t, "35");
    // The second form stands lower on the screen, so the first critical's message can still be
    // read in the border of the form above it.
    ASSERT_TRUE(t->waitFor(" < Secondary Crit Result > ")) << t->screenText();
    EXPECT_EQ(message(*t, static_cast<int>(std::strlen(c.shown))), c.shown) << t->screenText();
  }
}
