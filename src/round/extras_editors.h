// The trigger and modifier editors.
#pragma once

#include <cstdint>

#include <curses.h>

int16_t editTriggers(WINDOW* menuWindow);
int16_t editModifiers(WINDOW* menuWindow);
