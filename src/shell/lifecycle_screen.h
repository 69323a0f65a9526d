// Start-up, the main loop, and the two commands that act on the whole
// program: "Init" and "Quit".
#pragma once

#include <curses.h>

#include "ui/menu_screen.h"

// Runs the program: command line, screen, main loop. Returns only for
// --help/--version or a failed screen (the exit status).
int runProgram(int argc, char** argv);

MenuResult initAll(WINDOW* menuWindow);
MenuResult quitProgram(WINDOW* menuWindow);
