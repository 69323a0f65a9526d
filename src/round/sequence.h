// The order of a round: what is prepared before the first action, how the
// 130 positions of roundOrder are filled by phase or by initiative, and
// what every combatant goes through at the end of a round. No drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/combat_state.h"
#include "model/combatant.h"
#include "model/system_config.h"

// Headings of the phases 1-9 of the walk in phase mode; entry 0 is unused.
extern const char* const phaseTitles[10];

// Counts the attackers of every combatant and, with initiatives, puts an
// aimed opportunity action just ahead of its quickest target. The caller
// writes the "Start RND" log line.
void prepareRound(Roster& roster, CombatState& state, const SystemConfig& config);

// Where a maneuver key sorts in phase mode: key mod 50 + 65 (16-114).
int phasePosition(int key);
// Where an initiative key sorts: limited to 10-120, the ends folded into
// 26-30 and 100-104.
int initiativePosition(int key);

// Fills roundOrder for phase `phase` (phase mode) or for the whole round
// (initiative mode, `phase` ignored; the ordering keys replace curInit).
// Returns true when someone was placed (the marker is then 1).
bool buildSequence(Roster& roster, CombatState& state, const SystemConfig& config, int phase);

// The combatants an initiative round leaves out although they act: alive,
// named, with targets and an action other than none or inactive, but an
// initiative of 0 (never worked out, or loaded so). Taken after
// prepareRound, which sets the initiative of an aimed opportunity action,
// and before buildSequence, which replaces the others by their keys.
std::vector<int> leftOutOfInitiative(const Roster& roster);
// "No initiative, left out: " and their names, comma-separated.
std::string leftOutLine(const Roster& roster, const std::vector<int>& slots);

// The round-end steps for one slot, in their order: bleeding and
// regeneration, maneuver bonus, OB/DB, bleeding received, next initiative,
// stun, death.
void updateCombatantAtRoundEnd(Roster& roster, CombatState& state, const SystemConfig& config,
                               int slot);
