#include "rules/attack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

#include "files/table_text.h"
#include "rules/dice.h"

namespace {

// The path hangs on SKIRMORA_SOURCE_DIR, so the tests can run from whichever directory. A file
// that does not open raises no error here: the result is an empty string, and the check of the
// build in tablesOf is the next thing to see it.
std::string fixtureText(const std::string& name) {
  std::ifstream in(std::string(SKIRMORA_SOURCE_DIR) + "/tests/fixtures/tables/" + name + ".txt");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A table set holding each fixture under its code: {code, fixture name}.
TableSet tablesOf(std::initializer_list<std::pair<const char*, const char*>> tables) {
  TableSet set;
  size_t i = 0;
  for (const auto& [code, fixture] : tables) {
    const TableBuild built = buildTableFromText(fixtureText(fixture), fixture);
    // EXPECT rather than ASSERT, because a gtest ASSERT can only be used in a function returning
    // void. After a failed build the loop goes on and stores whatever bytes the build gave, so
    // later failures in the same test may only follow from this one.
    EXPECT_TRUE(built.ok) << fixture;
    // Copies the two letters without their terminator, so a code must be at least two characters
    // long. What follows them is as TableSet left it.
    std::memcpy(set.entries[i].code, code, 2);
    set.entries[i].data = built.bytes;
    ++i;
  }
  return set;
}

// A one-row stand-in, for tests that only need a table to be there.
TableSet tablesNamed(std::initializer_list<const char*> codes) {
  TableSet set;
  size_t i = 0;
  for (const char* code : codes) {
    std::memcpy(set.entries[i].code, code, 2);
    set.entries[i].data.assign(12, 0);
    ++i;
  }
  return set;
}

// Value-initialising the record sets penalties, charges, weapons and critical codes to zero, so a
// test sets only what it is about. Each strncpy stops one byte short of its field, which keeps the
// last byte as a terminator and cuts longer text. The 40 hits are what a killing critical deals in
// the lookup test.
Combatant combatant(const char* name, const char* action, const char* armor = "No") {
  Combatant c{};
  std::strncpy(c.name, name, sizeof c.name - 1);
  std::strncpy(c.action, action, sizeof c.action - 1);
  std::strncpy(c.armor, armor, sizeof c.armor - 1);
  c.maxHits = 40;
  c.curHits = 40;
  c.size = 'M';
  return c;
}

// Takes the field as a reference to an array of three, so sizeof gives 3 and a field of another
// size does not compile. strncpy writes just the first two bytes; the memset is what makes the
// third a terminator.
void setText(char (&field)[3], const char* text) {
  std::memset(field, 0, sizeof field);
  std::strncpy(field, text, sizeof field - 1);
}

// The first percentile roll from this state is 34, a number several tests below rely on. Rolling
// changes the state, so a test takes a fresh copy before a call whose roll it checks; changing a
// seed means working out those expectations again.
RandomState knownSeed() {
  RandomState r;
  r.s1 = 12345;
  r.s2 = 6789;
  r.s3 = 1011;
  return r;
}

// Slot numbers standing for the two sides. The rules tell a monster from a party member by the
// slot passed, not by the Combatant, so the same record can be tried on either side.
constexpr int kParty = 0;
constexpr int kMonster = 10;

}  // namespace

// The second character can override the first: "53" counts as 3, and "5F" and "5L" as the spell
// class 1, while "5A" and "5P" stay 5. After an O it names the class itself, as in "O2". An empty
// action gives 0, not a default class.
TEST(AttackRulesClass, SecondCharacterCarriesOpportunityActsAndSpellLetters) {
  struct Case {
    const char* action;
    char attack;
    char critical;
  } cases[] = {
      {"5A", '5', '5'}, {"5P", '5', '5'}, {"2P", '2', '2'}, {"9", '9', '9'},  {"O2", '2', '2'},
      {"53", '3', '3'}, {"1A", '1', '1'}, {"OA", '1', '1'}, {"1S", '1', '1'}, {"5F", '1', '1'},
      {"5L", '1', '1'}, {"1C", '1', '1'}, {"O1", 0, '1'},   {"IN", 'I', 'I'}, {"", 0, 0},
  };
  for (const Case& c : cases) {
    const Combatant a = combatant("A", c.action);
    EXPECT_EQ(attackClass(a, false), c.attack) << c.action;
    // The flag asks for the class used for criticals. It matters here for "O1" alone, which has no
    // attack class but still has critical class '1'.
    EXPECT_EQ(attackClass(a, true), c.critical) << c.action;
  }
}

TEST(AttackRulesTableChoice, WeaponsSpellsFallbacksAndSizeCaps) {
  // "Sp" and "Lb" have tables of their own; every fallback is named even
  // when not loaded, since the cap applies either way.
  const TableSet tables = tablesNamed({"Sp", "lb"});
  struct Case {
    const char* action;
    const char* weapon;  // melee, missile or thrown by the action
    bool monster;
    char size;
    const char* code;
    // 0 means the choice sets no cap. On a fallback table a monster of size S, M, L or H is held
    // to 105, 120, 135 or 150, and the unlisted size X gets 135 like L. A party member on the same
    // fallback has no cap, but the spell caps, such as 90 for "1S", hold for the party too.
    int cap;
  } cases[] = {
      {"5A", "Sp", true, 'S', "Sp", 0},   {"5A", "Bi", true, 'S', "TC", 105},
      {"5A", "Bi", false, 'S', "TC", 0},  {"5A", "Cl", true, 'M', "TC", 120},
      {"5A", "Ti", true, 'H', "TC", 150}, {"5A", "Gr", true, 'L', "GR", 135},
      {"5A", "Ba", true, 'X', "GR", 135}, {"5A", "Wr", true, 'M', "GR", 120},
      {"5A", "Cr", true, 'M', "TC", 120}, {"5A", "Th", true, 'M', "TC", 120},
      {"5A", "Kh", true, 'M', "MS", 120}, {"5A", "Ks", true, 'M', "TC", 120},
      {"5A", "PA", true, 'S', "1E", 0},   {"5P", "1E", true, 'S', "1E", 0},
      {"9", "1C", true, 'S', "1C", 0},    {"5A", "2H", true, 'S', "2H", 0},
      {"5A", "Xz", true, 'S', "", 0},     {"5A", "", true, 'S', "", 0},
      {"2A", "LB", true, 'S', "LB", 0},   {"2A", "Ms", true, 'S', "MS", 0},
      {"3A", "", false, 'M', "MS", 0},    {"O3", "Sp", false, 'M', "Sp", 0},
      {"1A", "", false, 'M', "1A", 100},  {"OA", "", false, 'M', "1A", 100},
      {"1O", "", false, 'M', "1B", 0},    {"1R", "", false, 'M', "1B", 0},
      {"1S", "", false, 'M', "1O", 90},   {"1W", "", false, 'M', "1O", 110},
      {"1I", "", false, 'M', "1O", 130},  {"1F", "", false, 'M', "1O", 0},
      {"1L", "", false, 'M', "1O", 0},    {"1C", "", false, 'M', "", 0},
  };
  for (const Case& c : cases) {
    Combatant a = combatant("A", c.action);
    a.size = c.size;
    // The weapon goes into all three fields, so one column of the table serves whichever field the
    // action reads.
    setText(a.meleeWeapon, c.weapon);
    setText(a.missileWeapon, c.weapon);
    setText(a.thrownWeapon, c.weapon);
    const AttackTableChoice choice = chooseAttackTable(a, c.monster, attackClass(a, false), tables);
    // The code keeps the spelling of the weapon: "LB" comes back as "LB" although the set holds
    // "lb", so the match ignores case.
    EXPECT_EQ(choice.code, c.code) << c.action << " " << c.weapon << " " << c.size;
    EXPECT_EQ(choice.cap, c.cap) << c.action << " " << c.weapon << " " << c.size;
  }
}

TEST(AttackRulesTotal, ClearsResultsRollsMonsterCritAndRefusesNegativeTotals) {
  const TableSet tables = tablesOf({{"1E", "1E"}});
  Combatant monster = combatant("Orc", "5A");
  setText(monster.meleeWeapon, "1E");
  const Combatant party = combatant("Hero", "5A");
  int16_t baseRR = 0;

  // Old values are planted in the primary, severity and secondary fields. Finding them zero after
  // a refusal shows that clearing comes before the check of the total, so a refused attack cannot
  // leave the previous one's results on the form. The refused total itself is kept.
  AttackResult r;
  r.hits = 9;
  r.critLetter[0] = 'E';
  r.secondaryActive = 1;
  r.secondary.hits = 4;
  r.attackTotal = -1;
  RandomState dice = knownSeed();
  const AttackTotalOutcome refused =
      resolveAttackTotal(r, baseRR, monster, kMonster, party, kParty, tables, dice);
  EXPECT_TRUE(refused.refused);
  EXPECT_EQ(refused.status, 0);
  EXPECT_EQ(r.hits, 0);
  EXPECT_EQ(r.critLetter[0], 0);
  EXPECT_EQ(r.secondaryActive, 0);
  EXPECT_EQ(r.secondary.hits, 0);
  EXPECT_EQ(r.attackTotal, -1);
  EXPECT_EQ(r.critRoll, 34);  // the first percentile roll of the known seed

  // A party attacker's critical roll is the player's: it stays 0.
  Combatant hero = party;
  setText(hero.meleeWeapon, "1E");
  r = AttackResult{};
  // A leftover roll, to show that a party attacker's field is set to 0 and not merely left alone.
  r.critRoll = 77;
  r.attackTotal = 90;
  dice = knownSeed();
  const AttackTotalOutcome looked =
      resolveAttackTotal(r, baseRR, hero, kParty, monster, kMonster, tables, dice);
  EXPECT_EQ(looked.status, 1);
  EXPECT_EQ(r.critRoll, 0);
  EXPECT_EQ(dice.s1, 12345) << "no dice used";
}

// At 90 the five armours give 3, 4, 5, 6 and 7 hits from the same row, so a wrong column shows at
// once. Armour codes match in either case, as "ch" and "sl" do.
TEST(AttackRulesTotal, ArmourColumnPicksHitsAndSeverity) {
  const TableSet tables = tablesOf({{"1E", "1E"}});
  Combatant hero = combatant("Hero", "5A");
  setText(hero.meleeWeapon, "1E");
  struct Case {
    const char* armor;
    int total;
    int hits;
    char crit;
  } cases[] = {
      {"Pl", 90, 3, 'A'},   {"ch", 90, 4, 'A'},   {"RL", 90, 5, 'B'}, {"sl", 90, 6, 'B'},
      {"No", 90, 7, 'C'},   {"No", 60, 5, 0},     {"Xx", 90, 0, 0},   {"", 90, 0, 0},
      {"Pl", 155, 10, 'C'}, {"No", 200, 14, 'E'},  // stopped at 150
      {"No", 0, 0, 0},                             // no row covers 0
  };
  for (const Case& c : cases) {
    Combatant target = combatant("Orc", "5A", c.armor);
    AttackResult r;
    r.attackTotal = static_cast<int16_t>(c.total);
    int16_t baseRR = 0;
    RandomState dice = knownSeed();
    const AttackTotalOutcome out =
        resolveAttackTotal(r, baseRR, hero, kParty, target, kMonster, tables, dice);
    // Status 1 says that the table was found, not that it gave a result: an unknown armour, an
    // empty one and a total of 0 all end with 1 and no hits. Only a negative total is refused.
    EXPECT_EQ(out.status, 1) << c.armor << " " << c.total;
    EXPECT_EQ(r.hits, c.hits) << c.armor << " " << c.total;
    EXPECT_EQ(r.critLetter[0], c.crit) << c.armor << " " << c.total;
    EXPECT_EQ(out.critFound, c.crit != 0) << c.armor << " " << c.total;
  }
}

// The caster's penalty is taken off before the cap: "1S" with 100 and a penalty of 20 looks up 80,
// where capping at 90 first would give 70. Then come the bounds: "1F" with 20 and a penalty of 30
// falls to -10 and is raised to 1, and 200 without a cap stops at 150.
TEST(AttackRulesTotal, CapsSpellAndSizeTotalsAndStopsAt150) {
  const TableSet tables = tablesOf({{"1O", "results_1O"}, {"TC", "results_TC"}});
  struct Case {
    const char* action;
    const char* melee;
    int slot;
    char size;
    int16_t actPen;
    int total;
    int looked;  // the total after caps
    int hits;
  } cases[] = {
      {"1S", "", kParty, 'M', 0, 200, 90, 2},
      {"1F", "", kParty, 'M', 0, 200, 150, 4},
      {"1S", "", kParty, 'M', 20, 100, 80, 1},
      {"1F", "", kParty, 'M', 30, 20, 1, 0},  // fumble row
      {"5A", "Bi", kMonster, 'S', 0, 130, 105, 5},
      {"5A", "Bi", kParty, 'S', 0, 130, 130, 9},
      {"5A", "Cl", kMonster, 'H', 0, 200, 150, 11},
      {"5A", "Cl", kMonster, 'L', 0, 200, 135, 9},
      {"5A", "Cl", kMonster, 'M', 40, 100, 100, 1},  // actPen only lowers spells
  };
  for (const Case& c : cases) {
    Combatant a = combatant("A", c.action);
    setText(a.meleeWeapon, c.melee);
    a.size = c.size;
    a.actPen = c.actPen;
    const Combatant target = combatant("T", "5A", "No");
    AttackResult r;
    r.attackTotal = static_cast<int16_t>(c.total);
    int16_t baseRR = 0;
    RandomState dice = knownSeed();
    resolveAttackTotal(r, baseRR, a, c.slot, target, kParty, tables, dice);
    EXPECT_EQ(r.attackTotal, c.looked) << c.action << " " << c.melee << " " << c.total;
    EXPECT_EQ(r.hits, c.hits) << c.action << " " << c.melee << " " << c.total;
  }
}

TEST(AttackRulesTotal, NoTableLeavesTheFormToTheGameMasterButStillCaps) {
  const TableSet none;
  Combatant orc = combatant("Orc", "5A");
  setText(orc.meleeWeapon, "Bi");
  orc.size = 'S';
  const Combatant hero = combatant("Hero", "5A");
  AttackResult r;
  r.attackTotal = 140;
  int16_t baseRR = 0;
  RandomState dice = knownSeed();
  const AttackTotalOutcome out =
      resolveAttackTotal(r, baseRR, orc, kMonster, hero, kParty, none, dice);
  // Status 0 together with a name in missingTable means a table was wanted but not loaded. The
  // total is still capped for size, 140 to 105, so the game master reads the result off with the
  // right number.
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.missingTable, "TC") << "the fallback asked for last";
  EXPECT_EQ(r.attackTotal, 105);
  EXPECT_EQ(r.hits, 0);
  // A monster's critical roll is made even though no table was found, since the form still needs
  // it.
  EXPECT_NE(r.critRoll, 0);

  const Combatant idle = combatant("Idle", "");
  r = AttackResult{};
  r.attackTotal = 50;
  const AttackTotalOutcome idleOut =
      resolveAttackTotal(r, baseRR, idle, kParty, hero, kParty, none, dice);
  // The status is the same as for a table that is not loaded; the empty name is what tells the two
  // apart.
  EXPECT_EQ(idleOut.status, 0);
  EXPECT_EQ(idleOut.missingTable, "") << "no table was asked for";
  // A charge looks nothing up either.
  r = AttackResult{};
  r.attackTotal = 50;
  EXPECT_EQ(resolveAttackTotal(r, baseRR, combatant("Mage", "1C"), kParty, hero, kParty, none, dice)
                .missingTable,
            "");
}

TEST(AttackRulesSpell, FumblesOnEverySpellTable) {
  const TableSet tables = tablesOf({{"1A", "1A"}, {"1B", "1B"}, {"1O", "1O"}});
  // The three actions reach the three spell tables: "1A" its own, "1R" table 1B and "1F" table 1O.
  for (const char* action : {"1A", "1R", "1F"}) {
    const Combatant caster = combatant("Mage", action);
    const Combatant target = combatant("Orc", "5A", "Pl");
    AttackResult r;
    r.attackTotal = 2;
    int16_t baseRR = 50;
    RandomState dice = knownSeed();
    const AttackTotalOutcome out =
        resolveAttackTotal(r, baseRR, caster, kParty, target, kMonster, tables, dice);
    EXPECT_TRUE(out.fumble) << action;
    EXPECT_EQ(out.status, 1) << action;
    EXPECT_EQ(r.hits, 0) << action;
    // The fumble row changes baseRR by one, 50 to 51. No resistance is rolled, although the
    // defender is a monster and would otherwise roll.
    EXPECT_EQ(baseRR, 51) << action;
    EXPECT_FALSE(out.baseSpellLine) << action;
    EXPECT_FALSE(out.resistanceRolled) << action;
  }
}

// A spell total that the caster's activity penalty takes down to exactly
// 0 is raised to 1, where the bolt table's fumble row starts.
TEST(AttackRulesSpell, TotalEqualToTheCastersPenaltyIsRaisedToOneAndFumbles) {
  const TableSet tables = tablesOf({{"1O", "1O"}});
  // In each round the total equals the penalty, so the difference is 0. The round with penalty 0
  // shows that the raise to 1 does not depend on there being a penalty.
  for (int16_t penalty : {0, 1, 30}) {
    Combatant caster = combatant("Mage", "1F");
    caster.actPen = penalty;
    const Combatant target = combatant("Orc", "5A", "Pl");
    AttackResult r;
    r.attackTotal = penalty;
    int16_t baseRR = 50;
    RandomState dice = knownSeed();
    const AttackTotalOutcome out =
        resolveAttackTotal(r, baseRR, caster, kParty, target, kMonster, tables, dice);
    EXPECT_EQ(r.attackTotal, 1) << penalty;
    EXPECT_TRUE(out.fumble) << penalty;
    EXPECT_EQ(r.hits, 0) << penalty;
  }
}

TEST(AttackRulesSpell, BaseSpellAdjustsRRDealsNoHitsAndRollsForMonsters) {
  const TableSet tables = tablesOf({{"1A", "1A"}, {"1O", "1O"}});
  for (const char* action : {"1A", "OA"}) {
    Combatant caster = combatant("Mage", action);
    caster.charges = 2;
    const Combatant orc = combatant("Orc", "5A", "Pl");
    AttackResult r;
    r.attackTotal = 60;
    int16_t baseRR = 60;
    RandomState dice = knownSeed();
    const AttackTotalOutcome out =
        resolveAttackTotal(r, baseRR, caster, kParty, orc, kMonster, tables, dice);
    EXPECT_EQ(baseRR, 50) << action;  // Plate's modifier at 60 is 10
    EXPECT_EQ(r.hits, 0) << action;
    EXPECT_TRUE(out.baseSpellLine) << action;
    // ASSERT, since the roll and its outcome mean nothing unless a resistance was rolled.
    ASSERT_TRUE(out.resistanceRolled) << action;
    EXPECT_EQ(out.resistanceRoll, 34) << action;
    EXPECT_FALSE(out.resisted) << action;
    EXPECT_EQ(resistanceMessage(orc, out), "Orc Fails (34)");
    // The line shows the baseRR passed in, so it has to be built after resolveAttackTotal has
    // lowered it from 60 to 50; built earlier, it would show 60.
    EXPECT_EQ(baseSpellLine(caster, kParty, orc, kMonster, baseRR),
              " Mage -> (A) Orc(Pl). Chrg # 2. -> Base RR : 50 <-   Spell lvl:");
  }

  // A party defender rolls for itself; a bolt keeps its hits.
  const Combatant caster = combatant("Mage", "1A");
  const Combatant hero = combatant("Hero", "5A", "Pl");
  AttackResult r;
  r.attackTotal = 60;
  int16_t baseRR = 60;
  RandomState dice = knownSeed();
  EXPECT_FALSE(
      resolveAttackTotal(r, baseRR, caster, kMonster, hero, kParty, tables, dice).resistanceRolled);
  const Combatant bolter = combatant("Mage", "1F");
  r = AttackResult{};
  r.attackTotal = 70;
  baseRR = 60;
  const AttackTotalOutcome bolt =
      resolveAttackTotal(r, baseRR, bolter, kParty, hero, kParty, tables, dice);
  EXPECT_EQ(r.hits, 2);
  EXPECT_FALSE(bolt.baseSpellLine);
}

TEST(AttackRulesSpell, ResistanceFailsOnlyStrictlyBelowBaseRR) {
  // The known seed's first roll is 34; Plate's modifier at 60 is 10.
  const TableSet tables = tablesOf({{"1A", "1A"}});
  const Combatant caster = combatant("Mage", "1A");
  const Combatant orc = combatant("Orc", "5A", "Pl");
  // Starting from 45 the modifier leaves 35, and 34 is below it, so the orc fails. Starting from
  // 44 it leaves 34, and an equal roll resists.
  for (auto [startRR, resisted, message] :
       {std::tuple{45, false, "Orc Fails (34)"}, std::tuple{44, true, "Orc Resists (34)"}}) {
    AttackResult r;
    r.attackTotal = 60;
    int16_t baseRR = static_cast<int16_t>(startRR);
    RandomState dice = knownSeed();
    const AttackTotalOutcome out =
        resolveAttackTotal(r, baseRR, caster, kParty, orc, kMonster, tables, dice);
    EXPECT_EQ(out.resisted, resisted) << startRR;
    EXPECT_EQ(resistanceMessage(orc, out), message);
  }
}

// A, B, D, E and T shift the roll by -20, -10, +10, +20 and -50, while C, R and no letter leave
// it. Lower case is not folded: 'a' and 'x' both take 50 to 30, and 'c' takes 10 to 0 where 'C'
// would change nothing. The armour adjustment is added as well, and the sum is held to the range:
// 115 with E is 135, which ends at 120.
TEST(AttackRulesCritical, SeverityAndArmourAdjustTheRollWithinZeroTo120) {
  struct Case {
    int roll;
    char severity;
    int armour;
    int adjusted;
  } cases[] = {
      {10, 'c', 0, 0},  {115, 'E', 0, 120}, {50, 'A', 0, 30}, {50, 'B', 0, 40},   {50, 'C', 0, 50},
      {50, 'D', 0, 60}, {60, 'T', 0, 10},   {50, 'a', 0, 30}, {50, 'x', 0, 30},   {50, 0, 0, 50},
      {50, 'R', 0, 50}, {50, 'C', 10, 60},  {3, 'C', -5, 0},  {200, 'C', 0, 120},
  };
  for (const Case& c : cases)
    EXPECT_EQ(adjustCritRoll(c.roll, c.severity, c.armour), c.adjusted)
        << c.roll << " " << c.severity;
}

// The merp setting switches the armour adjustment and not the type: "1S" against "Ch" is E either
// way, with 10 or 0. On the secondary pass a spell's second type becomes the type, as "1L" goes
// from E to I.
TEST(AttackRulesCritical, CriticalTypesBySpellWeaponAndPass) {
  struct Case {
    const char* action;
    const char* armor;
    bool merp;
    bool secondary;
    char type;
    char secondaryType;
    int armour;
  } cases[] = {
      {"1F", "Pl", true, false, 'H', 0, 0},    {"1R", "Pl", true, false, 'H', 0, 0},
      {"1O", "Pl", true, false, 'O', 0, 0},    {"1L", "Ch", true, false, 'E', 'I', 10},
      {"1L", "pl", true, true, 'I', 'I', 10},  {"1L", "RL", true, false, 'E', 'I', 0},
      {"1S", "Ch", true, false, 'E', 0, 10},   {"1S", "Ch", false, false, 'E', 0, 0},
      {"1I", "RL", true, false, 'I', 'O', -5}, {"1I", "Pl", true, true, 'O', 'O', -5},
      {"1I", "Ch", true, false, 'I', 'O', 0},  {"1W", "Pl", true, false, 'I', 0, -10},
      {"1W", "Pl", false, false, 'I', 0, 0},   {"1A", "Pl", true, false, 'S', 0, 0},
      {"O1", "Pl", true, false, 'S', 0, 0},    {"4", "Pl", true, false, 'S', 0, 0},
  };
  for (const Case& c : cases) {
    const Combatant a = combatant("A", c.action);
    const Combatant d = combatant("D", "5A", c.armor);
    const CriticalChoice ch = chooseCritical(a, d, c.secondary, c.merp);
    EXPECT_EQ(ch.type, c.type) << c.action << " " << c.armor;
    EXPECT_EQ(ch.secondaryType, c.secondaryType) << c.action << " " << c.armor;
    EXPECT_EQ(ch.armourAdjustment, c.armour) << c.action << " " << c.armor << " merp " << c.merp;
  }

  Combatant fighter = combatant("A", "5A");
  setText(fighter.meleeCrit, "PS");
  setText(fighter.missileCrit, "C");
  setText(fighter.thrownCrit, "Ps");
  const Combatant d = combatant("D", "5A");
  EXPECT_EQ(chooseCritical(fighter, d, false, true).type, 'P');
  EXPECT_EQ(chooseCritical(fighter, d, false, true).secondaryType, 'S');
  EXPECT_EQ(chooseCritical(fighter, d, true, true).type, 'S');
  // On its secondary pass a weapon reports no further type, unlike "1L" and "1I" above, which
  // still name theirs.
  EXPECT_EQ(chooseCritical(fighter, d, true, true).secondaryType, 0);
  setText(fighter.action, "2A");
  EXPECT_EQ(chooseCritical(fighter, d, false, true).type, 'C');
  EXPECT_EQ(chooseCritical(fighter, d, false, true).secondaryType, 0);
  setText(fighter.action, "O3");
  // The letter's case is kept because it carries a meaning: a lower-case second letter lowers the
  // severity of the secondary.
  EXPECT_EQ(chooseCritical(fighter, d, false, true).secondaryType, 's');
}

TEST(AttackRulesCritical, LookupAddsRowEffectsAndRepeatsOnEveryPass) {
  const TableSet tables = tablesOf({{"CS", "CS"}});
  Combatant a = combatant("A", "5A");
  setText(a.meleeCrit, "S");
  const Combatant d = combatant("D", "5A");
  AttackResult r;
  r.critLetter[0] = 'C';
  r.critRoll = 70;
  r.hits = 4;
  // The table code is 'C' followed by the critical type, here "CS". Severity C leaves 70 as it is,
  // and that row adds 3 hits to the 4 already there.
  const CritOutcome out = resolveCritRoll(r, a, d, SystemConfig{}, tables);
  EXPECT_EQ(out.status, 1);
  EXPECT_EQ(out.message, "Slash 51-80: staggering blow.");
  EXPECT_FALSE(out.openSecondary);
  EXPECT_EQ(r.hits, 7);
  EXPECT_EQ(r.activityPenalty, 10);
  EXPECT_EQ(r.bleeding, 1);
  EXPECT_EQ(r.stun, 1);
  EXPECT_EQ(r.critRoll, 70);

  // A pass adds its row to what is in the result without regard to earlier passes, so the same
  // roll run twice counts twice: 7 + 3 hits and a second point of stun.
  resolveCritRoll(r, a, d, SystemConfig{}, tables);
  EXPECT_EQ(r.hits, 10);
  EXPECT_EQ(r.stun, 2);

  // Severity D turns 95 into 105: the killing row deals the defender's maxHits.
  AttackResult kill;
  kill.critLetter[0] = 'D';
  kill.critRoll = 95;
  const CritOutcome k = resolveCritRoll(kill, a, d, SystemConfig{}, tables);
  EXPECT_TRUE(k.maxHitsBeep);
  EXPECT_EQ(kill.hits, d.maxHits);
  // The adjusted roll replaces the typed one, so another pass over this result would start from
  // 105 and adjust again.
  EXPECT_EQ(kill.critRoll, 105);
}

TEST(AttackRulesCritical, MissingTableZeroesTheRollAndNoActionDoesNothing) {
  const TableSet none;
  Combatant a = combatant("A", "5A");
  setText(a.meleeCrit, "S");
  const Combatant d = combatant("D", "5A");
  AttackResult r;
  r.critLetter[0] = 'E';
  r.critRoll = 88;
  r.hits = 3;
  const CritOutcome out = resolveCritRoll(r, a, d, SystemConfig{}, none);
  // Unlike resolveAttackTotal, a missing critical table still gives status 1. Here 0 is kept for
  // an attacker without an action, whose roll stays untouched below.
  EXPECT_EQ(out.status, 1);
  EXPECT_EQ(out.missingTable, "CS");
  EXPECT_EQ(r.critRoll, 0);
  EXPECT_EQ(r.hits, 3);
  r.critLetter[0] = 0;  // ^F over the read-only field: nothing to look up
  EXPECT_EQ(resolveCritRoll(r, a, d, SystemConfig{}, none).missingTable, "");

  const Combatant idle = combatant("I", "");
  r.critRoll = 50;
  EXPECT_EQ(resolveCritRoll(r, idle, d, SystemConfig{}, none).status, 0);
  EXPECT_EQ(r.critRoll, 50);
}

// ^F runs the "Crit " check even while the field is read-only, so an
// attack that found no critical reaches it with an empty severity.
TEST(AttackRulesCritical, NoSeverityLetterAddsNoCritical) {
  const TableSet tables = tablesOf({{"CS", "CS"}, {"CP", "CP"}});
  Combatant a = combatant("A", "5A");
  setText(a.meleeCrit, "PS");
  const Combatant d = combatant("D", "5A");
  // An empty severity does not shift the roll, so 70 and 110 would go to the table unchanged. The
  // missing letter itself has to keep the row's effects, and the secondary that "PS" could open,
  // out of the result.
  for (int roll : {70, 110}) {
    AttackResult r;
    r.hits = 5;
    r.critRoll = static_cast<int16_t>(roll);
    const CritOutcome out = resolveCritRoll(r, a, d, SystemConfig{}, tables);
    EXPECT_EQ(out.status, 1) << roll;
    EXPECT_EQ(r.hits, 5) << roll;
    EXPECT_EQ(r.activityPenalty, 0) << roll;
    EXPECT_EQ(r.bleeding, 0) << roll;
    EXPECT_EQ(r.stun, 0) << roll;
    EXPECT_EQ(out.message, "") << roll;
    EXPECT_FALSE(out.maxHitsBeep) << roll;
    EXPECT_FALSE(out.openSecondary) << roll;
  }
}

// A capital second letter passes the severity on, C to C, and a lower-case one drops it two
// letters, C to A and 'e' to 'c'. With a single-letter code even severity E opens nothing.
TEST(AttackRulesSecondary, WeaponSecondaryKeepsOrLowersTheLevelAndNeedsAboveB) {
  const TableSet tables = tablesOf({{"CP", "CP"}, {"CS", "CS"}});
  const Combatant d = combatant("D", "5A");
  struct Case {
    const char* crit;
    char primary;
    bool opens;
    char secondary;
  } cases[] = {
      {"PS", 'C', true, 'C'}, {"Ps", 'C', true, 'A'}, {"PS", 'B', false, 0}, {"PS", 'A', false, 0},
      {"PS", 'T', true, 'T'}, {"Ps", 'e', true, 'c'}, {"P", 'E', false, 0},
  };
  for (const Case& c : cases) {
    Combatant a = combatant("A", "5A");
    setText(a.meleeCrit, c.crit);
    AttackResult r;
    r.critLetter[0] = c.primary;
    r.critRoll = 50;
    const CritOutcome out = resolveCritRoll(r, a, d, SystemConfig{}, tables);
    EXPECT_EQ(out.openSecondary, c.opens) << c.crit << " " << c.primary;
    // The flag left in the result is what makes the next resolveCritRoll call a secondary pass, so
    // it has to agree with the openSecondary just returned.
    EXPECT_EQ(r.secondaryActive, c.opens ? 1 : 0) << c.crit << " " << c.primary;
    EXPECT_EQ(r.secondary.critLetter[0], c.secondary) << c.crit << " " << c.primary;
    EXPECT_EQ(r.secondary.critRoll, 0) << "a weapon's secondary roll is typed";
  }
}

TEST(AttackRulesSecondary, SecondaryPassUsesItsOwnFieldsThenJoinsThePrimary) {
  const TableSet tables = tablesOf({{"CP", "CP"}, {"CS", "CS"}});
  Combatant a = combatant("A", "5A");
  setText(a.meleeCrit, "PS");
  const Combatant d = combatant("D", "5A");
  AttackResult r;
  r.critLetter[0] = 'C';
  r.critRoll = 90;
  // Without an open secondary the next call would be another primary pass and the comparisons
  // below would mean nothing, so the test stops here.
  ASSERT_TRUE(resolveCritRoll(r, a, d, SystemConfig{}, tables).openSecondary);
  const AttackResult afterPrimary = r;

  r.secondary.critRoll = 70;  // typed into the secondary form
  const CritOutcome sec = resolveCritRoll(r, a, d, SystemConfig{}, tables);
  EXPECT_FALSE(sec.openSecondary);
  EXPECT_EQ(sec.message, "Slash 51-80: staggering blow.");
  EXPECT_EQ(r.secondary.hits, 3);
  EXPECT_EQ(r.secondary.stun, 1);
  EXPECT_EQ(r.hits, afterPrimary.hits) << "the primary waits for the form to close";

  combineSecondary(r);
  EXPECT_EQ(r.hits, afterPrimary.hits + 3);
  EXPECT_EQ(r.activityPenalty, afterPrimary.activityPenalty + 10);
  EXPECT_EQ(r.bleeding, afterPrimary.bleeding + 1);
  // Hits, penalty and bleeding are summed when the two join, but stun takes the larger of the two
  // values.
  EXPECT_EQ(r.stun, std::max<int16_t>(afterPrimary.stun, 1));
}

TEST(AttackRulesSecondary, IceBoltSecondaryStartsTwoLevelsDownFromTheAdjustedRoll) {
  const TableSet tables = tablesOf({{"CI", "CI"}, {"CO", "CO"}});
  const Combatant caster = combatant("Mage", "1I");
  const Combatant plated = combatant("Orc", "5A", "Pl");
  // A default SystemConfig has merp switched on, which is why the plate adjustment of -5 shows in
  // the rolls below.
  SystemConfig merp;
  AttackResult r;
  r.critLetter[0] = 'D';
  r.critRoll = 60;
  ASSERT_TRUE(resolveCritRoll(r, caster, plated, merp, tables).openSecondary);
  EXPECT_EQ(r.critRoll, 65);  // 60 - 5 for plate + 10 for D
  EXPECT_EQ(r.hits, 33);
  EXPECT_EQ(r.secondary.critLetter[0], 'B');
  // A spell's secondary is given the adjusted primary roll, where a weapon's starts at 0 and waits
  // to be typed.
  EXPECT_EQ(r.secondary.critRoll, 65);

  // The secondary pass adjusts that roll again: -5 plate, -10 for B.
  resolveCritRoll(r, caster, plated, merp, tables);
  EXPECT_EQ(r.secondary.critRoll, 50);

  SystemConfig noMerp;
  noMerp.merp = 0;
  AttackResult plain;
  plain.critLetter[0] = 'D';
  plain.critRoll = 60;
  resolveCritRoll(plain, caster, plated, noMerp, tables);
  // With merp off the plate counts for nothing: 60 + 10 for D.
  EXPECT_EQ(plain.critRoll, 70);
}

// The form opens four rows below the line up to row 12 and four rows above it from row 13 on, so
// 12 gives 16 and 13 gives 9.
TEST(AttackRulesSecondary, FormOpensBelowTheLineUntilRow12ThenAbove) {
  EXPECT_EQ(secondaryCritFormRow(1), 5);
  EXPECT_EQ(secondaryCritFormRow(12), 16);
  EXPECT_EQ(secondaryCritFormRow(13), 9);
  EXPECT_EQ(secondaryCritFormRow(17), 13);
}

TEST(AttackRulesSecondary, LowerSeverityAndTheAboveBRule) {
  EXPECT_EQ(lowerSeverity('C', 2), 'A');
  // Lowering keeps the case of the letter.
  EXPECT_EQ(lowerSeverity('e', 2), 'c');
  // The expected answers match a plain character comparison with 'B' in ASCII. That is why T
  // passes, and why 'a' passes although 'A' does not.
  for (char c : {'C', 'D', 'E', 'T', 'a', 'e'}) EXPECT_TRUE(severityAllowsSecondary(c)) << c;
  // The character is printed as a number because one of them is the terminator, which would not
  // show in a failure message.
  for (char c : {'A', 'B', '\0'}) EXPECT_FALSE(severityAllowsSecondary(c)) << int(c);
}
