/*
 * Exercises the operations that rewrite whole roster slots: restoring the party, emptying or
 * packing the monsters, and filling free slots with numbered copies. Slots 0 to 9 hold the party,
 * slots 10 to 30 the monsters A to U. Packing returns the moves it made, and followSlotMoves needs
 * them afterwards so that IDs stored in targets and modifiers still name the same monsters. The
 * slotsChanged functions predict a rewrite without doing it. GoogleTest builds a new fixture for
 * each test, so roster and state carry nothing over.
 */
#include "roster/maintenance.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "model/combat_state.h"
#include "model/combatant.h"

namespace {

class RosterMaintenance : public ::testing::Test {
 protected:
  void SetUp() override { clearRoster(roster); }
  // Sets only the name and the hits; other fields keep what they held, and the name alone makes a
  // slot count as taken. The reference belongs to the slot, not the monster: after a command moves
  // records it shows whatever stands there now.
  Combatant& named(int slot, const char* name, int curHits = 10) {
    Combatant& c = roster[slot];
    std::strncpy(c.name, name, sizeof c.name - 1);
    c.maxHits = 40;
    c.curHits = static_cast<int16_t>(curHits);
    return c;
  }
  std::string nameOf(int slot) const { return std::string(roster[slot].name); }
  Roster roster;
  CombatState state;
};

// Values used up in a fight return to their base: hits to maxHits, curDb to baseDb, curMm to
// maxMm. curOb depends on the action held, so the action must be read before it is erased.
TEST_F(RosterMaintenance, ResetRestoresAMemberAndKeepsTheRest) {
  Combatant& c = named(0, "Boromir", -12);
  c.bleeding = 3;
  c.stunned = 2;
  c.actPen = 15;
  c.addOb = 5;
  c.baseDb = 25;
  c.curDb = 70;
  c.maxMm = 10;
  c.curMm = -30;
  c.meleeOb = 80;
  c.curOb = 12;
  c.level = 4;
  c.charges = 2;
  c.curInit = 9;
  c.xpPoints = 120;
  std::strcpy(c.action, "5A");
  std::strcpy(c.targets, "AB");
  const Combatant before = c;

  resetPartyRecords(roster, state);
  EXPECT_EQ(c.curHits, 40);
  EXPECT_EQ(c.bleeding, 0);
  EXPECT_EQ(c.stunned, 0);
  EXPECT_EQ(c.actPen, 0);
  EXPECT_EQ(c.addOb, 0);
  EXPECT_EQ(c.curDb, 25);
  EXPECT_EQ(c.curMm, 10);
  EXPECT_EQ(c.curOb, 80);  // the melee OB of the action "5A" it held
  EXPECT_EQ(c.action[0], 0);
  EXPECT_EQ(c.targets[0], 0);
  EXPECT_EQ(c.level, before.level);
  EXPECT_EQ(c.charges, before.charges);
  EXPECT_EQ(c.curInit, before.curInit);
  EXPECT_EQ(c.xpPoints, before.xpPoints);
  EXPECT_EQ(c.meleeOb, before.meleeOb);
}

// The 3 hits in slot 1 must not rise to 40: a slot without a name is empty, whatever its other
// fields say.
TEST_F(RosterMaintenance, ResetSkipsEmptySlotsAndMonsters) {
  named(0, "A");
  named(2, "C");
  roster[1].curHits = 3;  // empty slot with stale values
  roster[1].maxHits = 40;
  Combatant& monster = named(10, "Orc", 1);
  resetPartyRecords(roster, state);
  EXPECT_EQ(roster[0].curHits, 40);
  EXPECT_EQ(roster[2].curHits, 40);
  EXPECT_EQ(roster[1].curHits, 3);
  EXPECT_EQ(monster.curHits, 1);
}

TEST_F(RosterMaintenance, ClearEmptiesAToTAndKeepsU) {
  for (int slot = 10; slot <= 30; ++slot) named(slot, "Troll");
  named(30, "Balrog", 300);
  named(5, "Gimli");
  const Combatant u = roster[30];
  clearMonsterRecords(roster);
  static const Combatant zero{};
  for (int slot = 10; slot <= 29; ++slot)
    EXPECT_EQ(std::memcmp(&roster[slot], &zero, sizeof zero), 0) << slot;
  EXPECT_EQ(std::memcmp(&roster[30], &u, sizeof u), 0);
  EXPECT_EQ(nameOf(5), "Gimli");
  clearMonsterRecords(roster, kFirstMonsterSlot, kLastMonsterSlot);
  EXPECT_TRUE(isEmpty(roster, 30));
  EXPECT_EQ(nameOf(5), "Gimli");
}

// Living means zero hits or more, so 5, 0 and 30 stay and -1 goes. The survivors close up from
// slot 10: A stays, C moves from 12 to 11 and U from 30 to 12.
TEST_F(RosterMaintenance, CleanKeepsTheLivingInOrderAndEmptiesTheRest) {
  Combatant& a = named(10, "Alive A", 5);
  a.xpPoints = 11;
  named(11, "Dead B", -1);
  Combatant& c = named(12, "Zero C", 0);
  c.xpPoints = 22;
  Combatant& u = named(30, "Alive U", 30);
  u.xpPoints = 33;
  roster[15].curHits = 20;  // an empty slot is never kept
  const Combatant oldA = a, oldC = c, oldU = u;

  cleanMonsterRecords(roster);
  EXPECT_EQ(std::memcmp(&roster[10], &oldA, sizeof oldA), 0);
  EXPECT_EQ(std::memcmp(&roster[11], &oldC, sizeof oldC), 0);
  EXPECT_EQ(std::memcmp(&roster[12], &oldU, sizeof oldU), 0);
  static const Combatant zero{};
  for (int slot = 13; slot <= 30; ++slot)
    EXPECT_EQ(std::memcmp(&roster[slot], &zero, sizeof zero), 0) << slot;
}

// Dead A and K leave, so B becomes A, C becomes B, E becomes C and U becomes D. Each letter must
// be looked up once by its old ID; replacing one letter after another across the string would turn
// C into B and then into A.
TEST_F(RosterMaintenance, CleanTakesTargetsAndModifierIdsAlongWithTheirMonsters) {
  named(0, "Hero");
  named(10, "Dead A", -5);
  named(11, "Goblin B");
  named(12, "Troll C");
  named(14, "Orc E");
  named(20, "Dead K", -1);
  named(30, "Wight U");
  // After Clean: Goblin A, Troll B, Orc C, Wight D.
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {
      {"B", "A"},       {"C", "B"}, {"BCEU", "ABCD"}, {"A", ""},  // the dead: dropped
      {"DAF", ""},       // empty slots: a monster moved into D, and F stays empty
      {"0A1C", "01B"},   // party IDs stay, wherever they stand
      {"?b:C", "?b:B"},  // characters that name no slot stay as typed
      {"CC", "BB"},
  };
  for (const Case& c : cases) {
    named(12, "Troll C");
    Combatant& hero = roster[0];
    std::memset(hero.targets, 0, sizeof hero.targets);
    std::strcpy(hero.targets, c.before);
    // The bytes after the terminator ride along in files; they stay.
    hero.targets[8] = 'X';
    state.modifiers = {};
    std::strcpy(state.modifiers[3].ids, c.before);
    state.modifiers[3].rounds = 2;
    state.modifiers[3].ids[16] = 'Y';
    // Put back at the end of the loop so that the next case's letters are read against the
    // unpacked slots.
    Roster saved = roster;

    // The clean runs first, as an argument, so followSlotMoves works on records that already stand
    // in their new slots.
    followSlotMoves(roster, state, cleanMonsterRecords(roster));
    EXPECT_STREQ(roster[0].targets, c.after) << c.before;
    EXPECT_EQ(roster[0].targets[8], 'X') << c.before;
    EXPECT_STREQ(state.modifiers[3].ids, c.after) << c.before;
    EXPECT_EQ(state.modifiers[3].ids[16], 'Y') << c.before;
    EXPECT_EQ(state.modifiers[3].rounds, 2) << "the modifier itself stays";
    roster = saved;
  }
}

// The goblin moves from B to A and its "0C" becomes "0B"; the troll moves from C to B and its "B"
// becomes "A".
TEST_F(RosterMaintenance, CleanMendsTheTargetsOfTheMonstersItMoves) {
  named(0, "Hero");
  named(10, "Dead A", -5);
  std::strcpy(named(11, "Goblin B").targets, "0C");
  std::strcpy(named(12, "Troll C").targets, "B");
  followSlotMoves(roster, state, cleanMonsterRecords(roster));
  EXPECT_EQ(nameOf(10), "Goblin B");
  EXPECT_STREQ(roster[10].targets, "0B") << "its comrade the troll, now in B";
  EXPECT_STREQ(roster[11].targets, "A");
}

// Numbers count the copies made by this call, not slots or monsters present: the first free slot
// is 12, yet it gets "Orc 1".
TEST_F(RosterMaintenance, QuickAddFillsEmptySlotsWithNumberedCopies) {
  named(10, "Goblin");
  named(11, "Goblin");
  Combatant templ{};
  std::strcpy(templ.name, "Orc");
  templ.maxHits = 55;
  templ.curHits = 55;
  templ.meleeOb = 65;
  templ.size = 'M';
  std::strcpy(templ.armor, "Ch");

  EXPECT_EQ(addQuickCopies(roster, templ, 3).size(), 3u);
  EXPECT_EQ(nameOf(12), "Orc 1");
  EXPECT_EQ(nameOf(13), "Orc 2");
  EXPECT_EQ(nameOf(14), "Orc 3");
  EXPECT_TRUE(isEmpty(roster, 15));
  EXPECT_EQ(nameOf(10), "Goblin");
  for (int slot = 12; slot <= 14; ++slot) {
    EXPECT_EQ(roster[slot].maxHits, 55);
    EXPECT_EQ(roster[slot].meleeOb, 65);
    EXPECT_EQ(roster[slot].size, 'M');
    EXPECT_STREQ(roster[slot].armor, "Ch");
  }
}

TEST_F(RosterMaintenance, QuickAddNumbersInSlotOrderAroundTakenSlots) {
  named(10, "A");
  named(12, "C");
  Combatant templ{};
  std::strcpy(templ.name, "Wolf");
  EXPECT_EQ(addQuickCopies(roster, templ, 4).size(), 4u);
  EXPECT_EQ(nameOf(11), "Wolf 1");
  EXPECT_EQ(nameOf(13), "Wolf 2");
  EXPECT_EQ(nameOf(14), "Wolf 3");
  EXPECT_EQ(nameOf(15), "Wolf 4");
}

// Only 28 to 30 are free, so 20 requested copies give 3. Free party slots are no substitute.
TEST_F(RosterMaintenance, QuickAddStopsWhenTheSlotsRunOut) {
  for (int slot = 10; slot <= 27; ++slot) named(slot, "Rat");
  Combatant templ{};
  std::strcpy(templ.name, "Bat");
  EXPECT_EQ(addQuickCopies(roster, templ, 20).size(), 3u);
  EXPECT_EQ(nameOf(28), "Bat 1");
  EXPECT_EQ(nameOf(30), "Bat 3");
  for (int slot = 0; slot <= 9; ++slot) EXPECT_TRUE(isEmpty(roster, slot));
}

TEST_F(RosterMaintenance, QuickAddWithAnEmptyTemplateNameStillNamesTheCopies) {
  Combatant templ{};
  EXPECT_EQ(addQuickCopies(roster, templ, 2).size(), 2u);
  EXPECT_EQ(nameOf(10), " 1");
  EXPECT_EQ(nameOf(11), " 2");
}

// The field holds 21 characters and a terminator. The number is kept whole and the template gives
// way: " 10" takes 3, leaving 18 of the 19 characters, while " 9" takes 2 and leaves them all.
TEST(QuickCopyName, LongTemplateNamesAreCutSoTheNumberFits) {
  struct Case {
    const char* templ;
    int number;
    const char* expected;
  };
  const Case cases[] = {
      {"Orc", 1, "Orc 1"},
      {"Nineteen characters", 9, "Nineteen characters 9"},   // 21, fits exactly
      {"Nineteen characters", 10, "Nineteen character 10"},  // cut by one
      {"Nineteen characters", 20, "Nineteen character 20"},
      {"Twenty-one characters", 1, "Twenty-one characte 1"},
  };
  for (const Case& c : cases) {
    decltype(Combatant::name) out;
    // Filled with 'x' so that the zeros checked below can only come from the function, which must
    // pad the whole field.
    std::memset(out, 'x', sizeof out);
    quickCopyName(c.templ, std::strlen(c.templ), c.number, out);
    EXPECT_STREQ(out, c.expected) << c.templ << " " << c.number;
    EXPECT_LE(std::strlen(out), 21u);
    for (size_t i = std::strlen(out); i < sizeof out; ++i) EXPECT_EQ(out[i], 0);
  }
}

// The field size is passed as the length because strlen would run past a name that fills all 22
// bytes. The suffix " 12" takes 3 of 21 characters, leaving 18.
TEST(QuickCopyName, AnUnterminatedTemplateNameIsReadWithinItsField) {
  Combatant templ{};
  std::memset(templ.name, 'Q', sizeof templ.name);  // 22 bytes, no terminator
  decltype(Combatant::name) out;
  quickCopyName(templ.name, sizeof templ.name, 12, out);
  EXPECT_EQ(std::string(out), std::string(18, 'Q') + " 12");
}

// Reading stops at the first character that is no digit. Without a digit the scan fails and must
// leave the variable alone, hence the -777; a number too large for an int gives the nearest limit.
TEST(OccurrencesInput, ScansLikeAPercentD) {
  struct Case {
    const char* text;
    bool scans;
    int value;
  };
  const Case cases[] = {
      {"3", true, 3},
      {"  20", true, 20},
      {"+7", true, 7},
      {"-4", true, -4},
      {"12abc", true, 12},
      {"0", true, 0},
      {"", false, 0},
      {"abc", false, 0},
      {"-", false, 0},
      {"  ", false, 0},
      {"99999999999999999999", true, INT_MAX},
      {"-99999999999999999999", true, INT_MIN},
  };
  for (const Case& c : cases) {
    int value = -777;
    EXPECT_EQ(scanNumber(c.text, value), c.scans) << '"' << c.text << '"';
    EXPECT_EQ(value, c.scans ? c.value : -777) << '"' << c.text << '"';
  }
}

// The set holds the slots whose contents would differ, sources as well as destinations: Clean
// lists 30 because the balrog leaves it.
TEST_F(RosterMaintenance, SlotsChangedAreThoseTheCommandWouldRewrite) {
  named(0, "Frodo");
  named(10, "Orc");
  named(11, "Troll", -1);
  named(12, "Goblin");
  named(30, "Balrog");
  const Roster before = roster;
  auto slots = [](std::initializer_list<int> list) {
    SlotSet set;
    for (int slot : list) set.set(static_cast<size_t>(slot));
    return set;
  };
  // Clear: the named slots of A-T; all of A-U for Qk Add's clearing.
  EXPECT_EQ(slotsChangedByClear(roster), slots({10, 11, 12}));
  EXPECT_EQ(slotsChangedByClear(roster, kFirstMonsterSlot, kLastMonsterSlot),
            slots({10, 11, 12, 30}));
  // Clean: the dead troll goes, the goblin and the balrog move up into B
  // and C; A stays, and so does the empty D.
  EXPECT_EQ(slotsChangedByClean(roster), slots({11, 12, 30}));
  EXPECT_EQ(std::memcmp(&before, &roster, sizeof roster), 0) << "the roster itself is untouched";
  clearMonsterRecords(roster, kFirstMonsterSlot, kLastMonsterSlot);
  EXPECT_EQ(slotsChangedByClean(roster), SlotSet{});
}

// Names come from the first and last slot given, and neighbouring slots are joined, so 10, 11 and
// 13 become "A-B, D". A count such as "3 of 7" is added when some but not all copies found a slot.
TEST_F(RosterMaintenance, QuickAddReportNamesTheCopiesAndTheirSlots) {
  named(10, "Orc 1");
  named(11, "Orc 2");
  named(13, "Orc 3");
  named(20, "Wolf 1");
  struct Case {
    std::vector<int> slots;
    int asked;
    const char* line;
  } cases[] = {
      {{10, 11, 13}, 3, "Added Orc 1 - Orc 3 in A-B, D"},
      {{20}, 1, "Added Wolf 1 in K"},
      {{10, 11}, 2, "Added Orc 1 - Orc 2 in A-B"},
      {{10, 11, 13}, 7, "Added Orc 1 - Orc 3 in A-B, D: 3 of 7, no empty monster slot left"},
      {{}, 4, "No empty monster slot: nothing added"},
  };
  for (const Case& c : cases) EXPECT_EQ(quickAddReport(roster, c.slots, c.asked), c.line);

  clearRoster(roster);
  named(11, "B");
  Combatant templ{};
  std::strcpy(templ.name, "Imp");
  const std::vector<int> filled = addQuickCopies(roster, templ, 3);
  EXPECT_EQ(filled, (std::vector<int>{10, 12, 13}));
  EXPECT_EQ(quickAddReport(roster, filled, 3), "Added Imp 1 - Imp 3 in A, C-D");
}

}  // namespace
