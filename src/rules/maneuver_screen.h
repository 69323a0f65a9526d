// The maneuver result form and the static maneuver tool ("SM Act").
#pragma once

#include <curses.h>

#include <cstdint>

#include "ui/form_screen.h"

// The walk-through's M&M result form for the actor of the round state;
// credits a party member's experience on success.
void showManeuverResult();
// Check routine of the result form's "Roll" field.
int16_t checkManeuverRoll(FormField* field, WINDOW* formWindow);
int16_t staticManeuverTool(WINDOW* menuWindow);
