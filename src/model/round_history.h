// The rounds that "Undo RND" can take back: for each round played, the
// roster and the round state as they stood when its "Init RND" began, and
// for a "Fin Cmbt" the fight before it, newest last. Pure data; the Round
// Menu's U key pops it, loads and Init clear it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "model/combat_state.h"
#include "model/combatant.h"

struct RoundSnapshot {
  Roster roster;
  CombatState state;
};

class RoundHistory {
 public:
  // About 7 KB a round, so the history stays under 1 MB. A round is ten
  // seconds of the game's time and fights rarely run past a few dozen
  // rounds; a game master who wants to go back further than a hundred
  // rounds has a quick save to go back to. When full, the oldest round
  // is forgotten.
  static constexpr size_t kCapacity = 100;

  // At "Init RND" or "Fin Cmbt", before anything changes.
  void push(const Roster& roster, const CombatState& state);
  bool empty() const { return rounds_.empty(); }
  size_t size() const { return rounds_.size(); }
  // The round number the next undo goes back to; only when not empty.
  int16_t latestRound() const { return rounds_.back().state.roundNumber; }
  // Puts the newest snapshot back into `roster` and `state` and forgets
  // it; false, changing nothing, when there is none.
  bool pop(Roster& roster, CombatState& state);
  void clear();

  // Oldest first, for the resume file, which keeps the history too.
  const RoundSnapshot& at(size_t i) const { return rounds_[i]; }
  // Counts every change, so that a caller can tell whether it changed
  // since it last looked.
  uint64_t changes() const { return changes_; }

 private:
  std::deque<RoundSnapshot> rounds_;
  uint64_t changes_ = 0;
};
