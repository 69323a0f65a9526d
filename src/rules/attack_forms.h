// The table-driven attack result form (attack total and critical roll
// looked up in the table files) and its secondary critical form.
#pragma once

// Runs the table form at column 10, screen row `row`, on the walk-through
// values of the combat state; the caller applies the result.
void openTableAttackResultForm(int row);
