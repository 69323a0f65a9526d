/*
 * Adds up the bonuses of running modifiers that match both a type letter and a slot's ID.
 */
#include "round/modifiers.h"

#include "model/combatant.h"

namespace {

// Stops at `size`, so a completely filled array needs no closing zero.
bool holds(const char* text, size_t size, char c) {
  for (size_t i = 0; i < size && text[i] != 0; ++i)
    if (text[i] == c) return true;
  return false;
}

}  // namespace

int16_t modifierSum(const CombatState& state, char letter, int slot) {
  if (!isRosterSlot(slot)) return 0;
  const char id = idFromSlot(slot);
  int16_t sum = 0;
  for (int i = 0; i < kUsedModifiers; ++i) {
    const Modifier& m = state.modifiers[static_cast<size_t>(i)];
    // Records with no rounds left are skipped.
    if (m.rounds <= 0) continue;
    if (!holds(m.types, sizeof m.types, letter)) continue;
    if (!holds(m.ids, sizeof m.ids, id)) continue;
    sum = static_cast<int16_t>(sum + m.bonus);
  }
  return sum;
}
