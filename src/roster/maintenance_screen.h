// Bulk roster commands: party Reset, monster Clear, Clean and Qk Add.
#pragma once

#include <curses.h>

#include <cstdint>

int16_t resetParty(WINDOW* menuWindow);
int16_t clearMonsters(WINDOW* menuWindow);
int16_t cleanMonsters(WINDOW* menuWindow);
int16_t quickAddMonsters(WINDOW* menuWindow);
