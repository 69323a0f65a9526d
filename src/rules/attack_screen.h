// The table-driven attack result form (attack total and critical roll
// looked up in the table files) and its secondary critical form.
#pragma once

#include <curses.h>

#include <cstdint>

#include "ui/form_screen.h"

// Runs the table form at column 10, screen row `row`, on the walk-through
// values of the combat state; the caller applies the result.
void openTableAttackResultForm(int row);

// Check routines of the "Attk " and "Crit " number fields.
int16_t checkAttackTotal(FormField* field, WINDOW* formWindow);
int16_t checkCritRoll(FormField* field, WINDOW* formWindow);
