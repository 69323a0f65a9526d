#include "round/opportunity.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// What the walk meets from the cursor on: it counts down first.
std::vector<int> stillToCome(const CombatState& s) {
  std::vector<int> out;
  for (int p = s.orderCursor - 1; p >= 0; --p)
    if (s.roundOrder[static_cast<size_t>(p)] != -1)
      out.push_back(s.roundOrder[static_cast<size_t>(p)]);
  return out;
}

CombatState orderWith(std::initializer_list<std::pair<int, int>> entries, int cursor) {
  CombatState s;
  clearRoundOrder(s);
  for (auto [pos, slot] : entries)
    s.roundOrder[static_cast<size_t>(pos)] = static_cast<int16_t>(slot);
  s.orderCursor = static_cast<int16_t>(cursor);
  return s;
}

TEST(RoundOppStart, StartedActionsComeRightAfterTheCurrentActor) {
  // Slot 5 has acted, slot 3 is acting at the cursor, 7 and 8 are to come.
  CombatState s = orderWith({{60, 5}, {50, 3}, {45, 7}, {30, 8}}, 50);
  startInRoundOrder(s, {2, 4});
  EXPECT_EQ(s.orderCursor, 61);
  EXPECT_EQ(s.roundOrder[60], 2);
  EXPECT_EQ(s.roundOrder[59], 4);
  EXPECT_EQ(s.roundOrder[50], -1);  // the current actor is not met again
  EXPECT_EQ(stillToCome(s), (std::vector<int>{2, 4, 7, 8}));
  EXPECT_EQ(s.roundOrder[45], 7);  // the rest stays where it was

  // A second page goes ahead of the first.
  startInRoundOrder(s, {9});
  EXPECT_EQ(stillToCome(s), (std::vector<int>{9, 2, 4, 7, 8}));
}

TEST(RoundOppStart, NearTheTopTheRestMovesDownWithoutLoss) {
  CombatState s = orderWith({{128, 1}, {127, 2}, {126, 3}, {125, 4}, {122, 5}, {100, 6}}, 127);
  startInRoundOrder(s, {10, 11, 12, 13, 14, 15, 16, 17});
  EXPECT_EQ(stillToCome(s), (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 3, 4, 5, 6}));
  EXPECT_LE(s.orderCursor, kOrderPositions);
  EXPECT_EQ(s.roundOrder[100], 6);

  // Ten started with the cursor on the first position of the walk.
  CombatState full = orderWith({{129, 0},
                                {128, 1},
                                {127, 2},
                                {126, 3},
                                {125, 4},
                                {124, 5},
                                {123, 6},
                                {122, 7},
                                {121, 8},
                                {120, 9},
                                {119, 10}},
                               129);
  startInRoundOrder(full, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29});
  EXPECT_EQ(stillToCome(full), (std::vector<int>{20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                                 1,  2,  3,  4,  5,  6,  7,  8,  9,  10}));
}

TEST(RoundOppStart, NothingMovesWithoutAWalk) {
  CombatState s = orderWith({{60, 5}}, -1);
  startInRoundOrder(s, {2});
  EXPECT_EQ(s.orderCursor, -1);
  EXPECT_EQ(s.roundOrder[60], 5);
  EXPECT_EQ(s.roundOrder[59], -1);
}

TEST(RoundOppWaiting, LivingHeldActionsWithoutTargets) {
  Roster r{};
  clearRoster(r);
  auto add = [&](int slot, const char* action, const char* targets, int hits) {
    Combatant& c = r[slot];
    std::strcpy(c.name, "X");
    std::strcpy(c.action, action);
    std::strcpy(c.targets, targets);
    c.curHits = static_cast<int16_t>(hits);
  };
  add(0, "O5", "", 10);
  add(1, "O2", "A", 10);  // aimed already
  add(2, "O5", "", 0);    // dead
  add(3, "55", "", 10);   // held for a phase: ordered like any action
  add(17, "O1", "", 5);   // monster "H"
  r[4] = r[0];
  r[4].name[0] = 0;  // empty slot with stale data
  EXPECT_EQ(waitingOpportunitySlots(r), (std::vector<int>{0, 17}));
}

}  // namespace
