// "Calc XP" and "Fin Cmbt".
#pragma once

#include <curses.h>

#include <cstdint>

int16_t experienceCalculator(WINDOW* menuWindow);
int16_t collateExperience(WINDOW* menuWindow);
