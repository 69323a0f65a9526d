/*
 * Both editors return 0 and leave the window untouched.
 */
#include "round/extras_editors.h"

int16_t editTriggers(WINDOW*) { return 0; }
int16_t editModifiers(WINDOW*) { return 0; }
