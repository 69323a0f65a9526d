#include "round/opportunity.h"

#include <algorithm>
#include <utility>

std::vector<int> waitingOpportunitySlots(const Roster& roster) {
  std::vector<int> out;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const Combatant& c = roster[slot];
    if (c.name[0] == 0) continue;
    if (c.curHits > 0 && c.action[0] == 'O' && c.targets[0] == 0) out.push_back(slot);
  }
  return out;
}

void startInRoundOrder(CombatState& state, const std::vector<int>& started) {
  const int cursor = state.orderCursor;
  if (cursor < 0 || started.empty()) return;
  auto& order = state.roundOrder;
  const int count = static_cast<int>(std::min<size_t>(started.size(), 10));
  for (int p = std::min(cursor, kOrderPositions); p < kOrderPositions; ++p)
    order[static_cast<size_t>(p)] = -1;

  // Row j goes to cursor + 10 - j. Near the top of the order there may be
  // fewer than ten positions above the cursor: the rows then take the top
  // positions, and the entries still to come move down out of their way.
  const int top = std::min(cursor + 10, kOrderPositions - 1);
  const int lowestStarted = top - count + 1;
  std::vector<std::pair<int, int16_t>> toCome;  // position, slot; top first
  for (int p = std::min(cursor, kOrderPositions) - 1; p >= 0; --p) {
    const int16_t slot = order[static_cast<size_t>(p)];
    if (slot == -1) continue;
    toCome.emplace_back(p, slot);
    order[static_cast<size_t>(p)] = -1;
  }
  int limit = lowestStarted;
  for (const auto& [p, slot] : toCome) {
    const int to = std::max(0, std::min(p, limit - 1));
    order[static_cast<size_t>(to)] = slot;
    limit = to;
  }
  for (int j = 0; j < count; ++j)
    order[static_cast<size_t>(top - j)] = static_cast<int16_t>(started[static_cast<size_t>(j)]);
  state.orderCursor = static_cast<int16_t>(top + 1);
}
