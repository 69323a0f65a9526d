// "Calc XP" and "Fin Cmbt".
#pragma once

#include <curses.h>

#include "ui/menu_screen.h"

MenuResult experienceCalculator(WINDOW* menuWindow);
MenuResult collateExperience(WINDOW* menuWindow);
