// The table-driven attack result form (attack total and critical roll
// looked up in the table files) and its secondary critical form.
#pragma once

#include <vector>

#include "model/combat_state.h"
#include "rules/attack.h"
#include "ui/form_screen.h"

// Runs the table form at column 10, screen row `row`, on the walk-through
// values of the combat state; the caller applies the result. Leaving
// "Attk " looks the attack up (checkAttackTotal), leaving "Crit " its
// critical (checkCritRoll), which may open the secondary form. Returns
// what the look-ups found while the form was open, for the fight record.
ResultLookups openTableAttackResultForm(int row);

// The fields every result form ends with, over `values`: "Hits ", "A Pen",
// "Bled ", "Stun " and the "Crit " letter on form row 1, the first at
// column `col`, each later one at the next multiple of ten.
void addResultFields(std::vector<FormField>& form, int col, ResultValues& values);
