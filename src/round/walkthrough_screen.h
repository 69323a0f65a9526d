// "Init RND": plays one round on the main window.
#pragma once

#include <curses.h>

#include <cstdint>

int16_t playRound(WINDOW* menuWindow);
