/*
 * Program entry; the exit status is whatever runProgram returns.
 */
#include "shell/lifecycle_screen.h"

int main(int argc, char** argv) { return runProgram(argc, argv); }
