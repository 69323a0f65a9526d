/*
 * Checks how a maneuver is resolved, credited and printed. applyManeuverRoll adjusts the roll in
 * the form by the actor's numbers; a static maneuver is then sorted into a band with its own
 * message, while a moving one looks up a percentage in the MM table and stores it as the roll. The
 * roll is rewritten in place, so a second call works on the first one's result. Tool attempts draw
 * from a dice function instead, for which ScriptedRolls supplies fixed numbers.
 */
#include "rules/maneuver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/table_text.h"

namespace {

// EXPECT reports a bad table but lets the caller carry on; GoogleTest's ASSERT macros would need a
// function that returns void.
TableSet maneuverTable() {
  std::ifstream in(std::string(SKIRMORA_SOURCE_DIR) + "/tests/fixtures/tables/MM.txt");
  std::stringstream s;
  s << in.rdbuf();
  const TableBuild built = buildTableFromText(s.str(), "MM.txt");
  EXPECT_TRUE(built.ok);
  TableSet set;
  std::memcpy(set.entries[0].code, "MM", 2);
  set.entries[0].data = built.bytes;
  return set;
}

Combatant actor(const char* name, const char* action) {
  Combatant c{};
  std::strncpy(c.name, name, sizeof c.name - 1);
  std::strncpy(c.action, action, sizeof c.action - 1);
  return c;
}

// Moving maneuvers pass 0 as smAction. The meaning of mods depends on the kind: added to the roll
// of a static maneuver, but choosing the table column of a moving one.
ManeuverForm form(char smAction, int16_t mods, int16_t roll) {
  ManeuverForm m;
  m.smAction[0] = smAction;
  m.mods = mods;
  m.roll = roll;
  return m;
}

// Rolls handed out in order, as the dice would.
struct ScriptedRolls {
  std::vector<int> rolls;
  size_t next = 0;
  // The returned function points back to this object, which must outlive it and stay in place.
  // After the last scripted roll it hands out 50 and next stands still.
  std::function<int()> source() {
    return [this] { return next < rolls.size() ? rolls[next++] : 50; };
  }
};

}  // namespace

// The index is the position in this list. Values off the list can land on either side of 0 to 8,
// so both ends need a check before a column is read.
TEST(ManeuverRulesDifficulty, ListCodesGiveZeroToEightAndOthersFallOutside) {
  const int16_t codes[] = {30, 20, 10, 0, -10, -20, -30, -50, -70};
  for (int d = 0; d < 9; ++d) EXPECT_EQ(difficultyIndex(codes[d]), d) << codes[d];
  EXPECT_EQ(difficultyIndex(-60), 9);
  EXPECT_EQ(difficultyIndex(40), -1);
}

// Difficulty 4 gives (4 xor 2) * 5 = 30 and difficulty 2 gives 0, so awards do not rise steadily.
// A static maneuver needs more than 75, a moving one at least 100.
TEST(ManeuverRulesAward, FiveTimesIndexXorTwoOnSuccessOnly) {
  const int awards[] = {10, 15, 0, 5, 30, 35, 20, 25, 50};
  for (int d = 0; d < 9; ++d) EXPECT_EQ(maneuverAward(d), awards[d]) << d;
  EXPECT_FALSE(maneuverSucceeded(true, 75));
  EXPECT_TRUE(maneuverSucceeded(true, 76));
  EXPECT_EQ(maneuverAward(difficultyIndex(-10)), 30);  // 76 at "4 Hard"
  EXPECT_FALSE(maneuverSucceeded(false, 95));
  EXPECT_TRUE(maneuverSucceeded(false, 100));
}

// The slot number alone decides who can earn: the roster here has no names, and slots from 10 on
// get nothing.
TEST(ManeuverRulesAward, CreditedToAPartyMemberWhoseManeuverSucceeded) {
  struct Case {
    int slot;
    bool staticManeuver;
    int16_t roll;
    int16_t expectedXp;
  } cases[] = {
      {0, true, 76, 130},                          // party, static above 75: "4 Hard" gives 30
      {0, true, 75, 100},                          // not above 75
      {9, false, 100, 130},                        // moving at 100 percent
      {9, false, 99, 100},   {10, true, 90, 100},  // monsters earn none
      {30, false, 120, 100},
  };
  for (const Case& c : cases) {
    Roster roster{};
    roster[c.slot].xpPoints = 100;
    ManeuverForm form{};
    form.mods = -10;
    form.roll = c.roll;
    creditManeuverResult(roster, c.slot, c.staticManeuver, form);
    EXPECT_EQ(roster[c.slot].xpPoints, c.expectedXp) << c.slot << " " << c.roll;
  }
}

// Neighbouring totals pin the edges: AF starts at -25, F at 5, PS at 76, NS at 91, S at 111 and AS
// at 176.
TEST(ManeuverRulesBands, BandEdgesAndCodes) {
  struct Case {
    int total;
    const char* code;
  } cases[] = {{-26, "B"}, {-25, "AF"}, {4, "AF"},   {5, "F"},   {75, "F"},  {76, "PS"},
               {90, "PS"}, {91, "NS"},  {110, "NS"}, {111, "S"}, {175, "S"}, {176, "AS"}};
  for (const Case& c : cases) EXPECT_STREQ(smCodeName(staticBand(c.total)), c.code) << c.total;
}

// Influence and penalty add 40, while the argument 5 and the modifier -5 cancel out. A typed 36
// thus becomes 76 and a typed 35 becomes 75, on either side of the edge between PS and F.
TEST(ManeuverRulesStatic, RollAddsModifiersSkillAndDifficultyAndNamesTheBand) {
  const TableSet none;
  Combatant bard = actor("Bard", "7");
  bard.influence = 50;
  bard.actPen = 10;
  struct Case {
    int16_t typed;
    const char* message;
  } cases[] = {
      {60, "Msg : Keep talking with a +20 bonus"},     // 60 + 5 - 10 + 50 - 5 = 100
      {36, "Msg : They're listening ... keep going"},  // 76
      {35, "Msg : Failure. Wait 1 day"},               // 75
  };
  for (const Case& c : cases) {
    ManeuverForm m = form('I', -5, c.typed);
    EXPECT_EQ(applyManeuverRoll(m, bard, 5, none).message, c.message) << c.typed;
  }
  ManeuverForm twice = form('I', 0, 10);
  applyManeuverRoll(twice, bard, 0, none);
  applyManeuverRoll(twice, bard, 0, none);
  EXPECT_EQ(twice.roll, 90) << "a second pass applies everything again";

  // A letter without a skill group ends the call before anything is added, so the modifier and the
  // penalty leave the roll at 10.
  ManeuverForm unknown = form('X', 10, 10);
  EXPECT_EQ(applyManeuverRoll(unknown, bard, 0, none).message, "");
  EXPECT_EQ(unknown.roll, 10);
}

TEST(ManeuverRulesStatic, EachGroupHasItsOwnMessagesAndSkills) {
  Combatant c = actor("C", "7");
  c.perception = 1;
  c.tracking = 2;
  c.influence = 3;
  c.useItems = 4;
  c.readRunes = 5;
  c.disarmTraps = 6;
  c.pickLocks = 7;
  // The letters follow the order of the values set above, so letter i must yield i + 1.
  const char* skills = "PTIURDL";
  for (int i = 0; i < 7; ++i) EXPECT_EQ(skillFor(c, skills[i]), i + 1) << skills[i];
  EXPECT_EQ(skillFor(c, 'Q'), 0);
  EXPECT_STREQ(staticResultMessage(*skillGroup('R'), SmCode::AF),
               "Msg : Auto fail on this, 50% of activation");
  EXPECT_STREQ(staticResultMessage(*skillGroup('L'), SmCode::B),
               "Msg : Trap set off, lockpick broken in lock");
  EXPECT_STREQ(staticResultMessage(*skillGroup('T'), SmCode::AS),
               "Msg : You're aware of everything");
  EXPECT_STREQ(resultMeaningLine(*skillGroup('D'), SmCode::AF),
               "  AF = 50% chance traps set off, you'll automatically fail on this\n");
  EXPECT_FALSE(skillGroup(0).has_value());
}

// The penalty lowers the roll before the lookup, and the modifier only picks the column. On the
// second pass 60 - 5 = 55 still reads 60 in the fixture.
TEST(ManeuverRulesMoving, TablePercentReplacesTheRoll) {
  const TableSet tables = maneuverTable();
  Combatant runner = actor("Runner", "4");
  runner.actPen = 5;
  ManeuverForm m = form(0, -10, 55);  // 55 - 5 = 50, "4 Hard" column
  EXPECT_EQ(applyManeuverRoll(m, runner, 0, tables).message, "Msg : M&M Result 60 %");
  EXPECT_EQ(m.roll, 60);
  // Confirming again looks the percentage up as a roll.
  EXPECT_EQ(applyManeuverRoll(m, runner, 0, tables).message, "Msg : M&M Result 60 %");
  EXPECT_EQ(m.roll, 60);

  ManeuverForm fumble = form(0, 30, -50);
  EXPECT_EQ(applyManeuverRoll(fumble, runner, 0, tables).message,
            "Msg : M&M Result  ---->>>  FUMBLE");
  EXPECT_EQ(fumble.roll, 0);

  // When no percentage is found the message is empty, but the roll keeps its adjustment: 50 - 5 =
  // 45 off the list, 2000 - 5 = 1995 beyond the rows, and 50 - 5 + 20 = 65 without a table.
  ManeuverForm offList = form(0, -60, 50);
  EXPECT_EQ(applyManeuverRoll(offList, runner, 0, tables).message, "");
  EXPECT_EQ(offList.roll, 45);

  ManeuverForm noRow = form(0, 0, 2000);
  EXPECT_EQ(applyManeuverRoll(noRow, runner, 0, tables).message, "");
  EXPECT_EQ(noRow.roll, 1995);

  const TableSet none;
  ManeuverForm noTable = form(0, 0, 50);
  EXPECT_EQ(applyManeuverRoll(noTable, runner, 20, none).message, "");
  EXPECT_EQ(noTable.roll, 65);
}

// Every code of the "[ M&M Mods ]" list reads its own column, "8 Absurd"
// (-70) the last: the message and the roll are the column's percentage.
TEST(ManeuverRulesMoving, EveryListDifficultyReadsItsColumn) {
  const TableSet tables = maneuverTable();
  const Combatant runner = actor("Runner", "6");
  struct Case {
    int16_t mods;
    int percent;
  } cases[] = {{30, 100}, {20, 90},  {10, 80},  {0, 70},  {-10, 60},
               {-20, 50}, {-30, 40}, {-50, 30}, {-70, 20}};
  for (const Case& c : cases) {
    ManeuverForm m = form(0, c.mods, 50);
    EXPECT_EQ(applyManeuverRoll(m, runner, 0, tables).message,
              "Msg : M&M Result " + std::to_string(c.percent) + " %")
        << c.mods;
    EXPECT_EQ(m.roll, c.percent) << c.mods;
  }
}

// After a first roll of 5 or less the code comes from the difference of the two rolls, and skill,
// penalty and modifiers change only the value. From 6 up one roll is enough and the code follows
// the full value: 70 + 30 - 5 - 10 = 85 is PS.
TEST(ManeuverRulesTool, LowFirstRollSubtractsASecondAndCodesTheDifference) {
  struct Case {
    std::vector<int> rolls;
    int skill, actPen, mods;
    int value;
    const char* code;
  } cases[] = {
      {{3, 40}, 0, 0, 0, -37, "B"},   {{3, 20}, 0, 0, 0, -17, "AF"},
      {{3, 20}, 100, 0, 0, 83, "AF"},  // the code follows the difference alone
      {{5, 31}, 0, 0, 0, -26, "B"},   {{5, 30}, 0, 0, 0, -25, "AF"},  // B only below -25
      {{6}, 30, 5, -10, 21, "F"},     {{70}, 30, 5, -10, 85, "PS"},
  };
  for (const Case& c : cases) {
    ScriptedRolls dice{c.rolls};
    const ToolAttempt a = toolAttempt(dice.source(), c.skill, c.actPen, c.mods);
    EXPECT_EQ(a.value, c.value) << c.rolls[0];
    EXPECT_STREQ(smCodeName(a.code), c.code) << c.rolls[0];
    EXPECT_EQ(dice.next, c.rolls.size());
  }
}

TEST(ManeuverRulesTool, OutputRollsForRosterIdsInWallsOfAttempts) {
  Roster roster{};
  std::strcpy(roster[0].name, "Alberich the Long");
  roster[0].perception = 10;
  std::strcpy(roster[10].name, "Orc");
  roster[10].actPen = 5;
  ManeuverForm m = form('P', 0, 0);
  std::strcpy(m.effects, "0AZ");
  m.walls = 2;
  m.times = 3;
  // Alberich and the orc take turns, six attempts each. Alberich's 3, 3 and 1 each draw a second
  // roll, so 12 attempts use 15 numbers. His 1 - 1 = 0 gives AF, although his skill lifts the
  // printed value to 10, which would be F by itself.
  ScriptedRolls dice{{50, 60, 3, 40, 100, 3, 20, 80, 90, 95, 1, 1, 99, 110, 176}};
  const auto text = staticToolText(m, roster, dice.source());
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(dice.next, 15u) << "one attempt per roster ID, the Z skipped";
  EXPECT_EQ(*text,
            "\t\t\t  ---< Perception >---"
            "\n\nWall 0: \tAlberich t (F:60), Orc (F:55), \tAlberich t (B:-27), Orc (NS:95), "
            "\tAlberich t (AF:-7), Orc (F:75), "
            "\n\nWall 1: \tAlberich t (NS:100), Orc (PS:90), \tAlberich t (AF:10), Orc (NS:94), "
            "\tAlberich t (S:120), Orc (S:171), "
            "\n\n\tResults Codes Meanings:\n"
            "  B  = Get invalid information .. go away\n"
            "  AF = Failure ... automatic failure for next 10 mins\n"
            "  F  = No information to be gathered, wait 1 day\n"
            "  PS = Some information, you're unaware you missed something. Wait 1 hr\n"
            "  NS = Some information, you're aware you missed something. Wait 3 rnds\n"
            "  S  = You gain all of the information\n"
            "  AS = You're aware of everything\n"
            "\n\n\t\tPress Any Key");
  m.smAction[0] = 'Q';
  EXPECT_FALSE(staticToolText(m, roster, dice.source()).has_value());
}
