// The figures an action implies: the OB of the weapon it uses, the
// current OB for the round, and the initiative. Shared by action entry,
// sequencing, the walk-through and roster maintenance.
#pragma once

#include <cstdint>

#include "model/combat_state.h"
#include "model/combatant.h"

// OB of the weapon the action uses. Always sets curDb := baseDb + "D"
// modifiers; may set roundShieldDb and (for "I"/"0") curOb.
int16_t actionOb(Roster& roster, const CombatState& state, int slot);
// actionOb - actPen + "A" modifiers, -20 below half hits, halved stunned.
int16_t currentOb(Roster& roster, const CombatState& state, int slot);
// The same for a record outside the roster (the quick-add template):
// `slot` only names the ID the modifiers are matched against.
int16_t actionOb(Combatant& c, const CombatState& state, int slot);
int16_t currentOb(Combatant& c, const CombatState& state, int slot);
// Initiative implied by the action (lower acts earlier).
int16_t baseInitiative(const Combatant& c);
// System-generated initiative for a value below 11: 1..10*v.
int16_t rollInitiative(RandomState& random, int16_t v);
