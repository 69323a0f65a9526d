/*
 * Stores whole copies in a deque, newest at the back; a full one drops its front first, and an
 * empty pop leaves the change count alone.
 */
#include "model/round_history.h"

void RoundHistory::push(const Roster& roster, const CombatState& state) {
  ++changes_;
  if (rounds_.size() == kCapacity) rounds_.pop_front();
  rounds_.push_back({roster, state});
}

bool RoundHistory::pop(Roster& roster, CombatState& state) {
  if (rounds_.empty()) return false;
  ++changes_;
  roster = rounds_.back().roster;
  state = rounds_.back().state;
  rounds_.pop_back();
  return true;
}

void RoundHistory::clear() {
  ++changes_;
  rounds_.clear();
}
