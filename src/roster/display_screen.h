// The party and monster display windows at the foot of the screen.
#pragma once

#include <cstdint>

// -1 when the window does not exist, 0 otherwise (also when a round
// walk-through on screen keeps them from drawing).
int16_t drawPartyDisplay();
int16_t drawMonsterDisplay();

// Both, party first: what a command draws before its menu waits when it
// erased the main window (whose cells the displays share) or changed the
// roster behind them.
void drawRosterDisplays();
