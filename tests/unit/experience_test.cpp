#include "rules/experience.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

namespace {

Combatant member(const char* name, int16_t level, int16_t points = 0) {
  Combatant c{};
  std::strncpy(c.name, name, sizeof c.name);
  c.level = level;
  c.xpPoints = points;
  return c;
}

uint8_t critEvent(int kind, int slot) { return static_cast<uint8_t>(kind * 32 + slot); }
uint8_t killEvent(int slot) { return static_cast<uint8_t>(kKillEventKind * 32 + slot); }

// The worked example: a level 3 member dealt a B and an E critical to a
// level 5 monster in slot 10 and then killed it.
Roster workedExample() {
  Roster r{};
  r[0] = member("Aldo", 3);
  r[10] = member("Troll", 5);
  appendXpEvent(r[0], critEvent(1, 10));
  appendXpEvent(r[0], critEvent(4, 10));
  appendXpEvent(r[0], killEvent(10));
  return r;
}

TEST(ExperienceValues, CriticalsAndKills) {
  EXPECT_EQ(criticalValue(0, 4), 20);
  EXPECT_EQ(criticalValue(4, 4), 100);
  EXPECT_EQ(killValue(5, 3, 175), 125);
  EXPECT_EQ(killValue(1, 4, 0), 110);     // 200 + 30 x (-3)
  EXPECT_EQ(killValue(1, 9, 100), -140);  // 200 - 240 - 100
}

TEST(ExperienceCalculator, WorkedExampleWithMultiplierOne) {
  const CalculatorReport r = calculateExperience(workedExample(), 1.0);
  ASSERT_EQ(r.lines.size(), 1u);
  const CalculatorLine& line = r.lines[0];
  EXPECT_EQ(line.name, "Aldo");
  EXPECT_EQ(line.points, 0);
  ASSERT_EQ(line.items.size(), 3u);
  EXPECT_EQ(line.items[0].value, 50);
  EXPECT_EQ(line.items[0].opponentId, 'A');
  EXPECT_EQ(line.items[1].value, 125);
  EXPECT_TRUE(line.items[2].kill);
  EXPECT_EQ(line.items[2].opponentId, 'A');
  EXPECT_EQ(line.total, 175);
  ASSERT_EQ(r.kills.size(), 1u);
  EXPECT_EQ(r.kills[0].killerName, "Aldo");
  EXPECT_EQ(r.kills[0].points, 125);
  EXPECT_EQ(r.grandTotal, 300);
}

TEST(ExperienceCalculator, WorkedExampleWithMultiplierOneAndAHalf) {
  const CalculatorReport r = calculateExperience(workedExample(), 1.5);
  const CalculatorLine& line = r.lines.at(0);
  EXPECT_EQ(line.items[0].value, 75);
  EXPECT_EQ(line.items[1].value, 187);
  EXPECT_EQ(line.total, 262);
  ASSERT_EQ(r.kills.size(), 1u);
  EXPECT_EQ(r.kills[0].points, 57);  // trunc((300 - 262) x 1.5)
  EXPECT_EQ(r.grandTotal, 319);
}

TEST(ExperienceCalculator, MultipliedPointsAndWhoIsListed) {
  Roster r{};
  r[0] = member("Zero", 1, 0);
  r[1] = member("Minus", 1, -5);
  r[2] = member("Some", 1, 101);
  r[3] = member("", 1, 500);  // an empty slot is never listed
  const CalculatorReport report = calculateExperience(r, 1.5);
  ASSERT_EQ(report.lines.size(), 1u);
  EXPECT_EQ(report.lines[0].slot, 2);
  EXPECT_EQ(report.lines[0].points, 151);
  EXPECT_EQ(report.lines[0].total, 151);
  EXPECT_TRUE(report.kills.empty());
  EXPECT_EQ(report.grandTotal, 151);
}

// A kill worth less than the criticals already dealt lowers the total and
// shows no kill line.
TEST(ExperienceCalculator, KillWorthLessThanItsCriticals) {
  Roster r{};
  r[0] = member("Hero", 10);
  r[10] = member("Imp", 8);
  for (int i = 0; i < 3; ++i) appendXpEvent(r[0], critEvent(4, 10));  // 3 x 200
  appendXpEvent(r[0], killEvent(10));  // 200 + 30 x (-2) - 600 = -460
  const CalculatorReport report = calculateExperience(r, 1.0);
  EXPECT_EQ(report.lines.at(0).total, 600);
  EXPECT_TRUE(report.kills.empty());
  EXPECT_EQ(report.grandTotal, 140);

  EXPECT_EQ(foldExperience(r), 140);
  EXPECT_EQ(r[0].xpPoints, 140);
}

// Only a kill worth more than 0 gets its line; one worth exactly 0 after
// the criticals dealt to its victim writes none and changes no total.
TEST(ExperienceCalculator, AKillWorthExactlyNothingWritesNoKillLine) {
  struct Case {
    std::vector<int> criticals;  // kinds dealt to a level-8 ogre by a level-8 hero
    int killLine;                // -1: none
    int grand;
  } cases[] = {
      {{3, 0}, -1, 200},  // 160 + 40: the kill is 200 - 200
      {{3}, 40, 200},     // 160: the kill is 40
      {{4, 3}, -1, 200},  // 200 + 160: the kill is -160
  };
  for (const Case& c : cases) {
    Roster r{};
    r[0] = member("Hero", 8);
    r[10] = member("Ogre", 8);
    for (int kind : c.criticals) appendXpEvent(r[0], critEvent(kind, 10));
    appendXpEvent(r[0], killEvent(10));
    const CalculatorReport report = calculateExperience(r, 1.0);
    if (c.killLine < 0) {
      EXPECT_TRUE(report.kills.empty()) << c.criticals.size();
      EXPECT_NE(calculatorText(report).find("Kill Points:\n\n\nGrand Total"), std::string::npos);
    } else {
      ASSERT_EQ(report.kills.size(), 1u);
      EXPECT_EQ(report.kills[0].points, c.killLine);
    }
    EXPECT_EQ(report.grandTotal, c.grand);
  }
}

// The kill goes to the last member in slot order whose list holds it,
// and the criticals of every member count against it.
TEST(ExperienceCalculator, SharedKillIsCreditedOnceToTheLastKiller) {
  Roster r{};
  r[0] = member("First", 2);
  r[4] = member("Last", 2);
  r[12] = member("Ogre", 2);
  appendXpEvent(r[0], critEvent(0, 12));  // 10
  appendXpEvent(r[0], killEvent(12));
  appendXpEvent(r[4], critEvent(1, 12));  // 20
  appendXpEvent(r[4], killEvent(12));
  const CalculatorReport report = calculateExperience(r, 1.0);
  ASSERT_EQ(report.kills.size(), 1u);
  EXPECT_EQ(report.kills[0].killerSlot, 4);
  EXPECT_EQ(report.kills[0].points, 170);
  EXPECT_EQ(report.grandTotal, 200);

  EXPECT_EQ(foldExperience(r), 200);
  EXPECT_EQ(r[0].xpPoints, 10);
  EXPECT_EQ(r[4].xpPoints, 190);
}

TEST(ExperienceCollate, RunTwiceAddsNothingNewButCountsAllPointsAgain) {
  Roster r = workedExample();
  r[0].xpPoints = 40;
  r[1] = member("Bea", 2, 60);
  EXPECT_EQ(foldExperience(r), 40 + 175 + 125 + 60);
  EXPECT_EQ(r[0].xpPoints, 340);
  EXPECT_EQ(r[0].xpEvents[0], 0);
  EXPECT_EQ(foldExperience(r), 400);
  EXPECT_EQ(r[0].xpPoints, 340);
  EXPECT_EQ(r[1].xpPoints, 60);
}

TEST(ExperienceCollate, ClearsEveryEventByteAndSaturatesPoints) {
  Roster r{};
  r[0] = member("Big", 1, 32700);
  r[10] = member("Dragon", 50);
  appendXpEvent(r[0], critEvent(4, 10));      // 1250
  std::memset(r[1].xpEvents + 10, 0x77, 20);  // stray bytes after the terminator
  foldExperience(r);
  EXPECT_EQ(r[0].xpPoints, 32767);
  for (int s = 0; s < 10; ++s)
    for (uint8_t b : r[s].xpEvents) ASSERT_EQ(b, 0);
}

// List bytes from a file that the walk-through never writes: a slot 31 or
// an unused kind. They must not be read as a record that does not exist,
// and a list filling all 75 bytes has no terminator to stop at.
TEST(ExperienceEvents, StrayBytesArePassedOverAndTheListIsBounded) {
  Combatant c = member("Odd", 1);
  std::memset(c.xpEvents, 0, sizeof c.xpEvents);
  c.xpEvents[0] = 31;           // A critical on slot 31
  c.xpEvents[1] = 6 * 32 + 10;  // kind 6
  c.xpEvents[2] = critEvent(2, 11);
  std::vector<XpEvent> events = decodeXpEvents(c);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, 2);
  EXPECT_EQ(events[0].opponent, 11);

  std::memset(c.xpEvents, critEvent(0, 12), sizeof c.xpEvents);
  EXPECT_EQ(decodeXpEvents(c).size(), 75u);
}

TEST(ExperienceCalculator, ClearXpEmptiesTheParty) {
  Roster r = workedExample();
  r[0].xpPoints = 12;
  r[10].xpPoints = 9;
  clearPartyExperience(r);
  EXPECT_EQ(r[0].xpPoints, 0);
  EXPECT_EQ(r[0].xpEvents[0], 0);
  EXPECT_EQ(r[10].xpPoints, 9);
}

TEST(ExperienceValues, TruncationTowardZeroAndClamped) {
  EXPECT_EQ(truncToInt(187.5), 187);
  EXPECT_EQ(truncToInt(-187.5), -187);
  EXPECT_EQ(truncToInt(1e300), INT32_MAX);
  EXPECT_EQ(truncToInt(-1e300), INT32_MIN);
}

// The text the calculator writes after its heading, byte for byte; a
// stray byte in a name from a file shows as one '?'.
TEST(ExperienceCalculatorText, WorkedExampleAndAnUnprintableName) {
  Roster r = workedExample();
  r[0].name[1] = '\n';
  EXPECT_EQ(calculatorText(calculateExperience(r, 1.0)),
            "\nA?do:    0 + 50:A + 125:A + K:A = 175 "
            "\n\nKill Points:\nA?do:   125\n"
            "\n\nGrand Total : 300"
            "\n\nClear XP (Y/N) : ");
  EXPECT_EQ(calculatorText(calculateExperience(Roster{}, 1.0)),
            "\n\nKill Points:\n\n\nGrand Total : 0\n\nClear XP (Y/N) : ");
}

// Experience sums over hostile records: figures at the ends of their range
// and long lists of events must saturate, never overflow.

// A party member with 74 "E" criticals against a level-32767 monster,
// then the kill of it; the multiplier makes every critical worth more
// than an int holds.
Roster hostileRoster() {
  Roster r{};
  std::strcpy(r[0].name, "Hero");
  r[0].level = INT16_MIN;
  r[0].xpPoints = INT16_MAX;
  for (int i = 0; i < kMaxXpEvents - 1; ++i) r[0].xpEvents[i] = static_cast<uint8_t>((4 << 5) | 10);
  r[0].xpEvents[kMaxXpEvents - 1] = static_cast<uint8_t>((kKillEventKind << 5) | 10);
  std::strcpy(r[10].name, "Huge");
  r[10].level = INT16_MAX;
  return r;
}

TEST(ExperienceSaturation, HugeCriticalSumsSaturateInsteadOfOverflowing) {
  const CalculatorReport report = calculateExperience(hostileRoster(), 1000.0);
  ASSERT_EQ(report.lines.size(), 1u);
  EXPECT_EQ(report.lines[0].total, INT_MAX);
  // The criticals outweigh the kill: it is not listed, and its negative
  // worth (times 1000) takes the grand total to the bottom of the range.
  EXPECT_TRUE(report.kills.empty());
  EXPECT_EQ(report.grandTotal, INT_MIN);
}

TEST(ExperienceSaturation, KillValueSaturatesAtTheEndsOfItsRange) {
  EXPECT_EQ(killValue(INT16_MIN, INT16_MAX, INT_MAX), INT_MIN);
  EXPECT_EQ(killValue(INT16_MAX, INT16_MIN, INT_MIN), INT_MAX);
  EXPECT_EQ(killValue(3, 1, 10), 290);  // 200 + 50 * 2 - 10
}

TEST(ExperienceEvents, WhichSlotsTheUnfoldedEventsName) {
  Roster r = workedExample();  // Aldo's events name slot 10 only
  appendXpEvent(r[1], killEvent(12));
  r[1].name[0] = 0;  // an unnamed slot's list is never counted
  SlotSet slots;
  EXPECT_FALSE(eventsNameAnyOf(r, slots));
  slots.set(11).set(12);
  EXPECT_FALSE(eventsNameAnyOf(r, slots));
  slots.set(10);
  EXPECT_TRUE(eventsNameAnyOf(r, slots));
  foldExperience(r);
  EXPECT_FALSE(eventsNameAnyOf(r, slots)) << "folded events name nobody";
  // A kill alone names its victim, in the last party slot's list as well.
  r[9] = member("Nine", 1);
  appendXpEvent(r[9], killEvent(12));
  EXPECT_TRUE(eventsNameAnyOf(r, slots));
}

}  // namespace
