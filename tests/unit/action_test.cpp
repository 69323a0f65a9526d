/*
 * Checks the round's action rules by building small rosters in memory, calling the rule functions
 * and comparing both what they return and what they write back into the records. A short action
 * code drives nearly all of it: it selects the base initiative, the offensive bonus and shield,
 * the order on the action pages, the accepted targets and the settled initiative. Party slots
 * start at 0 and are addressed by digits, monster slots start at 10 and are addressed by letters
 * from A. Several functions change the Combatant they receive, so tests rebuild or copy records
 * between cases.
 */
#include "round/action.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "rules/dice.h"

namespace {

// Each weapon gets its own initiative (4, 6, 7) and OB (50, 40, 30), so a result alone tells which
// weapon the rule picked. The value-initialised record and the two-byte copy limit keep the last
// byte of the action field zero, which terminates even a full two-character code.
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
  std::memcpy(c.action, action, std::min<size_t>(std::strlen(action), 2));
  return c;
}

// Fills one modifier record, so two modifiers in the same state need different record indexes or
// the second overwrites the first. The types string names the figures the bonus applies to, and
// the ids string names combatants by their target character: "0A" covers slots 0 and 10.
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

// The table pins which character wins. In "25" the second character is an act digit, so the melee
// value 4 is expected instead of the missile 6. In "56" and "46" the 6 does not decide and the
// first character gives 4 and 5, while "O6" has no deciding character and falls to 9.
TEST(ActionRulesInitiative, EveryCodeOfTheListsAndTheOpportunityCodes) {
  const InitCase cases[] = {
      // "[ Action ]" and "[ Stun Act ]"
      {"5A", 4},
      {"2A", 6},
      {"2L", 2},
      {"1A", 3},
      {"1C", 3},
      {"3A", 7},
      {"4", 5},
      {"7", 7},
      {"6", 5},
      {"5P", 4},
      {"9", 4},
      {"2P", 4},
      {"O", 9},
      {"IN", 9},
      {"0", 9},
      // casts
      {"1O", 3},
      {"1R", 3},
      {"1S", 3},
      {"1W", 3},
      {"1I", 3},
      {"1F", 3},
      {"1L", 3},
      // opportunity actions, phase digit or "O" first
      {"O2", 6},
      {"52", 6},
      {"O3", 7},
      {"93", 7},
      {"O5", 4},
      {"25", 4},
      {"O1", 3},
      {"OA", 3},
      {"OS", 3},
      {"OL", 9},
      {"O6", 9},
      {"56", 4},
      {"46", 5},
      // typed by hand: second character unknown, the first decides
      {"XY", 9},
      {"4Z", 5},
      {"7Q", 7},
  };
  for (const InitCase& k : cases) {
    const Combatant c = armed(k.action);
    EXPECT_EQ(baseInitiative(c), k.expected) << "action \"" << k.action << "\"";
  }
}

// A weapon needs both a nonzero OB and a nonzero initiative before its own value counts; lacking
// either one gives 9. The empty action reads the melee weapon, as "5A" does, so clearing meleeInit
// moves it from 4 to 9.
TEST(ActionRulesInitiative, WeaponsWithoutObOrInitFallBackToNine) {
  Combatant c = armed("");
  EXPECT_EQ(baseInitiative(c), 4);
  c.meleeInit = 0;
  EXPECT_EQ(baseInitiative(c), 9) << "empty action, no melee Init";
  std::strcpy(c.action, "2P");
  EXPECT_EQ(baseInitiative(c), 9) << "missile parry uses the melee Init";

  // Clearing all three OBs at once makes the expected 9 independent of which weapon the code
  // selects, and the initiatives stay set so that the OB is the sole cause.
  const InitCase noOb[] = {{"5A", 9}, {"5P", 9}, {"9", 9}, {"2A", 9}, {"O2", 9}, {"3A", 9}};
  for (const InitCase& k : noOb) {
    Combatant w = armed(k.action);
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

// The shield flag says whether the action leaves the shield usable: true expects the full shieldDb
// of 25 in roundShieldDb, false expects 0.
struct ObCase {
  const char* action;
  int16_t ob;
  bool shield;
};

// Codes that look alike part ways here. The empty action has the melee OB but no shield, while "0"
// has both. "1A" reports the melee OB of 50, yet the opportunity forms "O1" and "51" report 0. The
// shield bonus goes to its own field, so curDb stays at the base 20 in all cases.
TEST(ActionRulesOb, TheActionChoosesTheWeaponAndTheShield) {
  const ObCase cases[] = {
      {"", 50, false},   {"5A", 50, true},  {"5P", 50, true},  {"9", 50, true},   {"0", 50, true},
      {"IN", 50, true},  {"2A", 40, false}, {"2L", 40, false}, {"2P", 40, false}, {"3A", 30, true},
      {"1A", 50, false}, {"1C", 50, false}, {"4", 50, false},  {"6", 50, false},  {"7", 50, false},
      {"O1", 0, false},  {"51", 0, false},  {"O2", 40, false}, {"52", 40, false}, {"O3", 30, true},
      {"O5", 50, true},  {"25", 50, true},  {"OS", 50, false}, {"O6", 50, false},
  };
  for (const ObCase& k : cases) {
    Roster roster{};
    roster[3] = armed(k.action);
    CombatState state;
    EXPECT_EQ(actionOb(roster, state, 3), k.ob) << "action \"" << k.action << "\"";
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
  // The two-handed melee weapon is still in the record; changing just the action is enough to
  // bring the shield back.
  std::strcpy(roster[0].action, "3A");
  actionOb(roster, state, 0);
  EXPECT_EQ(roster[0].roundShieldDb, 25) << "thrown weapons always allow the shield";

  roster[1] = armed("0");
  // The 7 is a marker that differs from every OB in the record, so it shows whether the call wrote
  // curOb: the idle code replaces it with 50, the attack code leaves it alone although the
  // function still returns a value.
  roster[1].curOb = 7;
  actionOb(roster, state, 1);
  EXPECT_EQ(roster[1].curOb, 50);
  roster[1] = armed("5A");
  roster[1].curOb = 7;
  actionOb(roster, state, 1);
  EXPECT_EQ(roster[1].curOb, 7) << "only \"0\" and \"I\" touch curOb";
}

// Slot 0 is named by the second record only, giving 20 - 5 = 15. Slot 10, letter A, is named by
// both, giving 20 + 15 - 5 = 30. This shows that records add up and that a D anywhere in the types
// string is enough.
TEST(ActionRulesOb, DefenceModifiersCountForTheNamedCombatantOnly) {
  Roster roster{};
  roster[0] = armed("5A");
  roster[10] = armed("5A");
  CombatState state;
  addModifier(state, 0, "D", "A", 15);
  addModifier(state, 1, "AD", "0A", -5);
  actionOb(roster, state, 0);
  actionOb(roster, state, 10);
  EXPECT_EQ(roster[0].curDb, 15);
  EXPECT_EQ(roster[10].curDb, 30);
}

// Order matters in this calculation: activity penalty, attack modifier and the 20 for being below
// half hits are summed first, and stun halves the result last. A stun count of 2 still halves just
// once. Halving uses integer division, which drops the fraction toward zero.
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
  for (const Case& k : cases) {
    Roster roster{};
    roster[12] = armed("5A");
    roster[12].actPen = k.actPen;
    roster[12].curHits = k.curHits;
    roster[12].stunned = k.stunned;
    CombatState state;
    if (k.attackMod) addModifier(state, 4, "A", "C", k.attackMod);
    EXPECT_EQ(currentOb(roster, state, 12), k.expected)
        << "actPen " << k.actPen << " hits " << k.curHits << " stun " << k.stunned;
  }
}

// Takes a single record instead of a roster. The modifier is addressed to the letters U and V and
// carries both type letters, so the missile OB of 40 and the defence of 20 must come out without
// its 30.
TEST(ActionRulesCurrentOb, RecordOutsideTheRosterMatchesNoModifier) {
  Combatant templ = armed("2A");
  CombatState state;
  addModifier(state, 0, "AD", "UV", 30);
  EXPECT_EQ(currentOb(templ, state, kQuickAddSlot), 40);
  EXPECT_EQ(templ.curDb, 20);
}

// The seed is constant, so the run is repeatable, and 2000 draws are ample to reach all 50 values.
// Requiring every value rules out a ten-sided roll multiplied by the weight, which would yield
// multiples of 5 only. The second half ties the roll to one die of weight times ten sides.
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
  EXPECT_EQ(seen.size(), 50u);
  RandomState a, b;
  seedRandom(a, 42);
  seedRandom(b, 42);
  EXPECT_EQ(rollInitiative(a, 3), rollDie(b, 30));
}

// Writes just the name, hits and action and leaves other fields as they were, so callers start
// from a zeroed Roster. The name must not be empty: the page builder passes over a slot without
// one even if its hits are positive.
void put(Roster& roster, int slot, const char* action, int16_t hits = 30) {
  Combatant& c = roster[slot];
  std::strcpy(c.name, "X");
  c.maxHits = 30;
  c.curHits = hits;
  std::memset(c.action, 0, sizeof c.action);
  std::strncpy(c.action, action, 2);
}

// Keeps only the first p.rows entries of each page, so whatever the unused slots hold does not
// affect a comparison.
std::vector<std::vector<int>> pageSlots(const std::vector<ActionPage>& pages) {
  std::vector<std::vector<int>> out;
  for (const ActionPage& p : pages) out.emplace_back(p.slots.begin(), p.slots.begin() + p.rows);
  return out;
}

// Reads at most size bytes, which makes it usable on record fields that are full and have no
// terminator.
std::string text(const char* field, size_t size) {
  return std::string(field, strnlen(field, size));
}

// Expected order is slots 1, 4 and 7 with an action or none chosen yet, then the idle 0 and 5,
// each group in slot order. Slot 2 is left out for its "IN" code and slots 3 and 6 for hits at or
// below zero. When nobody qualifies the result has no pages at all, so calling front() on it would
// be invalid.
TEST(ActionLogicPages, ListsTheLivingActiveAndPutsIdleLast) {
  Roster roster{};
  put(roster, 0, "0");
  put(roster, 1, "5A");
  put(roster, 2, "IN");
  put(roster, 3, "6", 0);  // dead
  put(roster, 4, "", 5);   // no action yet: listed
  put(roster, 5, "0");
  put(roster, 6, "2A", -3);  // dead
  put(roster, 7, "4");
  put(roster, 8, "5A");
  roster[8].name[0] = 0;  // removed by clearing its name: stale hits do not list it
  EXPECT_EQ(pageSlots(buildActionPages(roster, 0, 9)),
            (std::vector<std::vector<int>>{{1, 4, 7, 0, 5}}));

  Roster dead{};
  put(dead, 0, "5A", 0);
  put(dead, 1, "IN");
  put(dead, 2, "0", -1);
  EXPECT_TRUE(buildActionPages(dead, 0, 9).empty());
}

// The slot range includes its end: with 21 monsters the last one sits in slot 30 and fills the
// third page alone. The heights fit rows + 3 with a minimum of 9, so 3 rows give 9, 7 give 10 and
// 10 give 13.
TEST(ActionLogicPages, MonstersComeTenToAPage) {
  struct Case {
    int monsters;
    std::vector<int> rowsPerPage;
    int firstHeight;
  };
  const Case cases[] = {
      {3, {3}, 9}, {10, {10}, 13}, {11, {10, 1}, 13}, {15, {10, 5}, 13}, {21, {10, 10, 1}, 13}};
  for (const Case& k : cases) {
    Roster roster{};
    for (int i = 0; i < k.monsters; ++i) put(roster, 10 + i, "5A");
    const auto pages = buildActionPages(roster, 10, 30);
    std::vector<int> rows;
    for (const ActionPage& p : pages) rows.push_back(p.rows);
    EXPECT_EQ(rows, k.rowsPerPage) << k.monsters << " monsters";
    EXPECT_EQ(actionWindowHeight(pages.front().rows), k.firstHeight);
    for (size_t p = 0; p < pages.size(); ++p)
      EXPECT_EQ(pages[p].slots[0], 10 + 10 * static_cast<int>(p));
  }
  EXPECT_EQ(actionWindowHeight(1), 9);
  EXPECT_EQ(actionWindowHeight(7), 10);
}

TEST(ActionLogicPages, IdleMonstersFollowEveryActionOnTheLaterPage) {
  // 15 monsters, 3 of them ("0") among the first ten slots.
  Roster roster{};
  for (int i = 0; i < 15; ++i) put(roster, 10 + i, (i == 0 || i == 4 || i == 9) ? "0" : "5A");
  // Sorting happens before the split into pages. Ordering each page separately would have put
  // slots 10, 14 and 19 at the end of the first page instead of after 23 and 24.
  EXPECT_EQ(pageSlots(buildActionPages(roster, 10, 30)),
            (std::vector<std::vector<int>>{{11, 12, 13, 15, 16, 17, 18, 20, 21, 22},
                                           {23, 24, 10, 14, 19}}));
}

// The "MA" types make one modifier count for both figures: 30 - 5 + 10 = 35 for maneuver and 60 -
// 5 + 10 = 65 for the missile OB. The stale curOb of 1 proves that the refresh writes the field,
// not merely returns a value.
TEST(ActionLogicRows, BindingRefreshesManeuverAndOb) {
  Roster roster{};
  put(roster, 10, "2A");
  Combatant& c = roster[10];
  c.maxMm = 30;
  c.actPen = 5;
  c.missileOb = 60;
  c.curOb = 1;
  CombatState state;
  Modifier& m = state.modifiers[0];
  std::strcpy(m.types, "MA");
  std::strcpy(m.ids, "A");
  m.bonus = 10;
  m.rounds = 1;
  refreshRowFigures(roster, state, 10);
  EXPECT_EQ(c.curMm, 35);
  EXPECT_EQ(c.curOb, 65);
}

// The field starts full and unterminated, so a one-character code must also clear the leftovers
// behind it. Codes are cut to two characters to leave room for the terminator, and size is set as
// a marker that a write past the field could disturb.
TEST(ActionLogicCodes, CodesStayInsideTheField) {
  Combatant c{};
  std::memcpy(c.action, "XYZ", 3);
  c.size = 'L';
  setActionCode(c.action, "O");
  EXPECT_EQ(text(c.action, 3), "O");
  EXPECT_EQ(c.action[2], 0);
  setActionCode(c.action, "5A");
  EXPECT_EQ(text(c.action, 3), "5A");
  setActionCode(c.action, "IN?");
  EXPECT_EQ(text(c.action, 3), "IN");
  EXPECT_EQ(c.size, 'L');
}

// Confirming "1C" or "2L" adds a charge, a parry halves curOb (45 to 22), and codes that need no
// opponent replace the targets with the combatant's own id, C for slot 12. Plain attacks leave all
// three alone.
TEST(ActionLogicConfirm, ChargesParryAndSelfTargeting) {
  struct Case {
    const char* action;
    int16_t charges;
    int16_t curOb;
    const char* targets;
  };
  // Record slot 12 ("C") with curOb 45, charges 1 and targets "AB".
  const Case cases[] = {
      {"1C", 2, 45, "C"},  {"2L", 2, 45, "C"},  {"5P", 1, 22, "AB"}, {"2P", 1, 22, "AB"},
      {"4", 1, 45, "C"},   {"6", 1, 45, "C"},   {"7", 1, 45, "C"},   {"9", 1, 45, "C"},
      {"0", 1, 45, "C"},   {"", 1, 45, "C"},    {"IN", 1, 45, "C"},  {"O", 1, 45, "C"},
      {"O6", 1, 45, "C"},  {"56", 1, 45, "C"},  {"5A", 1, 45, "AB"}, {"2A", 1, 45, "AB"},
      {"3A", 1, 45, "AB"}, {"1A", 1, 45, "AB"}, {"1L", 1, 45, "AB"}, {"OL", 1, 45, "AB"},
      {"52", 1, 45, "AB"}, {"O1", 1, 45, "AB"}, {"OB", 1, 45, "AB"}, {"1W", 1, 45, "AB"},
  };
  for (const Case& k : cases) {
    Combatant c{};
    std::strncpy(c.action, k.action, 2);
    c.curOb = 45;
    c.charges = 1;
    // The bytes after the terminator are filled with leftovers, because a self-target must wipe
    // the whole field and not just put a zero behind the new id.
    std::memcpy(c.targets, "AB\0\0\0\0XYZ", 9);
    applyConfirmedAction(c, 12);
    EXPECT_EQ(c.charges, k.charges) << k.action;
    EXPECT_EQ(c.curOb, k.curOb) << k.action;
    EXPECT_EQ(text(c.targets, 9), k.targets) << k.action;
    if (std::string(k.targets) == "C") {
      for (int i = 1; i < 9; ++i) EXPECT_EQ(c.targets[i], 0) << k.action << " byte " << i;
    }
  }
  // A negative OB is halved toward zero, so -7 becomes -3; a right shift would give -4.
  Combatant negative{};
  std::strcpy(negative.action, "5P");
  negative.curOb = -7;
  applyConfirmedAction(negative, 0);
  EXPECT_EQ(negative.curOb, -3);
}

// The stored text is what the field holds after the check. Blanks are squeezed out in place even
// when the list is refused, as "A 5" turning into "A5" shows.
struct TargetCase {
  int slot;
  const char* action;
  const char* typed;
  TargetVerdict verdict;
  const char* stored;
};

// One unusable id refuses the entire list; a dead or own-side target merely downgrades it to a
// warning. The characters ':' and '@' sit directly after '9' and before 'A' in ASCII, so they
// catch range checks that are off by one. Loading with "2L" accepts even a dead target without
// warning.
TEST(ActionLogicTargets, IdsAreClassifiedAndBlanksSqueezed) {
  // Party 0-2 (2 dead), monsters A, B and C (C dead), D empty.
  Roster base{};
  put(base, 0, "5A");
  put(base, 1, "5A");
  put(base, 2, "5A", 0);
  put(base, 10, "5A");
  put(base, 11, "5A");
  put(base, 12, "5A", -4);
  const TargetCase cases[] = {
      {0, "5A", "A", TargetVerdict::Accept, "A"},
      {0, "5A", "A B", TargetVerdict::Accept, "AB"},
      {0, "5A", " A  B  ", TargetVerdict::Accept, "AB"},
      {0, "5A", "AB      ", TargetVerdict::Accept, "AB"},
      {0, "5A", "Z", TargetVerdict::Refuse, "Z"},
      {0, "5A", "a", TargetVerdict::Refuse, "a"},
      {0, "5A", "A:", TargetVerdict::Refuse, "A:"},
      {0, "5A", "A@", TargetVerdict::Refuse, "A@"},
      {0, "5A", "D", TargetVerdict::Refuse, "D"},     // empty slot
      {0, "5A", "A 5", TargetVerdict::Refuse, "A5"},  // empty party slot
      {0, "5A", "1", TargetVerdict::AcceptWithWarning, "1"},
      {0, "5A", "C", TargetVerdict::AcceptWithWarning, "C"},  // dead
      {0, "5A", "AC", TargetVerdict::AcceptWithWarning, "AC"},
      {0, "4", "0", TargetVerdict::Accept, "0"},  // own side, not an attack
      {0, "5P", "1", TargetVerdict::Accept, "1"},
      {0, "5P", "2", TargetVerdict::AcceptWithWarning, "2"},  // dead, own side
      {0, "1S", "1", TargetVerdict::AcceptWithWarning, "1"},
      {0, "1C", "1", TargetVerdict::Accept, "1"},
      {0, "2L", "0", TargetVerdict::Accept, "0"},  // loading targets itself, no beep
      {0, "2L", "C", TargetVerdict::Accept, "C"},
      {0, "2B", "1", TargetVerdict::AcceptWithWarning, "1"},
      {10, "5A", "B", TargetVerdict::AcceptWithWarning, "B"},
      {10, "5A", "0 1", TargetVerdict::Accept, "01"},
      {10, "OA", "AB", TargetVerdict::AcceptWithWarning, "AB"},
      {10, "O5", "B", TargetVerdict::Accept, "B"},  // act digit: no side warning
  };
  for (const TargetCase& k : cases) {
    Roster roster = base;
    Combatant& c = roster[k.slot];
    std::memset(c.action, 0, sizeof c.action);
    std::strncpy(c.action, k.action, 2);
    std::memset(c.targets, 0, sizeof c.targets);
    std::strncpy(c.targets, k.typed, 8);
    EXPECT_EQ(checkTargetList(roster, k.slot), k.verdict)
        << "slot " << k.slot << " action " << k.action << " targets '" << k.typed << "'";
    EXPECT_EQ(text(c.targets, 9), k.stored) << "targets '" << k.typed << "'";
  }
}

// The initiative of 7 is a marker. An empty list is accepted for actions that need no target, and
// for opportunity codes without an act digit it also sets curInit to 0. Codes starting with O do
// this even with an act, as "O5" does, whereas "52" is refused and keeps 7.
TEST(ActionLogicTargets, EmptyEffectsNeedAnActionWithoutTarget) {
  struct Case {
    const char* action;
    TargetVerdict verdict;
    int16_t curInit;
  };
  const Case cases[] = {
      {"", TargetVerdict::Accept, 7},          {"4", TargetVerdict::Accept, 7},
      {"1C", TargetVerdict::Accept, 7},        {"O", TargetVerdict::Accept, 0},
      {"O5", TargetVerdict::Accept, 0},        {"OS", TargetVerdict::Accept, 0},
      {"5A", TargetVerdict::RefuseQuietly, 7}, {"2L", TargetVerdict::RefuseQuietly, 7},
      {"5P", TargetVerdict::RefuseQuietly, 7}, {"52", TargetVerdict::RefuseQuietly, 7},
  };
  for (const Case& k : cases) {
    Roster roster{};
    put(roster, 3, k.action);
    roster[3].curInit = 7;
    EXPECT_EQ(checkTargetList(roster, 3), k.verdict) << k.action;
    EXPECT_EQ(roster[3].curInit, k.curInit) << k.action;
  }
}

// Nine bytes are copied, so the field has no terminator. Squeezing the blank leaves eight ids and
// frees the last byte for the zero.
TEST(ActionLogicTargets, AFullUnterminatedFieldIsReadWithinItsNineBytes) {
  Roster roster{};
  put(roster, 0, "5A");
  put(roster, 10, "5A");
  std::memcpy(roster[0].targets, "AAAA AAAA", 9);
  std::memcpy(roster[0].action, "5A", 2);
  roster[0].action[2] = 'Q';  // neighbour byte must not be read as a target
  EXPECT_EQ(checkTargetList(roster, 0), TargetVerdict::Accept);
  EXPECT_EQ(text(roster[0].targets, 9), "AAAAAAAA");
  EXPECT_EQ(roster[0].targets[8], 0);
}

// The initSet flag keeps the first result: after "6" gives 5, switching to "7" does not change it.
// Clearing the flag allows a new value, here 7 + 15 because 19 hits are below half of 40. Idle
// codes and disabled initiatives write 0 even though the copied flag is set.
TEST(ActionLogicInitiative, FixedOncePerRoundByTheFirstChoice) {
  SystemConfig on;
  on.useInitiatives = 1;
  SystemConfig off;
  RandomState random;
  seedRandom(random, 5000);

  Combatant party{};
  party.maxHits = 40;
  party.curHits = 40;
  std::strcpy(party.action, "6");
  settleInitiative(party, false, on, random);
  EXPECT_EQ(party.curInit, 5);
  EXPECT_EQ(party.initSet, 1);
  std::strcpy(party.action, "7");
  settleInitiative(party, false, on, random);
  EXPECT_EQ(party.curInit, 5) << "the first choice of the round is kept";

  party.initSet = 0;
  party.curHits = 19;
  settleInitiative(party, false, on, random);
  EXPECT_EQ(party.curInit, 22) << "7 plus 15 below half hits";

  for (const char* idle : {"0", "IN", ""}) {
    Combatant c = party;
    std::memset(c.action, 0, 3);
    std::strncpy(c.action, idle, 2);
    c.curInit = 9;
    settleInitiative(c, false, on, random);
    EXPECT_EQ(c.curInit, 0) << idle;
  }
  Combatant noInit = party;
  noInit.curInit = 9;
  settleInitiative(noInit, true, off, random);
  EXPECT_EQ(noInit.curInit, 0);
}

TEST(ActionLogicInitiative, AnActionChosenAfterAnIdleOneStillGetsAnInitiative) {
  // "None" (or a waiting opportunity action) leaves 0, which keeps a
  // combatant out of the order: a real action chosen later in the round
  // must not inherit it.
  SystemConfig on;
  on.useInitiatives = 1;
  RandomState random;
  seedRandom(random, 5000);
  Combatant c{};
  c.maxHits = 40;
  c.curHits = 40;
  c.meleeOb = 50;
  c.meleeInit = 4;
  std::strcpy(c.action, "6");
  settleInitiative(c, false, on, random);
  EXPECT_EQ(c.curInit, 5);
  std::strcpy(c.action, "0");
  settleInitiative(c, false, on, random);
  EXPECT_EQ(c.curInit, 0);
  std::strcpy(c.action, "5A");
  settleInitiative(c, false, on, random);
  EXPECT_EQ(c.curInit, 4);
  EXPECT_EQ(c.initSet, 1);

  // A waiting opportunity action, its Effects left empty, then a move.
  Combatant waiting = c;
  waiting.curInit = 0;
  std::strcpy(waiting.action, "6");
  settleInitiative(waiting, false, on, random);
  EXPECT_EQ(waiting.curInit, 5);
}

TEST(ActionLogicInitiative, MonstersAndSystemGeneratedRollTheWeight) {
  SystemConfig on;
  on.useInitiatives = 1;
  SystemConfig generated = on;
  generated.systemGeneratedInit = 1;
  RandomState random;
  seedRandom(random, 77);
  // Copied after seeding, this second generator replays the same draws. Each rollDie on it must
  // match one roll inside settleInitiative, in the same order, or the later comparisons drift
  // apart.
  RandomState expected = random;

  Combatant monster{};
  monster.maxHits = 40;
  monster.curHits = 10;
  std::strcpy(monster.action, "6");
  settleInitiative(monster, true, on, random);
  EXPECT_EQ(monster.curInit, rollDie(expected, 50) + 15);

  Combatant member{};
  member.maxHits = 40;
  member.curHits = 40;
  std::strcpy(member.action, "2L");
  settleInitiative(member, false, generated, random);
  EXPECT_EQ(member.curInit, rollDie(expected, 20));

  // Hits stay at zero for both current and maximum, which is not below half, so no 15 is added to
  // the 14. Equal s1 values afterwards confirm that this call consumed no roll.
  Combatant fixed{};
  fixed.meleeOb = 40;
  fixed.meleeInit = 14;
  std::strcpy(fixed.action, "5A");
  settleInitiative(fixed, true, on, random);
  EXPECT_EQ(fixed.curInit, 14) << "a fixed initiative is not rolled";
  EXPECT_EQ(random.s1, expected.s1);
}

}  // namespace
