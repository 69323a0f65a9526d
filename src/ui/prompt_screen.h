// The yes/no prompt and the one-line notice, each in a small framed window.
#pragma once

#include <cstdint>

// "Are You Sure (Y/N) ": 1 yes, 0 no, -1 when the window cannot be made.
int16_t areYouSure();
// The same prompt with another question, its window at column x, row y
// and as wide as the question needs: a command's question in the place of
// its "Are You Sure".
int16_t askYesNoAt(int x, int y, const char* question);
// The same kind of prompt with another question, in a window fitted to
// it at screen row `row`, centred.
int16_t askYesNo(int row, const char* question);
// A one-line notice in the same kind of window; waits for any key.
void showNotice(int row, const char* text);
