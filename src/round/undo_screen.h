// "Undo RND": the U key of the Round Menu takes the round just played
// back, one round a press.
#pragma once

#include <curses.h>

#include <cstdint>

int16_t undoRound(WINDOW* menuWindow);
