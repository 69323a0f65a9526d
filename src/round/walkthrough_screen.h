// "Init RND": plays one round on the main window.
#pragma once

#include <curses.h>

#include "ui/menu_screen.h"

MenuResult playRound(WINDOW* menuWindow);

// The Round Menu's frame and title "[ Round Menu  RND : %d ]" drawn again
// with the round number as it stands now.
void redrawRoundMenu(WINDOW* menuWindow);
