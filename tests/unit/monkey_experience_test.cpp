// Experience sums over hostile records: figures at the ends of their range
// and long lists of events must saturate, never overflow.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "rules/experience.h"

namespace {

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

TEST(MonkeyExperience, HugeCriticalSumsSaturateInsteadOfOverflowing) {
  const CalculatorReport report = calculateExperience(hostileRoster(), 1000.0);
  ASSERT_EQ(report.lines.size(), 1u);
  EXPECT_EQ(report.lines[0].total, INT_MAX);
  // The criticals outweigh the kill: it is not listed, and its negative
  // worth (times 1000) takes the grand total to the bottom of the range.
  EXPECT_TRUE(report.kills.empty());
  EXPECT_EQ(report.grandTotal, INT_MIN);
}

TEST(MonkeyExperience, KillValueSaturatesAtTheEndsOfItsRange) {
  EXPECT_EQ(killValue(INT16_MIN, INT16_MAX, INT_MAX), INT_MIN);
  EXPECT_EQ(killValue(INT16_MAX, INT16_MIN, INT_MIN), INT_MAX);
  EXPECT_EQ(killValue(3, 1, 10), 290);  // 200 + 50 * 2 - 10
}

}  // namespace
