// The maneuver result form and the static maneuver tool ("SM Act").
#pragma once

#include <cstdint>

#include <curses.h>

void showManeuverResult();
int16_t staticManeuverTool(WINDOW* menuWindow);
