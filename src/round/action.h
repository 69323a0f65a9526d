// Everything an action means apart from drawing it: the figures it
// implies (the OB of the weapon it uses, the current OB for the round,
// the initiative), shared by action entry, sequencing, the walk-through
// and roster maintenance; and the rules of the action form: which
// combatants are listed on which page, what leaving the Act and Effects
// fields does to a record, and the initiative fixed by a chosen action.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/combat_state.h"
#include "model/combatant.h"
#include "model/system_config.h"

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

constexpr int kActionPageRows = 10;

// One page of the action form: the slots of its rows, top to bottom.
struct ActionPage {
  std::array<int, kActionPageRows> slots{};
  int rows = 0;
};

// Named, alive (curHits above 0) and not inactive (action not "I...").
bool isListedForActions(const Combatant& c);
// Listed slots of first..last: those with an action in slot order, then
// those with "0" in slot order, ten to a page. Empty when nobody is listed.
std::vector<ActionPage> buildActionPages(const Roster& roster, int first, int last);
// Window height of a page: room for at least six rows plus frame and heading.
int actionWindowHeight(int rows);
// What a row shows when it is bound: the maneuver bonus and the OB of the
// action, worked out afresh.
void refreshRowFigures(Roster& roster, const CombatState& state, int slot);

// Bounded copy of a pick-list code into the 3-byte action field.
void setActionCode(char (&action)[3], const char* code);

// Leaving the Act field: charges, parry halving, self-targeting.
void applyConfirmedAction(Combatant& c, int slot);
// The record targets only itself: its ID, then zero bytes.
void targetSelf(Combatant& c, int slot);

enum class TargetVerdict {
  Accept,             // go on silently
  AcceptWithWarning,  // one beep: own side or a dead target
  Refuse,             // two beeps, stay: an unknown or empty ID
  RefuseQuietly,      // stay without a sound: targets needed but none given
};
// Leaving the Effects field of slot's row. Squeezes blanks out of
// `targets`; an empty list for a waiting opportunity action also clears
// curInit so that the action stays out of the order.
TargetVerdict checkTargetList(Roster& roster, int slot);

// The initiative step after an action is chosen in the action form.
void settleInitiative(Combatant& c, bool monster, const SystemConfig& config, RandomState& random);
