// The three standard descriptors, checked before anything is opened.
#pragma once

#include <string>

// A closed descriptor 0, 1 or 2 gets /dev/null, so that no file opened
// later takes its number: a party file opened as descriptor 0 would be
// read as the keyboard, one opened as 2 would take the error messages.
// Returns the line to print before ending with status 1 when standard
// input or output is closed or no terminal (the program reads its keys
// from the terminal and draws on it); "" when both are terminals.
std::string checkStandardStreams();
