/*
 * Checks how a combatant's two-character action code is turned into an initiative, an offensive
 * bonus and defence values, and how initiative is rolled. Almost every case starts from the same
 * fully armed record and changes just the code or the few fields under test. The bonus functions
 * return a number and also write defence results into the record they are given, so the tests read
 * both. Modifiers come from a separate combat state and reach a combatant through a one-character
 * id.
 */
#include "round/action_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "rules/dice.h"

namespace {

// The three Init values differ from one another, as do the three OBs, so a result shows which
// weapon was read. Hits start at the maximum, which keeps the low-hits penalty out unless a test
// lowers them.
Combatant armed(const char* action) {
  Combatant c{};
  std::strcpy(c.name, "Hero");
  std::strcpy(c.meleeWeapon, "1E");
  c.meleeInit = 4;
  c.missileInit = 6;
  c.thrownInit = 7;
  c.meleeOb = 50;
  c.missileOb = 40;
  c.thrownOb = 30;
  c.baseDb = 20;
  c.shieldDb = 25;
  c.maxHits = 40;
  c.curHits = 40;
  // Copies no terminator; after a shorter code the zero bytes from the value-initialised record
  // remain.
  std::memcpy(c.action, action, std::min<size_t>(std::strlen(action), 2));
  return c;
}

// Overwrites the entry at index record, so a test with several modifiers must give each its own
// index.
void addModifier(CombatState& state, int record, const char* types, const char* ids,
                 int16_t bonus) {
  Modifier& m = state.modifiers[static_cast<size_t>(record)];
  std::strcpy(m.types, types);
  std::strcpy(m.ids, ids);
  m.bonus = bonus;
  m.rounds = 2;
}

struct InitCase {
  const char* action;
  int16_t expected;
};

TEST(ActionRulesInitiative, EveryCodeOfTheListsAndTheOpportunityCodes) {
  const InitCase cases[] = {
      // "[ Action ]" and "[ Stun Act ]"
      {"5A", 4}, {"2A", 6}, {"2L", 2}, {"1A", 3}, {"1C", 3}, {"3A", 7}, {"4", 5},
      {"7", 7}, {"6", 5}, {"5P", 4}, {"9", 4}, {"2P", 4}, {"O", 9}, {"IN", 9}, {"0", 9},
      // casts
      {"1O", 3}, {"1R", 3}, {"1S", 3}, {"1W", 3}, {"1I", 3}, {"1F", 3}, {"1L", 3},
      // opportunity actions, phase digit or "O" first
      {"O2", 6}, {"52", 6}, {"O3", 7}, {"93", 7}, {"O5", 4}, {"25", 4}, {"O1", 3},
      {"OA", 3}, {"OS", 3}, {"OL", 9}, {"O6", 9}, {"56", 4}, {"46", 5},
      // typed by hand: second character unknown, the first decides
      {"XY", 9}, {"4Z", 5}, {"7Q", 7},
  };
  // A known second character wins over the first: "52" gives the missile Init 6, while "56" falls
  // back to its 5 and gives the melee Init 4.
  for (const InitCase& k : cases) {
    const Combatant c = armed(k.action);
    EXPECT_EQ(baseInitiative(c), k.expected) << "action \"" << k.action << "\"";
  }
}

TEST(ActionRulesInitiative, WeaponsWithoutObOrInitFallBackToNine) {
  Combatant c = armed("");
  EXPECT_EQ(baseInitiative(c), 4);
  c.meleeInit = 0;
  EXPECT_EQ(baseInitiative(c), 9) << "empty action, no melee Init";
  // missileInit is still 6 here, so reading the wrong weapon would give 6 and not 9.
  std::strcpy(c.action, "2P");
  EXPECT_EQ(baseInitiative(c), 9) << "missile parry uses the melee Init";

  const InitCase noOb[] = {{"5A", 9}, {"5P", 9}, {"9", 9}, {"2A", 9}, {"O2", 9}, {"3A", 9}};
  for (const InitCase& k : noOb) {
    Combatant w = armed(k.action);
    // The Init values stay set, so the 9 comes from the missing OB alone.
    w.meleeOb = w.missileOb = w.thrownOb = 0;
    EXPECT_EQ(baseInitiative(w), k.expected) << "no OB, action " << k.action;
  }
  for (const char* code : {"2A", "3A", "5A", "O5"}) {
    Combatant w = armed(code);
    w.meleeInit = w.missileInit = w.thrownInit = 0;
    EXPECT_EQ(baseInitiative(w), 9) << "no Init, action " << code;
  }
  // A fixed initiative (above 10) is passed through unchanged.
  Combatant heavy = armed("5A");
  heavy.meleeInit = 25;
  EXPECT_EQ(baseInitiative(heavy), 25);
}

struct ObCase {
  const char* action;
  int16_t ob;
  bool shield;
};

TEST(ActionRulesOb, TheActionChoosesTheWeaponAndTheShield) {
  const ObCase cases[] = {
      {"", 50, false},  {"5A", 50, true}, {"5P", 50, true},  {"9", 50, true},
      {"0", 50, true},  {"IN", 50, true}, {"2A", 40, false}, {"2L", 40, false},
      {"2P", 40, false}, {"3A", 30, true}, {"1A", 50, false}, {"1C", 50, false},
      {"4", 50, false}, {"6", 50, false}, {"7", 50, false},  {"O1", 0, false},
      {"51", 0, false}, {"O2", 40, false}, {"52", 40, false}, {"O3", 30, true},
      {"O5", 50, true}, {"25", 50, true}, {"OS", 50, false}, {"O6", 50, false},
  };
  for (const ObCase& k : cases) {
    Roster roster{};
    roster[3] = armed(k.action);
    CombatState state;
    EXPECT_EQ(actionOb(roster, state, 3), k.ob) << "action \"" << k.action << "\"";
    // The shield bonus is a side effect of actionOb; each case has a fresh roster, so no 25 can be
    // left from the one before.
    EXPECT_EQ(roster[3].roundShieldDb, k.shield ? 25 : 0) << "action \"" << k.action << "\"";
    EXPECT_EQ(roster[3].curDb, 20);
  }
}

TEST(ActionRulesOb, ShieldOnlyWithOneHandedWeaponsAndIdleSetsCurOb) {
  Roster roster{};
  roster[0] = armed("5A");
  std::strcpy(roster[0].meleeWeapon, "2H");
  CombatState state;
  EXPECT_EQ(actionOb(roster, state, 0), 50);
  EXPECT_EQ(roster[0].roundShieldDb, 0);
  std::strcpy(roster[0].action, "3A");
  actionOb(roster, state, 0);
  EXPECT_EQ(roster[0].roundShieldDb, 25) << "thrown weapons always allow the shield";

  roster[1] = armed("0");
  roster[1].curOb = 7;
  actionOb(roster, state, 1);
  EXPECT_EQ(roster[1].curOb, 50);
  roster[1] = armed("5A");
  // The 7 is a marker that differs from the computed 50, so an unwanted write would show.
  roster[1].curOb = 7;
  actionOb(roster, state, 1);
  EXPECT_EQ(roster[1].curOb, 7) << "only \"0\" and \"I\" touch curOb";
}

TEST(ActionRulesOb, DefenceModifiersCountForTheNamedCombatantOnly) {
  Roster roster{};
  roster[0] = armed("5A");
  roster[10] = armed("5A");
  CombatState state;
  // Ids run from 0 to 9 and then on from A, so "A" is record 10. Record 0 gets 20 - 5 = 15, and
  // record 10 gets 20 + 15 - 5 = 30.
  addModifier(state, 0, "D", "A", 15);
  addModifier(state, 1, "AD", "0A", -5);
  actionOb(roster, state, 0);
  actionOb(roster, state, 10);
  EXPECT_EQ(roster[0].curDb, 15);
  EXPECT_EQ(roster[10].curDb, 30);
}

TEST(ActionRulesCurrentOb, PenaltiesModifiersHalfHitsAndStun) {
  struct Case {
    int16_t actPen, curHits, stunned, attackMod;
    int16_t expected;
  };
  const Case cases[] = {
      {0, 40, 0, 0, 50},    // full OB
      {10, 40, 0, 0, 40},   // activity penalty
      {0, 40, 0, 12, 62},   // attack modifier
      {0, 20, 0, 0, 50},    // exactly half hits: no penalty
      {0, 19, 0, 0, 30},    // below half hits
      {0, 40, 1, 0, 25},    // stunned halves
      {15, 19, 2, 0, 7},    // 50-15-20 = 15, halved to 7
      {85, 40, 1, 0, -17},  // -35 halved toward zero
  };
  // The stun value 2 halves only once: 15 becomes 7, where halving twice would give 3.
  for (const Case& k : cases) {
    Roster roster{};
    roster[12] = armed("5A");
    roster[12].actPen = k.actPen;
    roster[12].curHits = k.curHits;
    roster[12].stunned = k.stunned;
    CombatState state;
    // Id C is record 12. Entries 0 to 3 stay at their defaults, so the modifier must be found
    // behind unused ones.
    if (k.attackMod) addModifier(state, 4, "A", "C", k.attackMod);
    EXPECT_EQ(currentOb(roster, state, 12), k.expected)
        << "actPen " << k.actPen << " hits " << k.curHits << " stun " << k.stunned;
  }
}

TEST(ActionRulesCurrentOb, RecordOutsideTheRosterMatchesNoModifier) {
  Combatant templ = armed("2A");
  CombatState state;
  // A match would show in both results, as 40 + 30 = 70 and 20 + 30 = 50.
  addModifier(state, 0, "AD", "UV", 30);
  EXPECT_EQ(currentOb(templ, state, kQuickAddSlot), 40);
  EXPECT_EQ(templ.curDb, 20);
}

TEST(ActionRulesRoll, InitiativeRollsOneToTenTimesTheWeight) {
  RandomState r;
  seedRandom(r, 1000000);
  std::set<int16_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const int16_t v = rollInitiative(r, 5);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 50);
    seen.insert(v);
  }
  // Weight 5 must reach every value from 1 to 50, which a ten-sided roll multiplied by 5 could
  // not: it gives only ten values. The fixed seed keeps the outcome repeatable.
  EXPECT_EQ(seen.size(), 50u);
  RandomState a, b;
  seedRandom(a, 42);
  seedRandom(b, 42);
  // Two states with the same seed are needed because a roll advances its state; equal results show
  // a single roll of a 30-sided die.
  EXPECT_EQ(rollInitiative(a, 3), rollDie(b, 30));
}

}  // namespace
