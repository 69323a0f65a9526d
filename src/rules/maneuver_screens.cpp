/*
 * Defines both maneuver entry points as no-ops; the tool returns 0.
 */
#include "rules/maneuver_screens.h"

void showManeuverResult() {}
int16_t staticManeuverTool(WINDOW*) { return 0; }
