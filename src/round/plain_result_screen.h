// The attack result form used without attack tables: the game master types
// hits, activity penalty, bleeding, stun and the critical letter.
#pragma once

// Runs the form at column 30, screen row `row`, on the attack result of the
// combat state; the caller applies what it holds.
void openPlainAttackResultForm(int row);
