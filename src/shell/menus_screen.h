// The seven menu bars of the program and the small handlers that only open
// a sub-menu, leave a menu or set the round number.
#pragma once

#include <curses.h>

#include <cstdint>

#include "ui/menu_screen.h"

extern const MenuItem kMainMenu[];
extern const MenuItem kRoundMenu[];
extern const MenuItem kHelpMenu[];
extern const MenuItem kPartyMenu[];
extern const MenuItem kMonsterMenu[];
extern const MenuItem kExtrasMenu[];

int16_t runMainMenu();
int16_t openRoundMenu(WINDOW* menuWindow);
int16_t openPartyMenu(WINDOW* menuWindow);
int16_t openMonsterMenu(WINDOW* menuWindow);
int16_t openExtrasMenu(WINDOW* menuWindow);
int16_t exitMenu(WINDOW* menuWindow);
int16_t setRoundNumber(WINDOW* menuWindow);
// The help routine of the result forms used during a round.
int16_t runHelpMenu();
