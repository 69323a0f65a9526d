// Party, monster and extras files: listing, load, save and merge.
#pragma once

#include <curses.h>

#include <cstdint>

int16_t loadParty(WINDOW* menuWindow);
int16_t saveParty(WINDOW* menuWindow);
int16_t loadMonsters(WINDOW* menuWindow);
int16_t saveMonsters(WINDOW* menuWindow);
int16_t loadExtras(WINDOW* menuWindow);
int16_t saveExtras(WINDOW* menuWindow);
