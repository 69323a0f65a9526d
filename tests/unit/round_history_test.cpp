/*
 * Checks a last-in, first-out store of fight snapshots. The tests push fights built by
 * fightAtRound, pop into a fight of a different round, and compare the result with a freshly built
 * one through same. A pop that fails must leave its arguments as they were, so the tests go on
 * checking the fight after the history has run out. Every test makes its own history, so they can
 * run in any order.
 */
#include "model/round_history.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Fight {
  Roster roster;
  CombatState state;
};

// A fight as it stands at the start of round `round`: every byte of it
// depends on the round, so a wrong snapshot cannot pass for the right one.
Fight fightAtRound(int16_t round) {
  Fight f;
  std::memset(&f.roster, round & 0xFF, sizeof f.roster);
  f.state.roundNumber = round;
  f.state.triggers[0].roundsLeft = static_cast<int16_t>(10 - round);
  f.state.modifiers[3].bonus = round;
  f.state.roundOrder[129] = round;
  f.state.random.s1 = static_cast<int16_t>(round * 7);
  return f;
}

// The roster is compared byte for byte, as fightAtRound fills it. Of the state only the fields set
// there are compared, roundOrder as a whole, so a field added there needs a term here too.
bool same(const Fight& a, const Roster& roster, const CombatState& state) {
  return std::memcmp(&a.roster, &roster, sizeof roster) == 0 &&
         a.state.roundNumber == state.roundNumber &&
         a.state.triggers[0].roundsLeft == state.triggers[0].roundsLeft &&
         a.state.modifiers[3].bonus == state.modifiers[3].bonus &&
         a.state.roundOrder == state.roundOrder && a.state.random.s1 == state.random.s1;
}

}  // namespace

TEST(RoundHistory, PopsTheRoundsBackNewestFirstUntilNoneIsLeft) {
  RoundHistory history;
  EXPECT_TRUE(history.empty());
  for (int16_t round = 1; round <= 3; ++round) {
    const Fight f = fightAtRound(round);
    history.push(f.roster, f.state);
  }
  EXPECT_EQ(history.size(), 3u);

  Fight now = fightAtRound(4);
  for (int16_t round = 3; round >= 1; --round) {
    EXPECT_EQ(history.latestRound(), round);
    ASSERT_TRUE(history.pop(now.roster, now.state));
    EXPECT_TRUE(same(fightAtRound(round), now.roster, now.state)) << round;
  }
  EXPECT_TRUE(history.empty());
  // Nothing left: the fight stays as it is.
  EXPECT_FALSE(history.pop(now.roster, now.state));
  EXPECT_TRUE(same(fightAtRound(1), now.roster, now.state));
}

TEST(RoundHistory, ClearForgetsEveryRound) {
  RoundHistory history;
  const Fight f = fightAtRound(5);
  history.push(f.roster, f.state);
  history.push(f.roster, f.state);
  history.clear();
  EXPECT_TRUE(history.empty());
  // Round 9 was never pushed, so a pop that wrote anything from round 5 would show.
  Fight now = fightAtRound(9);
  EXPECT_FALSE(history.pop(now.roster, now.state));
  EXPECT_TRUE(same(fightAtRound(9), now.roster, now.state));
}

TEST(RoundHistory, AFullHistoryForgetsTheOldestRound) {
  RoundHistory history;
  const int total = static_cast<int>(RoundHistory::kCapacity) + 5;
  for (int16_t round = 1; round <= total; ++round) {
    const Fight f = fightAtRound(round);
    history.push(f.roster, f.state);
  }
  EXPECT_EQ(history.size(), RoundHistory::kCapacity);
  Fight now = fightAtRound(0);
  int16_t oldest = 0;
  while (history.pop(now.roster, now.state)) oldest = now.state.roundNumber;
  // With five pushes more than fit, rounds 1 to 5 are gone, and the last pop that succeeds gives
  // round 6.
  EXPECT_EQ(oldest, 6);
  EXPECT_TRUE(same(fightAtRound(6), now.roster, now.state));
}
