// Timed modifiers as the round engine sums them into combatants' figures.
#pragma once

#include <cstdint>

#include "model/combat_state.h"

// Sum of `bonus` over live records 0-11 whose types hold `letter` and whose
// ids hold the slot's ID.
int16_t modifierSum(const CombatState& state, char letter, int slot);
