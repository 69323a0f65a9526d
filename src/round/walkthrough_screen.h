// "Init RND": plays one round on the main window.
#pragma once

#include <cstdint>

#include <curses.h>

int16_t playRound(WINDOW* menuWindow);
