// "Calc XP" and "Fin Cmbt".
#pragma once

#include <curses.h>

#include "ui/menu_screen.h"

MenuResult experienceCalculator(WINDOW* menuWindow);
MenuResult collateExperience(WINDOW* menuWindow);
// Folds the party's events into their points as Fin Cmbt does, noting
// every award in the fight record; returns the grand total.
int foldPartyExperience();
