// The six menu bars of the program and the small handlers that only open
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
MenuResult openRoundMenu(WINDOW* menuWindow);
MenuResult openPartyMenu(WINDOW* menuWindow);
MenuResult openMonsterMenu(WINDOW* menuWindow);
MenuResult openExtrasMenu(WINDOW* menuWindow);
MenuResult exitMenu(WINDOW* menuWindow);
MenuResult setRoundNumber(WINDOW* menuWindow);
// The help routine of the result forms used during a round.
int16_t runHelpMenu();
