/*
 * Exercises modifiers and triggers that last a number of rounds, from the editor checks through
 * the sums and countdowns to the announcements made from what ran out. The later fixtures follow a
 * newly entered modifier into the roster, where a snapshot of the earlier rounds tells new from
 * already live. With initiatives in use it can also shift a combatant in the round order, a table
 * walked from high positions to low with -1 for an empty place.
 */
#include "round/timed_effects.h"

#include <gtest/gtest.h>

#include <cstring>

#include "model/combat_state.h"
#include "model/combatant.h"

namespace {

Modifier modifier(const char* types, const char* ids, int bonus, int rounds) {
  Modifier m{};
  // Copies up to the full field, so a text that fills it ends without a terminator, as in a record
  // read from a file.
  std::strncpy(m.types, types, sizeof m.types);
  std::strncpy(m.ids, ids, sizeof m.ids);
  m.bonus = static_cast<int16_t>(bonus);
  m.rounds = static_cast<int16_t>(rounds);
  return m;
}

Trigger trigger(const char* text, int rounds) {
  Trigger t{};
  std::strncpy(t.description, text, sizeof t.description);
  t.roundsLeft = static_cast<int16_t>(rounds);
  return t;
}

bool isBlank(const Modifier& m) {
  static const Modifier zero{};
  // Compares whole records byte by byte, so leftovers behind a terminator or in the figures count
  // as not blank.
  return std::memcmp(&m, &zero, sizeof m) == 0;
}

// --- modifierSum -----------------------------------------------------------

TEST(ModifierSum, AddsLiveRecordsNamingTheLetterAndTheId) {
  CombatState s;
  s.modifiers[0] = modifier("AD", "0A", 10, 3);
  s.modifiers[1] = modifier("A", "A", 5, 1);
  s.modifiers[2] = modifier("A", "0", 7, 0);    // not live
  s.modifiers[3] = modifier("A", "0", 9, -2);   // not live
  s.modifiers[4] = modifier("D", "0", 4, 2);    // other letter
  s.modifiers[12] = modifier("A", "0", 50, 5);  // beyond the used records
  // IDs 0-9 are slots 0-9 and letters go on from A as 10. Slot 0 gets 10 from record 0 alone, slot
  // 10 gets 10 + 5, and D for slot 0 gets 10 + 4.
  EXPECT_EQ(modifierSum(s, 'A', 0), 10);
  EXPECT_EQ(modifierSum(s, 'A', 10), 15);
  EXPECT_EQ(modifierSum(s, 'D', 0), 14);
  EXPECT_EQ(modifierSum(s, 'M', 0), 0);
  EXPECT_EQ(modifierSum(s, 'A', 11), 0);
}

TEST(ModifierSum, UnterminatedFieldsAndOddSlotsStayInBounds) {
  CombatState s;
  Modifier m{};
  std::memset(m.types, 'A', sizeof m.types);  // no terminator
  std::memset(m.ids, 'U', sizeof m.ids);      // no terminator
  m.bonus = 3;
  m.rounds = 1;
  s.modifiers[0] = m;
  // U is slot 30. The bonus counts once per record, however often its letter and ID are repeated
  // in the fields.
  EXPECT_EQ(modifierSum(s, 'A', 30), 3);
  EXPECT_EQ(modifierSum(s, 'A', 31), 0);
  EXPECT_EQ(modifierSum(s, 'A', -1), 0);
}

// --- Editor checks ---------------------------------------------------------

TEST(ModifierChecks, TypeLettersAndMissingIds) {
  EXPECT_TRUE(modifierTypesValid(modifier("", "", 0, 0)));
  EXPECT_TRUE(modifierTypesValid(modifier("ADMH", "", 0, 0)));
  EXPECT_TRUE(modifierTypesValid(modifier("AM", "", 0, 0)));
  EXPECT_FALSE(modifierTypesValid(modifier("X", "", 0, 0)));
  EXPECT_FALSE(modifierTypesValid(modifier("AX", "", 0, 0)));
  EXPECT_FALSE(modifierTypesValid(modifier("A D", "", 0, 0)));
  EXPECT_FALSE(modifierTypesValid(modifier("a", "", 0, 0)));

  // Only the four letters the editor shows are checked: a fifth byte a
  // file left where the terminator belongs cannot be typed over.
  Modifier unterminated = modifier("ADMR", "0", 5, 2);
  unterminated.types[4] = 'X';
  EXPECT_TRUE(modifierTypesValid(unterminated));

  EXPECT_TRUE(modifierIdsMissing(modifier("A", "", 5, 2)));
  // Missing IDs matter as soon as the rounds are not 0, so a negative count is reported too, while
  // a record with 0 rounds may stay without IDs.
  EXPECT_TRUE(modifierIdsMissing(modifier("A", "", 5, -1)));
  EXPECT_FALSE(modifierIdsMissing(modifier("A", "", 5, 0)));
  EXPECT_FALSE(modifierIdsMissing(modifier("A", "0", 5, 2)));
}

// --- Countdowns ------------------------------------------------------------

TEST(TimedCountdown, TriggerWithOneRoundIsAnnouncedOnceAndEmptied) {
  CombatState s;
  s.triggers[0] = trigger("Reinforcements arrive", 1);
  s.triggers[3] = trigger("Bridge collapses", 3);
  EXPECT_EQ(countDownTriggerTable(s), std::vector<std::string>{"Reinforcements arrive"});
  EXPECT_EQ(s.triggers[0].roundsLeft, 0);
  EXPECT_EQ(s.triggers[0].description[0], 0);
  EXPECT_TRUE(countDownTriggerTable(s).empty());
  // This is the third call, and the record started at 3 rounds: 3 to 2, 2 to 1, then 1 to 0, which
  // announces it.
  EXPECT_EQ(countDownTriggerTable(s), std::vector<std::string>{"Bridge collapses"});
  EXPECT_TRUE(countDownTriggerTable(s).empty());
}

TEST(TimedCountdown, TriggerRecordEightIsNeverTouched) {
  CombatState s;
  s.triggers[8] = trigger("spare", 1);
  EXPECT_TRUE(countDownTriggerTable(s).empty());
  EXPECT_EQ(s.triggers[8].roundsLeft, 1);
  EXPECT_STREQ(s.triggers[8].description, "spare");
}

TEST(TimedCountdown, FullLengthDescriptionStaysInBounds) {
  CombatState s;
  std::memset(s.triggers[1].description, 'x', sizeof s.triggers[1].description);
  s.triggers[1].roundsLeft = 1;
  const auto fired = countDownTriggerTable(s);
  ASSERT_EQ(fired.size(), 1u);
  // The text fills all 32 bytes without a terminator, so its length has to come from the field
  // size.
  EXPECT_EQ(fired[0], std::string(32, 'x'));
}

TEST(TimedCountdown, GapIsClosedAndTheMovedEntryCountsDownInTheSameRound) {
  CombatState s;
  s.modifiers[0] = modifier("A", "0", 10, 3);
  s.modifiers[2] = modifier("D", "A", 5, 2);
  EXPECT_TRUE(countDownModifierTable(s).empty());
  EXPECT_EQ(s.modifiers[0].rounds, 2);
  EXPECT_STREQ(s.modifiers[1].types, "D");
  // The entry moved from record 2 to record 1 goes from 2 rounds to 1 in the same call. Closing
  // the gap must neither skip its count nor take two.
  EXPECT_EQ(s.modifiers[1].rounds, 1);
  EXPECT_TRUE(isBlank(s.modifiers[2]));
  EXPECT_TRUE(isBlank(s.modifiers[12]));
}

TEST(TimedCountdown, RecordTwelveStaysEmptyAndEveryLiveEntryCountsOncePerRound) {
  CombatState s;
  s.modifiers[0] = modifier("A", "0", 1, 5);
  s.modifiers[3] = modifier("A", "1", 2, 4);
  s.modifiers[4] = modifier("A", "2", 3, 1);
  s.modifiers[11] = modifier("H", "3", 4, 6);
  int expiredTotal = 0;
  // Six rounds match the longest entry, which starts in record 11 and moves down as gaps close.
  // One count missed on the way would leave it alive after the loop and the total at 3.
  for (int round = 1; round <= 6; ++round) {
    expiredTotal += static_cast<int>(countDownModifierTable(s).size());
    EXPECT_TRUE(isBlank(s.modifiers[12])) << "round " << round;
  }
  EXPECT_EQ(expiredTotal, 4);
  for (int i = 0; i < kModifierCount; ++i)
    EXPECT_TRUE(isBlank(s.modifiers[static_cast<size_t>(i)]));
}

TEST(TimedCountdown, ExpiredModifierIsReportedWithItsFigures) {
  CombatState s;
  s.modifiers[0] = modifier("AD", "0A", 10, 1);
  const auto expired = countDownModifierTable(s);
  ASSERT_EQ(expired.size(), 1u);
  // The figures are handed out as copies, because the record itself is blank by the time the
  // caller announces them.
  EXPECT_EQ(expired[0].ids, "0A");
  EXPECT_EQ(expired[0].types, "AD");
  EXPECT_EQ(expired[0].bonus, 10);
  EXPECT_TRUE(isBlank(s.modifiers[0]));
}

TEST(TimedCountdown, ModifierOfThreeRoundsCountsForThreeRoundEnds) {
  CombatState s;
  s.modifiers[0] = modifier("AD", "0A", 10, 3);
  for (int round = 1; round <= 2; ++round) {
    EXPECT_TRUE(countDownModifierTable(s).empty());
    // The bonus still counts after the first and second round end, with 2 and then 1 round left;
    // the third call takes it out.
    EXPECT_EQ(modifierSum(s, 'A', 0), 10);
  }
  EXPECT_EQ(countDownModifierTable(s).size(), 1u);
  EXPECT_EQ(modifierSum(s, 'A', 0), 0);
}

TEST(TimedCountdown, TwoTriggersAndOneModifierDueGiveTheAnnouncements) {
  CombatState s;
  s.triggers[1] = trigger("Orcs arrive", 1);
  s.triggers[5] = trigger("Torch burns out", 1);
  s.modifiers[0] = modifier("AD", "0A", 10, 1);
  const auto fired = countDownTriggerTable(s);
  const auto expired = countDownModifierTable(s);
  EXPECT_EQ(fired.size() + expired.size(), 3u);

  // The flag is set on the heading run alone. Triggers follow in record order, each with its own
  // newline.
  const std::vector<TextRun> triggerText = {
      {"\t\t\t\t", false},      {"--< TRIGGERS - COMPLETED >--", true}, {"\n\n", false},
      {"Orcs arrive\n", false}, {"Torch burns out\n", false},
  };
  EXPECT_EQ(triggerAnnouncements(fired), triggerText);
  const std::vector<TextRun> modifierText = {
      {"\n\n\t\t\t\t", false},
      {"--< MODIFIERS - COMPLETED >--", true},
      {"\n\n", false},
      {"0A -> AD (10)\n", false},
  };
  EXPECT_EQ(modifierAnnouncements(expired), modifierText);
  // Nothing due gives no runs at all, so no heading stands over an empty list.
  EXPECT_TRUE(triggerAnnouncements({}).empty());
  EXPECT_TRUE(modifierAnnouncements({}).empty());

  // Bytes from a file that would move the cursor show as marks.
  EXPECT_EQ(triggerAnnouncements({"Gate\nopens\t"}).back().text, "Gate?opens?\n");
  EXPECT_EQ(modifierAnnouncements({{"0\r", "A\x1b", 5}}).back().text, "0? -> A? (5)\n");
}

// --- Applying new modifiers ------------------------------------------------

class NewModifiers : public ::testing::Test {
 protected:
  void SetUp() override {
    // Slots 0 and 10 answer to the IDs "0" and "A". Their hits stand 3 below the maximum, which
    // leaves room to see healing stop at the cap.
    clearRoster(roster);
    name(0, "Aragorn");
    name(10, "Orc");
    for (int slot : {0, 10}) {
      roster[slot].curOb = 50;
      roster[slot].curDb = 20;
      roster[slot].maxHits = 40;
      roster[slot].curHits = 37;
      roster[slot].curMm = 5;
      roster[slot].curInit = 60;
    }
  }
  // Copies at most 21 characters, which leaves the last of the name's 22 bytes as the terminator.
  void name(int slot, const char* text) { std::strncpy(roster[slot].name, text, 21); }
  int apply() { return applyNewModifiers(roster, state, config, before); }

  Roster roster;
  CombatState state;
  SystemConfig config;
  // All zero means nothing was live before, so a modifier with rounds left counts as new unless a
  // test takes its own snapshot.
  ModifierRounds before{};
};

TEST_F(NewModifiers, AttackAndDefenceReachBothCombatantsAtOnce) {
  state.modifiers[0] = modifier("AD", "0A", 10, 3);
  // The result counts modifiers, not effects: one record with two letters and two IDs gives 1.
  EXPECT_EQ(apply(), 1);
  EXPECT_EQ(roster[0].curOb, 60);
  EXPECT_EQ(roster[0].curDb, 30);
  EXPECT_EQ(roster[10].curOb, 60);
  EXPECT_EQ(roster[10].curDb, 30);
  EXPECT_EQ(roster[1].curOb, 0);
}

TEST_F(NewModifiers, HealingIsCappedAtMaximumHits) {
  state.modifiers[4] = modifier("H", "0", 5, 2);
  apply();
  // 37 + 5 would be 42, so the maximum of 40 holds it.
  EXPECT_EQ(roster[0].curHits, 40);
  roster[10].curHits = 10;
  // Taken while record 4 is live, so the next call applies record 5 alone. Slot 10 then goes from
  // 10 to 6.
  ModifierRounds again = modifierRounds(state);
  state.modifiers[5] = modifier("H", "A", -4, 2);  // a negative bonus hurts
  applyNewModifiers(roster, state, config, again);
  EXPECT_EQ(roster[10].curHits, 6);
  EXPECT_EQ(roster[0].curHits, 40);
}

TEST_F(NewModifiers, EditingALiveModifierDoesNotApplyItAgain) {
  state.modifiers[0] = modifier("A", "0", 10, 3);
  before = modifierRounds(state);
  state.modifiers[0].bonus = 20;  // edited while live
  state.modifiers[0].rounds = 5;
  state.modifiers[1] = modifier("A", "0", 0, 0);  // not switched on
  EXPECT_EQ(apply(), 0);
  EXPECT_EQ(roster[0].curOb, 50);
}

// Live in its last round still counts as live: an edit of its bonus, IDs
// or rounds does not bring it in a second time.
TEST_F(NewModifiers, AModifierInItsLastRoundIsNotAppliedAgainWhenEdited) {
  struct Case {
    int16_t bonus, rounds;
    const char* ids;
  } edits[] = {{20, 1, "0"}, {10, 4, "0"}, {10, 1, "0A"}};
  for (const Case& e : edits) {
    // Puts the roster back for each case; the modifier is overwritten on the next line.
    SetUp();
    state.modifiers[0] = modifier("AD", "0", 10, 1);
    before = modifierRounds(state);
    state.modifiers[0].bonus = e.bonus;
    state.modifiers[0].rounds = e.rounds;
    std::strcpy(state.modifiers[0].ids, e.ids);
    EXPECT_EQ(apply(), 0) << e.bonus << "/" << e.rounds << "/" << e.ids;
    EXPECT_EQ(roster[0].curOb, 50);
    EXPECT_EQ(roster[0].curDb, 20);
    // Holds for the "0A" edit as well: an ID added to a live modifier brings its combatant nothing
    // at this point.
    EXPECT_EQ(roster[10].curOb, 50);
  }
}

TEST_F(NewModifiers, InvalidIdsAndOtherLettersAreSkipped) {
  state.modifiers[0] = modifier("ARD", "0:a V", 10, 1);
  apply();
  EXPECT_EQ(roster[0].curOb, 60);
  EXPECT_EQ(roster[0].curDb, 30);
  // The lower-case "a" must not be read as slot 10, whose 50 would then have become 60.
  for (int slot = 1; slot < kSlotCount; ++slot) EXPECT_NE(roster[slot].curOb, 60) << slot;
}

TEST_F(NewModifiers, ManeuverWithoutInitiativesLeavesTheInitiative) {
  state.modifiers[0] = modifier("M", "0", 20, 1);
  apply();
  EXPECT_EQ(roster[0].curMm, 25);
  EXPECT_EQ(roster[0].curInit, 60);
}

TEST_F(NewModifiers, ManeuverWithInitiativesBetweenWalksOnlyChangesTheInitiative) {
  config.useInitiatives = 1;
  // A cursor of -1 means no walk is under way. The initiative rises from 60 to 80, but the entry
  // stays at position 60 in the table.
  state.orderCursor = -1;
  clearRoundOrder(state);
  state.roundOrder[60] = 0;
  const auto order = state.roundOrder;
  state.modifiers[0] = modifier("M", "0", 20, 1);
  apply();
  EXPECT_EQ(roster[0].curMm, 25);
  EXPECT_EQ(roster[0].curInit, 80);
  EXPECT_EQ(state.roundOrder, order);
}

// --- Moving a combatant in the round order ---------------------------------

class RoundOrderMove : public ::testing::Test {
 protected:
  void SetUp() override {
    clearRoster(roster);
    clearRoundOrder(state);
  }
  int count(int16_t slot) const {
    int n = 0;
    for (int16_t e : state.roundOrder) n += e == slot;
    return n;
  }
  // The entries still to be resolved after the cursor, in walk order.
  std::vector<int16_t> pending() const {
    std::vector<int16_t> out;
    // The cursor may stand at 130, one past the last position, before the first step, so it is
    // capped before the table is read.
    for (int p = std::min<int>(state.orderCursor, kOrderPositions) - 1; p >= 0; --p)
      if (state.roundOrder[static_cast<size_t>(p)] != -1)
        out.push_back(state.roundOrder[static_cast<size_t>(p)]);
    return out;
  }
  Roster roster;
  CombatState state;
};

TEST_F(RoundOrderMove, PassingTheCursorActsNext) {
  state.orderCursor = 70;
  state.roundOrder[70] = 3;  // acting now
  state.roundOrder[69] = 4;
  state.roundOrder[50] = 10;
  state.roundOrder[40] = 0;
  roster[0].curInit = 40 + 35;  // a +35 key passes 70
  moveInRoundOrder(roster, state, 0);
  // The key of 75 is cut to the cursor's 70 and the entry goes just below it, at 69. Slot 4 moves
  // down to make room, and the old entry at 40 is gone.
  EXPECT_EQ(roster[0].curInit, 70);
  EXPECT_EQ(pending(), (std::vector<int16_t>{0, 4, 10}));
  EXPECT_EQ(state.roundOrder[70], 3);
  EXPECT_EQ(count(0), 1);
}

TEST_F(RoundOrderMove, NotPassingIsPlacedAtItsKeyAheadOfTheOccupant) {
  state.orderCursor = 90;
  state.roundOrder[60] = 11;
  state.roundOrder[40] = 0;
  state.roundOrder[30] = 12;
  roster[0].curInit = 60;
  moveInRoundOrder(roster, state, 0);
  EXPECT_EQ(roster[0].curInit, 60);
  // The key of 60 lies below the cursor, so it is kept. Slot 11 gives up position 60 and acts
  // right after the newcomer.
  EXPECT_EQ(pending(), (std::vector<int16_t>{0, 11, 12}));
  EXPECT_EQ(state.roundOrder[60], 0);
}

TEST_F(RoundOrderMove, NegativeKeyGoesToThePositionZero) {
  state.orderCursor = 50;
  state.roundOrder[20] = 0;
  roster[0].curInit = -5;
  moveInRoundOrder(roster, state, 0);
  EXPECT_EQ(state.roundOrder[0], 0);
  EXPECT_EQ(count(0), 1);
}

TEST_F(RoundOrderMove, AnEntryAtPositionZeroIsNeverLost) {
  state.orderCursor = 40;
  for (int p = 0; p <= 5; ++p)
    state.roundOrder[static_cast<size_t>(p)] = static_cast<int16_t>(10 + p);
  roster[0].curInit = 3;  // already acted: not found, put in again
  moveInRoundOrder(roster, state, 0);
  // Positions 0 to 5 are full, so pushing down from 3 would drop slot 10 off the end. Room is made
  // upward instead, and slot 0 still acts ahead of 13, which held its key.
  EXPECT_EQ(pending(), (std::vector<int16_t>{15, 14, 0, 13, 12, 11, 10}));
}

TEST_F(RoundOrderMove, PassingWithAFullTableBelowTheCursorLosesNobody) {
  state.orderCursor = 3;
  state.roundOrder[3] = 20;  // acting now
  state.roundOrder[2] = 21;
  state.roundOrder[1] = 22;
  state.roundOrder[0] = 23;
  roster[0].curInit = 99;  // already acted, no room: stays out
  moveInRoundOrder(roster, state, 0);
  // Three places lie below the cursor and all are taken, so the newcomer stays out rather than
  // pushing out someone still to act.
  EXPECT_EQ(pending(), (std::vector<int16_t>{21, 22, 23}));
  EXPECT_EQ(state.roundOrder[3], 20);
}

TEST_F(RoundOrderMove, ActorRemovedWithNoRoomIsPutBack) {
  state.orderCursor = 1;
  state.roundOrder[1] = 5;  // the actor itself, acting now
  state.roundOrder[0] = 6;
  roster[5].curInit = 200;
  moveInRoundOrder(roster, state, 5);
  // The actor is taken out first, and the one place below the cursor is occupied. Without being
  // put back it would vanish from the table.
  EXPECT_EQ(state.roundOrder[1], 5);
  EXPECT_EQ(state.roundOrder[0], 6);
}

TEST_F(RoundOrderMove, CursorBeforeTheFirstStepStaysInsideTheTable) {
  state.orderCursor = 130;
  state.orderMarker = 1;
  state.roundOrder[129] = 7;
  state.roundOrder[100] = 0;
  roster[0].curInit = 500;
  moveInRoundOrder(roster, state, 0);
  // The key of 500 is cut to the cursor's 130, which is no table position itself; the entry acts
  // first, ahead of slot 7 from position 129.
  EXPECT_EQ(roster[0].curInit, 130);
  EXPECT_EQ(state.orderMarker, 1);
  EXPECT_EQ(pending(), (std::vector<int16_t>{0, 7}));
}

TEST_F(RoundOrderMove, KeyOnTheCursorActsNextInsteadOfBeingSkipped) {
  state.orderCursor = 50;
  state.roundOrder[50] = 3;
  state.roundOrder[49] = 4;
  state.roundOrder[20] = 0;
  roster[0].curInit = 50;
  moveInRoundOrder(roster, state, 0);
  // A key equal to the cursor counts as passing it. Position 50 is already being resolved, so an
  // entry placed there would not be reached in this walk.
  EXPECT_EQ(state.roundOrder[50], 3);
  EXPECT_EQ(pending(), (std::vector<int16_t>{0, 4}));
}

TEST_F(RoundOrderMove, UpwardRoomKeepsTheNewcomerAheadOfTheOccupant) {
  CombatState s;
  s.roundOrder.fill(-1);
  for (int p = 0; p <= 10; ++p) s.roundOrder[static_cast<size_t>(p)] = static_cast<int16_t>(p);
  // The arguments are position, slot and an upper limit for making room. Nothing is free from 5
  // down, so the entries above it move up.
  EXPECT_TRUE(insertInRoundOrder(s, 5, 30, 40));
  // 10 9 8 7 6 [30] 5 4 ... read from the top
  std::vector<int16_t> walk;
  for (int p = 129; p >= 0; --p)
    if (s.roundOrder[static_cast<size_t>(p)] != -1)
      walk.push_back(s.roundOrder[static_cast<size_t>(p)]);
  EXPECT_EQ(walk, (std::vector<int16_t>{10, 9, 8, 7, 6, 30, 5, 4, 3, 2, 1, 0}));
  // Twelve entries stand in the table by now, and a limit of 11 leaves no place for another.
  EXPECT_FALSE(insertInRoundOrder(s, 5, 30, 11));
  // Positions just outside either end, 130 and -1, are refused even with a generous limit.
  EXPECT_FALSE(insertInRoundOrder(s, 130, 30, 200));
  EXPECT_FALSE(insertInRoundOrder(s, -1, 30, 200));
}

TEST_F(RoundOrderMove, ManeuverModifierDuringAWalkMovesTheCombatant) {
  SystemConfig config;
  config.useInitiatives = 1;
  std::strcpy(roster[0].name, "Legolas");
  std::strcpy(roster[10].name, "Orc");
  roster[0].curInit = 55;
  state.orderCursor = 70;
  state.roundOrder[70] = 10;
  state.roundOrder[55] = 0;
  state.modifiers[0] = modifier("M", "0", 20, 2);
  // The empty snapshot makes the modifier new, and 55 + 20 = 75 then passes the cursor at 70.
  applyNewModifiers(roster, state, config, ModifierRounds{});
  EXPECT_EQ(roster[0].curInit, 70 - 0);  // 75 passed the cursor
  EXPECT_EQ(state.roundOrder[69], 0);
  EXPECT_EQ(count(0), 1);
}

}  // namespace
