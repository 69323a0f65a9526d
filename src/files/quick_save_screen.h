// "Qk Save": party, monsters and extras under fixed names.
#pragma once

#include <cstdint>

#include <curses.h>

int16_t quickSave(WINDOW* menuWindow);
