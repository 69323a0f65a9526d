// "Undo RND": the U key of the Round Menu takes the round just played
// back, one round a press.
#pragma once

#include <curses.h>

#include "ui/menu_screen.h"

MenuResult undoRound(WINDOW* menuWindow);
