// The rescue save's files: the fight as "Qk Save" would write it, under
// the rescue names, in the working directory or, when that cannot take
// them all, in the user's state directory. An earlier rescue that the
// fight was not loaded from is set aside first, never written over.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/quick_save.h"
#include "model/combat_state.h"
#include "model/combatant.h"
#include "model/file_identity.h"

// One directory's try.
struct RescuePlace {
  std::string dir;                // "" for the working directory
  int dirError = 0;               // the directory could not be made (errno)
  StateSave save;                 // tried only when the directory stands
  std::vector<std::string> kept;  // earlier rescue files set aside: their new names
  bool complete() const { return dirError == 0 && save.allSaved(); }
  // The reason of the first failure, 0 when none.
  int firstError() const;
};

struct RescueOutcome {
  bool nothingToSave = false;  // a blank state: nothing written, nothing set aside
  RescuePlace here;
  std::optional<RescuePlace> elsewhere;  // tried when `here` was not complete
};

// Writes the rescue into the working directory and, when that fails for
// any file, all three into `stateDir` (made when missing; "" when there is
// none). Rescue files whose identity is in `loadedFrom` may be written
// over; the others are set aside.
RescueOutcome writeRescue(const Roster& roster, const CombatState& state,
                          const std::vector<FileIdentity>& loadedFrom, const std::string& stateDir);
