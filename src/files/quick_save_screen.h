// "Qk Save": party, monsters and extras under fixed names.
#pragma once

#include <curses.h>

#include <cstdint>

int16_t quickSave(WINDOW* menuWindow);
