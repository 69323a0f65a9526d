// Triggers and modifiers as data: the sum of the live modifiers that the
// round engine adds into combatants' figures, the checks of a modifier
// entry, the immediate effect of modifiers entered in the editor, the move of a
// combatant in the round order that a maneuver modifier causes, and the
// round-end countdown of both tables. The screens only print what these
// return.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/combat_state.h"
#include "model/combatant.h"
#include "model/system_config.h"

// --- Live modifiers in combatants' figures --------------------------------

// Sum of `bonus` over live records 0-11 whose types hold `letter` and whose
// ids hold the slot's ID.
int16_t modifierSum(const CombatState& state, char letter, int slot);

// --- The modifier editor's checks -----------------------------------------

// Every type letter is one of A, D, M, R, H (an empty list is fine).
bool modifierTypesValid(const Modifier& m);
// A modifier that is switched on (rounds not 0) must name someone.
bool modifierIdsMissing(const Modifier& m);

// --- Applying modifiers entered in the editor -----------------------------

using ModifierRounds = std::array<int16_t, kModifierCount>;
ModifierRounds modifierRounds(const CombatState& state);
// Whether modifier `i` was switched on since `before`: it had no rounds
// left then and has some now.
bool switchedOn(const CombatState& state, const ModifierRounds& before, size_t i);

// Brings the current figures of the combatants named by every modifier
// that was not live before the editor opened (`before`) and is live now up
// to date: A -> curOb, D -> curDb, H -> curHits (at most maxHits),
// M -> curMm and, with initiatives, curInit and the place in the round
// order. Returns how many records were applied.
int applyNewModifiers(Roster& roster, CombatState& state, const SystemConfig& config,
                      const ModifierRounds& before);

// After an M modifier raised `slot`'s initiative key (curInit) during a
// walk: when the key passed the position being resolved, the combatant acts
// next; otherwise it is placed at its key. Between walks (orderCursor below
// 0) nothing moves. Entries are only ever moved, never dropped.
void moveInRoundOrder(Roster& roster, CombatState& state, int slot);

// Puts `slot` at position `pos` ahead of the entry there, moving the
// entries in between by one place toward the nearest free position: first
// below `pos`, else above it but no higher than `ceiling`. False (nothing
// changed) when no free position can be reached.
bool insertInRoundOrder(CombatState& state, int pos, int16_t slot, int ceiling);

// --- Round-end countdowns -------------------------------------------------

// Counts triggers 0-7 down; returns the descriptions of those that fell due,
// which are emptied.
std::vector<std::string> countDownTriggerTable(CombatState& state);

struct ExpiredModifier {
  std::string ids;
  std::string types;
  int16_t bonus;
};
// Counts modifiers 0-11 down, closing up one empty place per round end;
// returns those that expired, which are emptied.
std::vector<ExpiredModifier> countDownModifierTable(CombatState& state);

// What the countdown screens write, in order; `standout` marks the heading.
struct TextRun {
  std::string text;
  bool standout = false;
  bool operator==(const TextRun&) const = default;
};
std::vector<TextRun> triggerAnnouncements(const std::vector<std::string>& fired);
std::vector<TextRun> modifierAnnouncements(const std::vector<ExpiredModifier>& expired);
