// The trigger and modifier editors.
#pragma once

#include <curses.h>

#include <cstdint>

#include "ui/form_screen.h"

// Eight rows, one per trigger record 0-7: Rnd and Desc.
extern FormField triggerForm[];
// Two columns of six modifier records: Rnd, Type, Bon and Effects each.
extern FormField modifierForm[];

int16_t editTriggers(WINDOW* menuWindow);
int16_t editModifiers(WINDOW* menuWindow);

// Check routines of the modifier form: 0 go on, -1 stay (one beep).
int16_t checkModifierTypes(FormField* field, WINDOW* formWindow);
int16_t checkModifierIds(FormField* field, WINDOW* formWindow);
