// Start-up, the main loop, and the two commands that act on the whole
// program: "Init" and "Quit".
#pragma once

#include <curses.h>

#include <cstdint>

// Runs the program: command line, screen, main loop. Returns only for
// --help/--version or a failed screen (the exit status).
int runProgram(int argc, char** argv);

int16_t initAll(WINDOW* menuWindow);
int16_t quitProgram(WINDOW* menuWindow);
