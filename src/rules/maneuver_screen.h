// The maneuver result form and the static maneuver tool ("SM Act"), and
// the pick lists of their "Action" and "Mods" fields.
#pragma once

#include <curses.h>

#include <vector>

#include "model/combat_state.h"
#include "rules/maneuver.h"
#include "ui/form_screen.h"
#include "ui/menu_screen.h"
#include "ui/picklist.h"

extern const PickItem kSmActionList[];
extern const PickItem kMmModsList[];
extern const PickPlace kSmActionPlace;  // (62, 1, 14, 9) "[ S M Acts ]"
extern const PickPlace kMmModsPlace;    // (62, 1, 16, 11) "[ M&M Mods ]"

// List routines of the maneuver forms; both preselect nothing. pickSmAction
// stores the skill's code. pickMmDifficulty first zeroes the roll, the
// spare and the mods of `maneuver`, so that a cancelled list leaves all
// three at 0, then stores the difficulty bonus as a number.
void pickSmAction(FormField& field, WINDOW* formWindow);
void pickMmDifficulty(FormField& field, WINDOW* formWindow, ManeuverForm& maneuver);

// The walk-through's M&M result form for the actor of the round state;
// credits a party member's experience on success. Returns every leaving
// of "Roll" while the form was open, for the fight record.
std::vector<ManeuverRollRecord> showManeuverResult();
// Check routine of the result form's "Roll" field; adds the roll to `rolls`.
CheckResult checkManeuverRoll(FormField& field, WINDOW* formWindow,
                              std::vector<ManeuverRollRecord>& rolls);
MenuResult staticManeuverTool(WINDOW* menuWindow);
