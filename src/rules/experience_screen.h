// "Calc XP" and "Fin Cmbt".
#pragma once

#include <cstdint>

#include <curses.h>

int16_t experienceCalculator(WINDOW* menuWindow);
int16_t collateExperience(WINDOW* menuWindow);
