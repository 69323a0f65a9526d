// The System Config form ("Config" in the Extras Menu).
#pragma once

#include <cstdint>

#include <curses.h>

int16_t editSystemConfig(WINDOW* menuWindow);
