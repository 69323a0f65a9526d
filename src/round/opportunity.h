// Which opportunity actions wait to be started, and where started ones go
// in the round order so that the running walk reaches them next.
#pragma once

#include <vector>

#include "model/combat_state.h"
#include "model/combatant.h"

// Living combatants whose action begins with "O" and that have no
// targets, in slot order.
std::vector<int> waitingOpportunitySlots(const Roster& roster);

// Puts `started` (at most ten, in row order) into roundOrder so that the
// walk resolves them right after the current actor, before everyone still
// to come; the resolved part of the order is dropped. Nothing changes when
// no walk is in progress (orderCursor below 0). Entries still to come are
// moved down only as far as needed to make room; none is lost.
void startInRoundOrder(CombatState& state, const std::vector<int>& started);
