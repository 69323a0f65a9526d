// The combatant editor shared by the party, the monsters and quick add.
#pragma once

#include <cstdint>

#include <curses.h>

int16_t editParty(WINDOW* menuWindow);
int16_t editMonsters(WINDOW* menuWindow);
