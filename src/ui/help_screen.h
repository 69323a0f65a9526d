// Built-in help pages and the yes/no prompt.
#pragma once

#include <cstdint>

int16_t helpMainMenu();
int16_t helpRoundActions();
int16_t helpParty();
int16_t helpMonsters();
int16_t helpEditor();
int16_t helpActions();
int16_t helpModifiers();
int16_t helpTriggers();

// The in-round "[ Help Menu ]" belongs to the shell, which sits above every
// screen that offers it; the shell hands it over at start-up so that the
// result forms can name roundHelpMenu as their help routine. Until then
// roundHelpMenu does nothing.
void setRoundHelpMenu(int16_t (*menu)());
int16_t roundHelpMenu();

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
