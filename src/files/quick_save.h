// The whole fight in three files: the party image, the monster image and
// the extras, each written through the safe save of roster_files. "Qk Save"
// writes them under its fixed names; the rescue save, when the program
// must end without a Quit, writes the same bytes under names of its own,
// so that it never touches a deliberate quick save.
#pragma once

#include <array>
#include <string>

#include "files/roster_files.h"
#include "model/combat_state.h"
#include "model/combatant.h"

struct StateFileNames {
  const char* party;
  const char* monsters;
  const char* extras;
};

inline constexpr StateFileNames kQuickSaveNames{"0party.pty", "0monst.mon", "0extra.xta"};
inline constexpr StateFileNames kRescueNames{"0rescue.pty", "0rescue.mon", "0rescue.xta"};

// What to do after a file that could not be created: the quick save stops
// there; the rescue goes on, so that whatever can be saved is.
enum class AfterUnopened { Stop, GoOn };

// How each file went, in the order written: party, monsters, extras.
// Only the first `tried` entries were attempted.
struct StateSave {
  std::array<SaveOutcome, 3> files{};
  int tried = 0;
  bool allSaved() const;
};

// True when the three images hold only what a reset leaves: no combatant,
// trigger or modifier, round 1. There is no fight then to rescue.
bool isBlankState(const Roster& roster, const CombatState& state);

// The files go into `dir` ("" for the working directory).
StateSave saveState(const StateFileNames& names, const Roster& roster, const CombatState& state,
                    AfterUnopened after, const std::string& dir = "");
